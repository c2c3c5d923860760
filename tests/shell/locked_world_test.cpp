/*
 * Drives the locked world scene, build index 10, through two stored values. "lockedWorld" says
 * which world the screen is about, and "fromLockedWorld" follows the reward: 1 once a video is
 * asked for, 2 once it is earned. On seeing 2 the screen sets it back to 0, chooses the world if
 * it is a lockable one, and loads the level list, scene 3. Going back clears "lockedWorld" and
 * loads scene 2. The tests write the 2 themselves in place of the ad layer.
 */
#include "shell/locked_world.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "framework/scene_ids.h"
#include "framework/ui_build.h"
#include "shell/game_state.h"
#include "shell/world_scenes.h"

namespace {

class LockedWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        auto stub = [] { UiBuild::NewCanvas("Stub"); };
        // Bare scenes for the start and the two exits, 2 and 3; the tests check only which index
        // was reached.
        for (int i : {0, 2, 3}) runner.scenes().add(i, "Stub" + std::to_string(i), stub);
        runner.scenes().add(SceneIds::kLockedWorld, SceneIds::kLockedWorldName, WorldScenes::BuildLockedWorldScene);
        ASSERT_TRUE(runner.start());
    }
    void TearDown() override { eng::Resources::setRoot(""); }

    // Loads the screen and waits for the fader to uncover it; -1 leaves "lockedWorld" absent.
    void open(int lockedWorld) {
        // Goes through the empty scene first, so a case that begins on the locked screen still
        // gets a new one.
        runner.engine().loadScene(0);
        runner.runFrames(2);
        if (lockedWorld >= 0) eng::Prefs::setInt("lockedWorld", lockedWorld);
        else eng::Prefs::deleteKey("lockedWorld");
        // Cleared before the load because the screen logs while it starts; later, its lines would
        // be lost, and without clearing, a line from the previous case could pass for a new one.
        eng::log::clearCaptured();
        runner.engine().loadScene(SceneIds::kLockedWorld);
        runner.runSeconds(0.3);
        ASSERT_EQ(runner.activeScene().buildIndex, 10);
    }
    std::string amount() { return eng::findByName("AmountToCollect")->getComponent<eng::ui::Text>()->text(); }
    void tap(const std::string& name) {
        eng::Node* n = eng::findByName(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_FALSE(eng::ui::hitTestNode(*n).covered) << name;
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(3);
    }
    // Returns 10 if the screen is never left within the limit, which fails the caller's
    // comparison.
    int sceneAfterLoad() {
        runner.runUntil([this] { return runner.activeScene().buildIndex != 10; }, 60);
        return runner.activeScene().buildIndex;
    }

    eng::test::Runner runner;
};

TEST_F(LockedWorldTest, AmountIsTheWholeThresholdOfTheWorld) {
    struct Case {
        int lockedWorld;
        const char* amount;
    };
    // Worlds 2 to 6 have a threshold, other numbers show 0. Progress is not subtracted: with "TP"
    // at 30, world 3 shows 50 and not 20.
    const Case cases[] = {{2, "5"}, {3, "50"}, {4, "90"}, {5, "120"}, {6, "165"}, {0, "0"}, {1, "0"}, {7, "0"}, {-1, "0"}};
    eng::Prefs::setInt("TP", 30);
    for (const Case& c : cases) {
        open(c.lockedWorld);
        EXPECT_EQ(amount(), c.amount) << c.lockedWorld;
        // An absent key is read as world 0, so -1 expects the same log line as 0.
        EXPECT_TRUE(eng::log::capturedContains("worldIndex is + " + std::to_string(c.lockedWorld < 0 ? 0 : c.lockedWorld)));
    }
}

// One level short of world 2's threshold of 5: the screen shows 5, so its text must say that 5 is
// the total to reach, not how many more are needed.
TEST_F(LockedWorldTest, TheTextNamesTheAmountAsTheTotalThatOpensTheWorld) {
    auto& loc = eng::platform::Localisation::get();
    loc.loadFromResources();
    loc.setLanguageAndCode("English", "en");
    eng::Prefs::setInt("TP", 4);
    open(2);
    EXPECT_EQ(amount(), "5");
    EXPECT_EQ(eng::findByName("Message")->getComponent<eng::ui::Text>()->text(),
              "This world opens once you have completed this many levels in total:");
}

