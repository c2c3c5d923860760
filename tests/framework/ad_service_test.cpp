#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "framework/coin_wallet.h"
#include "tests/framework/test_wallet.h"

namespace {

// An ad layer that records what it was asked, registered while it lives.
struct FakeAds : eng::Component, AdService {
    ENG_COMPONENT(FakeAds, "Test.FakeAds")
public:
    int videos = 0, checks = 0;
    // The object is both the component and the service, so it fills both parameters.
    void onCreate() override { AdService::Register(this, this); }
    void onDestroy() override { AdService::Unregister(this); }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial() override {}
    void Ads_Check() override { ++checks; }
    void ShowRewardBasedVideo() override { ++videos; }
    bool IsRewardBasedVideoReady() const override { return true; }
};

using FakeWallet = TestWallet;

class AdServiceTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    void SetUp() override {
        // The scene has to be known before start, which enters it.
        runner.scenes().add(0, "Main", [] {});
        ASSERT_TRUE(runner.start());
    }
};

TEST_F(AdServiceTest, StandInShowsNothingAndDuesAnInterstitialEveryThirdLevel) {
    AdService& ads = AdService::Current();
    ASSERT_EQ(&ads, &AdServiceStandIn::Instance());
    // Set beforehand so that any change made by the failed video would be seen at the end of this
    // part.
    eng::Prefs::setInt("fromLockedWorld", 1);
    ads.ShowRewardBasedVideo();
    EXPECT_FALSE(ads.IsRewardBasedVideoReady());
    EXPECT_TRUE(eng::log::capturedContains("Reward based video ad is not ready yet"));
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 1); // a video that never played grants nothing

    ads.Ads_Check();
    ads.Ads_Check();
    EXPECT_FALSE(eng::log::capturedContains("no interstitial loaded"));
    ads.Ads_Check();
    EXPECT_TRUE(eng::log::capturedContains("no interstitial loaded"));
    // Back to 0 after the third check: 1, 2, then due and reset, even though no interstitial was
    // loaded.
    EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 0);

    // After the ad-free upgrade the count goes on but nothing is shown.
    eng::log::clearCaptured();
    // The log was cleared first because the earlier interstitial entry would still match.
    eng::Prefs::setInt("removeAds", 1);
    // Three checks make up a whole cycle, so without the upgrade one interstitial would fall due
    // here.
    for (int i = 0; i < 3; ++i) ads.Ads_Check();
    EXPECT_FALSE(eng::log::capturedContains("no interstitial loaded"));
}

TEST_F(AdServiceTest, ARegisteredAdLayerServesWhileItLivesThenTheStandInAgain) {
    // Adding the component runs onCreate, which registers it, so the calls below already reach the
    // fake.
    FakeAds* fake = eng::Node::create("Ads")->addComponent<FakeAds>();
    AdService::Current().ShowRewardBasedVideo();
    AdService::Current().Ads_Check();
    EXPECT_EQ(fake->videos, 1);
    EXPECT_EQ(fake->checks, 1);
    EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 0);

    eng::destroy(&fake->node());
    // Destruction is carried out during the step, and onDestroy then unregisters the fake.
    runner.step();
    EXPECT_EQ(&AdService::Current(), &AdServiceStandIn::Instance());
}

TEST_F(AdServiceTest, AReplacedProviderLeavingDoesNotUnregisterItsSuccessor) {
    FakeWallet* first = eng::Node::create("First")->addComponent<FakeWallet>();
    FakeWallet* second = eng::Node::create("Second")->addComponent<FakeWallet>();
    // The latest registration wins.
    ASSERT_EQ(CoinWallet::Current(), second);
    eng::destroy(&first->node());
    runner.step();
    // The first wallet's departure may clear the registration only if it is still its own.
    ASSERT_EQ(CoinWallet::Current(), second);
    CoinWallet::Current()->Credit(250);
    EXPECT_EQ(second->Balance(), 250);

    // A provider destroyed without unregistering is never reached either.
    eng::destroyImmediate(&second->node());
    EXPECT_EQ(CoinWallet::Current(), nullptr);
}

TEST(AdServiceEngines, EachEngineStartsWithAFreshStandIn) {
    {
        eng::test::Runner r;
        r.scenes().add(0, "Main", [] {});
        ASSERT_TRUE(r.start());
        AdService::Current().Ads_Check();
        EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 1);
    }
    eng::test::Runner r;
    r.scenes().add(0, "Main", [] {});
    ASSERT_TRUE(r.start());
    EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 0);
}

} // namespace
