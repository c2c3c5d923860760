/*
 * Checks the CUtils calls that leave the game's own code: store and page links, activity calls and
 * ads. The fixture builds the persistent root and a tagged controller, and the tests then call a
 * wrapper and read what the recording ends received: UrlOpener for links, NativeBridge for
 * activity calls, RecordingAds and the JobWorker hooks for ads. Flags kept in SecurePrefs tie the
 * calls together, since a rating, a like or a purchase made by one call is seen by later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/hosts.h"
#include "engine/platform/bridge.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "framework/ad_service.h"
#include "framework/base_controller.h"
#include "framework/cutils_platform.h"
#include "framework/cutils_prefs.h"
#include "framework/persistent.h"

using namespace eng;
using platform::UrlOpener;
using Urls = std::vector<std::string>;

namespace {

// A scene with the persistent root (JobWorker, ConfigController) as the game has it.
class PlatformLinks : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "links", [] {
            Node* root = Node::create("GameMaster");
            PersistentRoot::BuildGameMaster(*root);
            Node* controller = Node::create("controller");
            controller->setTag("GameController");
            controller->addComponent<BaseController>();
        });
        // The scene has to be started before the singletons below are touched, because JobWorker
        // and ConfigController are components of the root that its builder creates.
        runner.start();
        runner.step();
        ConfigController::instance->config.androidPackageID = "com.example.menagerie";
        net::Hosts::set(CUtils::kStoreHostName, "store.test");
    }
    test::Runner runner;
};

TEST_F(PlatformLinks, RateGameOpensTheStorePageEachTimeAndRecordsTheRating) {
    int hooked = 0;
    JobWorker::instance->onLink2Store = [&] { ++hooked; };
    CUtils::RateGame();
    CUtils::RateGame();
    EXPECT_EQ(hooked, 2);
    EXPECT_EQ(UrlOpener::recorded(), (Urls{"https://store.test/store/apps/details?id=com.example.menagerie",
                                           "https://store.test/store/apps/details?id=com.example.menagerie"}));
    EXPECT_TRUE(CUtils::IsGameRated());

    // Ids are encoded, so nothing in one can add a query key or leave the page.
    UrlOpener::clearRecord();
    CUtils::OpenStore("");
    CUtils::OpenStore("a b&id=evil#x");
    // The blank, &, = and # become %20, %26, %3D and %23, so the whole text stays the value of the
    // one id key.
    EXPECT_EQ(UrlOpener::recorded(), (Urls{"https://store.test/store/apps/details?id=",
                                           "https://store.test/store/apps/details?id=a%20b%26id%3Devil%23x"}));

    // No store host: nothing opens, the rating is still recorded.
    net::Hosts::set(CUtils::kStoreHostName, "");
    UrlOpener::clearRecord();
    // The flag is still set from the ratings above. Deleting it makes the last check prove that
    // this RateGame call stored it again.
    SecurePrefs::deleteKey("rate_game");
    CUtils::RateGame();
    EXPECT_TRUE(UrlOpener::recorded().empty());
    EXPECT_TRUE(CUtils::IsGameRated());
}

TEST_F(PlatformLinks, FacebookPageDeepLinkAndLikeFlag) {
    EXPECT_FALSE(CUtils::IsLikedFbPage("menagerie.page"));
    CUtils::LikeFacebookPage("menagerie.page");
    CUtils::LikeFacebookPage("a/b?c");
    // The slash and the question mark become %2F and %3F, so the page id remains a single path
    // segment.
    EXPECT_EQ(UrlOpener::recorded(), (Urls{"fb://page/menagerie.page", "fb://page/a%2Fb%3Fc"}));
    EXPECT_TRUE(CUtils::IsLikedFbPage("menagerie.page"));
}

TEST_F(PlatformLinks, ActivityCallsAndTheGameControllerLookup) {
    auto& bridge = platform::NativeBridge::get();
    bridge.setInstalledApps({"com.facebook.katana"});
    CUtils::ShowToast("Saved");
    EXPECT_TRUE(CUtils::IsAppInstalled("com.facebook.katana"));
    EXPECT_FALSE(CUtils::IsAppInstalled("com.other"));
    CUtils::PushNotification(7);
    using Call = platform::NativeBridge::Call;
    EXPECT_EQ(bridge.calls(), (std::vector<Call>{{"showToast", {"Saved"}},
                                                 {"isAppInstalled", {"com.facebook.katana"}},
                                                 {"isAppInstalled", {"com.other"}},
                                                 {"pushNotificaiton", {"7"}}}));

    ASSERT_NE(CUtils::GetGameController(), nullptr);
    // Node and component both live on; losing the tag alone makes the lookup return null, so the
    // tag is what it searches by.
    findWithTag("GameController")->setTag("Untagged");
    EXPECT_EQ(CUtils::GetGameController(), nullptr);
}

// Stands in for an ad provider and notes banner and interstitial calls in order. The remaining
// overrides do nothing and leave no trace in `calls`.
struct RecordingAds : AdService {
    std::vector<std::string> calls;
    void ShowBanner() override { calls.push_back("show"); }
    void HideBanner() override { calls.push_back("hide"); }
    void ShowInterstitial() override { calls.push_back("interstitial"); }
    void Ads_Check() override {}
    void ShowRewardBasedVideo() override {}
    bool IsRewardBasedVideoReady() const override { return false; }
};

TEST_F(PlatformLinks, AdWrappersStopAtTheGate) {
    RecordingAds ads;
    AdService::Register(JobWorker::instance.get(), &ads);
    int fixed = 0;
    JobWorker::instance->onShowFixedBanner = [&] { ++fixed; };

    CUtils::ShowBannerAd();
    CUtils::ShowFixedBannerAd();
    CUtils::ShowInterstitialAd();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"show"}));
    EXPECT_EQ(fixed, 1);
    EXPECT_FALSE(SecurePrefs::hasKey("show_ads_time")) << "the interstitial wrapper stores nothing";

    // From here on the purchase holds back both banner wrappers: `calls` gains no second "show"
    // and `fixed` stays at 1. Hiding must still get through, or a banner already on screen could
    // not be removed.
    CUtils::SetBuyItem();
    CUtils::ShowBannerAd();
    CUtils::ShowFixedBannerAd();
    CUtils::CloseBannerAd();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"show", "hide"})) << "closing is never gated";
    EXPECT_EQ(fixed, 1);
    // `ads` is a local whose address was registered, so it has to be taken out before it goes out
    // of scope.
    AdService::Unregister(&ads);
}

} // namespace