TEST_F(LockedWorldTest, EarnedRewardOpensTheWorldOnceWithoutUnlockingIt) {
    eng::Prefs::setInt("TP", 30);
    // Starts on another world, so the 4 below can only come from the reward.
    GameState::chosenWorld = 1;
    open(4);
    runner.runFrames(10);
    EXPECT_EQ(runner.activeScene().buildIndex, 10); // nothing without a reward

    eng::Prefs::setInt("fromLockedWorld", 2); // what the ad layer writes once the reward is earned
    // One frame is enough for the running screen to notice the reward and use it up.
    runner.runFrames(1);
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 0);
    EXPECT_EQ(GameState::chosenWorld, 4);
    EXPECT_EQ(sceneAfterLoad(), 3);
    // 30 is still below the 90 that world 4 needs: the reward lets the player in this once and
    // leaves the progress as it was.
    EXPECT_EQ(eng::Prefs::getInt("TP"), 30);
    EXPECT_EQ(eng::Prefs::getInt("lockedWorld"), 4);
}

TEST_F(LockedWorldTest, RewardForNoLockableWorldKeepsTheChosenWorld) {
    // Both lie outside the lockable worlds 2 to 6. The level list still loads, but for the world
    // chosen before.
    for (int w : {0, 7}) {
        GameState::chosenWorld = 3;
        open(w);
        eng::Prefs::setInt("fromLockedWorld", 2);
        EXPECT_EQ(sceneAfterLoad(), 3) << w;
        EXPECT_EQ(GameState::chosenWorld, 3);
    }
}

TEST_F(LockedWorldTest, RewardWaitingAtTheStartIsUsedOnTheFirstFrame) {
    // The reward is stored before the load, and open() is not used because its 0.3 s would run
    // past the first frame checked here.
    eng::Prefs::setInt("fromLockedWorld", 2);
    eng::Prefs::setInt("lockedWorld", 6);
    runner.engine().loadScene(SceneIds::kLockedWorld);
    runner.runFrames(2); // the load, then the first frame of the screen
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 0);
    EXPECT_EQ(GameState::chosenWorld, 6);
    EXPECT_EQ(sceneAfterLoad(), 3);
}

TEST_F(LockedWorldTest, WatchVideoAsksForAVideoAndWaits) {
    open(2);
    tap("WatchVideoButton");
    // The request is noted at the press, whether or not a video can be shown.
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 1);
    EXPECT_TRUE(eng::log::capturedContains("watch video for coins"));

    // No video is ready without an ad network: still nothing changes.
    EXPECT_TRUE(eng::log::capturedContains("Reward based video ad is not ready yet"));
    tap("WatchVideoButton");
    runner.runSeconds(0.5);
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 1);
    EXPECT_EQ(runner.activeScene().buildIndex, 10);
}

TEST_F(LockedWorldTest, BackClearsTheLockedWorldAndReturnsToTheMap) {
    open(5);
    // An unanswered request must survive the way back: only "lockedWorld" is cleared, and the 1
    // opens nothing.
    eng::Prefs::setInt("fromLockedWorld", 1);
    tap("BackButton");
    // The default of -1 tells a stored 0 from a deleted key; the screen must store the 0.
    EXPECT_EQ(eng::Prefs::getInt("lockedWorld", -1), 0);
    EXPECT_TRUE(eng::log::capturedContains("locked world was cleared"));
    EXPECT_EQ(sceneAfterLoad(), 2);
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 1);

    open(5);
    // The back key has to do the same as the button, so the screen is opened again with a world to
    // clear.
    eng::Input::injectKeyPress(eng::Key::Back);
    EXPECT_EQ(sceneAfterLoad(), 2);
    EXPECT_EQ(eng::Prefs::getInt("lockedWorld", -1), 0);
}

} // namespace
