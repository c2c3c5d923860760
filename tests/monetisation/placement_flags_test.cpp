#include "monetisation/placement_flags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "framework/coin_wallet.h"
#include "framework/video_reward_targets.h"
#include "tests/framework/test_wallet.h"

namespace {

using Wallet = TestWallet;

// Stands for the word game: a free letter and a gift-box round, counted.
struct Targets : eng::Component {
    ENG_COMPONENT(Targets, "Test.RewardTargets")
public:
    int freeLetters = 0, secondWaves = 0;
    void onCreate() override {
        eng::Ref<Targets> self(this);
        VideoRewardTargets::RegisterFreeHint(this, [self] { ++self->freeLetters; });
        VideoRewardTargets::RegisterSecondWaveBox(this, [self] { ++self->secondWaves; });
    }
};

class PlacementFlagsTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {});
        ASSERT_TRUE(runner.start());
    }
    static void ask(std::initializer_list<const char*> keys) {
        for (const char* k : keys) eng::Prefs::setInt(k, PlacementFlags::kAsked);
    }
    static std::map<std::string, int> flags() {
        std::map<std::string, int> out;
        for (const char* k : PlacementFlags::kAll) out[k] = eng::Prefs::getInt(k, 0);
        return out;
    }
};

TEST_F(PlacementFlagsTest, OneEarnedRewardPaysEveryAskedPlacement) {
    Wallet* wallet = eng::Node::create("Wallet")->addComponent<Wallet>();
    Targets* targets = eng::Node::create("Targets")->addComponent<Targets>();
    ask({"fromDaily", "fromShop", "fromGame", "fromLockedWorld", "fromBoxGame"});

    PlacementFlags::GrantEarnedReward();

    EXPECT_EQ(wallet->coins, 150);
    EXPECT_EQ(targets->freeLetters, 1);
    EXPECT_EQ(targets->secondWaves, 1);
    const std::map<std::string, int> want{
        {"fromDaily", 2}, {"fromShop", 2}, {"fromGame", 0}, {"fromLockedWorld", 2}, {"fromBoxGame", 0}};
    EXPECT_EQ(flags(), want);

    // Flags already at 2 or 0 are not paid again.
    PlacementFlags::GrantEarnedReward();
    EXPECT_EQ(wallet->coins, 150);
    EXPECT_EQ(targets->freeLetters, 1);
    EXPECT_EQ(flags(), want);
}

TEST_F(PlacementFlagsTest, WithoutTheWordGameTheFreeLetterIsLeftToThePictureLevelScreen) {
    // The picture quiz asks with "fromGame" and waits for 2; no wallet and no popup either.
    ask({"fromGame", "fromShop", "fromBoxGame"});
    PlacementFlags::GrantEarnedReward();
    EXPECT_EQ(eng::Prefs::getInt("fromGame"), 2);
    EXPECT_EQ(eng::Prefs::getInt("fromShop"), 2);
    EXPECT_EQ(eng::Prefs::getInt("fromBoxGame"), 0);
}

TEST_F(PlacementFlagsTest, TargetsThatAreGoneAreSkipped) {
    Targets* targets = eng::Node::create("Targets")->addComponent<Targets>();
    eng::destroy(&targets->node());
    runner.step();
    ask({"fromGame"});
    PlacementFlags::GrantEarnedReward();
    EXPECT_EQ(eng::Prefs::getInt("fromGame"), 2);
}

TEST_F(PlacementFlagsTest, AnAbandonedRequestIsClearedSoALaterRewardDoesNotPayIt) {
    Wallet* wallet = eng::Node::create("Wallet")->addComponent<Wallet>();
    Targets* targets = eng::Node::create("Targets")->addComponent<Targets>();
    eng::Prefs::setInt("fromLockedWorld", 2); // earned, waiting for its screen
    ask({"fromGame"});
    PlacementFlags::ClearAbandoned(); // the hint video closed early
    EXPECT_EQ(eng::Prefs::getInt("fromGame"), 0);
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 2);

    ask({"fromShop"});
    PlacementFlags::GrantEarnedReward(); // the coins video watched to the end
    EXPECT_EQ(wallet->coins, 150);
    EXPECT_EQ(targets->freeLetters, 0);
}

} // namespace
