/*
 * Checks the static record that carries the player's choice from the menu scene to the game scene,
 * and the hint count kept beside it. FakeMenu writes the record and loads the next scene; FakeGame
 * copies what it finds into statics that the test reads afterwards. Creating a Runner puts the
 * choice back to its defaults, while the hint count follows the private folder. Runs are therefore
 * kept in separate scopes, so that one has ended before the next begins.
 */
#include "shell/game_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"

namespace fs = std::filesystem;

namespace {

// A menu that picks a world and level when it starts and then opens the game scene.
struct FakeMenu : eng::Component {
    ENG_COMPONENT(FakeMenu, "Test.FakeMenu")
public:
    void onStart() override {
        // All three values differ from the defaults of 1, 1 and true, so a record reset by the
        // scene load would be noticed.
        GameState::chosenWorld = 3;
        GameState::chosenLevel = 17;
        GameState::canPlay = false;
        eng::Engine::get().loadScene("Game");
    }
};

// A game mode that reads the record when its scene starts.
struct FakeGame : eng::Component {
    ENG_COMPONENT(FakeGame, "Test.FakeGame")
public:
    // Static, so the copies can be read without a pointer to the component. Their starting values
    // differ from what the menu writes.
    static inline int seenWorld = 0, seenLevel = 0;
    static inline bool seenCanPlay = true;
    void onStart() override {
        seenWorld = GameState::chosenWorld;
        seenLevel = GameState::chosenLevel;
        seenCanPlay = GameState::canPlay;
    }
};

void addScenes(eng::test::Runner& r) {
    r.scenes().add(0, "Menu", [] { eng::Node::create("menu")->addComponent<FakeMenu>(); });
    r.scenes().add(1, "Game", [] { eng::Node::create("game")->addComponent<FakeGame>(); });
}

TEST(GameState, StartsAtWorldOneLevelOneWithInputOn) {
    // The runner is never started: constructing it is enough to set the defaults.
    eng::test::Runner r;
    EXPECT_EQ(GameState::chosenWorld, 1);
    EXPECT_EQ(GameState::chosenLevel, 1);
    EXPECT_TRUE(GameState::canPlay);
    EXPECT_EQ(GameState::hint.key, "hint");
    EXPECT_EQ(GameState::hint.GetValue(), 5);
}

TEST(GameState, ChoiceTravelsAcrossASceneLoad) {
    eng::test::Runner r;
    addScenes(r);
    // Other tests in the process run the same scenes, so old copies are cleared first.
    FakeGame::seenWorld = FakeGame::seenLevel = 0;
    ASSERT_TRUE(r.start());
    // The frames leave time for the menu to start, the scene to change and the game mode to start.
    r.runFrames(3);
    EXPECT_EQ(r.activeScene().name, "Game");
    EXPECT_EQ(FakeGame::seenWorld, 3);
    EXPECT_EQ(FakeGame::seenLevel, 17);
    EXPECT_FALSE(FakeGame::seenCanPlay);
}

TEST(GameState, NewLaunchForgetsTheChoiceButKeepsTheHints) {
    const fs::path folder = fs::temp_directory_path() / ("menagerie-gamestate-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    eng::test::RunnerConfig config;
    config.privateFolder = folder.string();
    // Without this the folder would not be there for the second run.
    config.keepPrivateFolder = true;
    {
        eng::test::Runner r(config);
        addScenes(r);
        ASSERT_TRUE(r.start());
        r.runFrames(3);
        ASSERT_EQ(GameState::chosenWorld, 3);
        // Takes the default of 5 down to 4, which is at once visible under the key "hint" in the
        // secure preferences.
        GameState::hint.ChangeValue(-1);  // one hint used
        EXPECT_EQ(eng::SecurePrefs::getInt("hint"), 4);
        r.quit();  // the quit saves the preferences
    }
    {
        eng::test::Runner r(config);
        EXPECT_EQ(GameState::chosenWorld, 1);
        EXPECT_EQ(GameState::chosenLevel, 1);
        EXPECT_TRUE(GameState::canPlay);
        // Read from the kept folder: a fresh one would give 5.
        EXPECT_EQ(GameState::hint.GetValue(), 4);
    }
    fs::remove_all(folder);
}

TEST(GameState, HintListenerDoesNotOutliveItsRun) {
    int raised = 0;
    {
        eng::test::Runner r;
        // The listener refers to a local of this test, and its call count shows whether it is
        // still attached in the next run.
        GameState::hint.onValueChanged = [&] { ++raised; };
        GameState::hint.ChangeValue(2);
        EXPECT_EQ(raised, 1);
    }
    eng::test::Runner r;
    GameState::hint.ChangeValue(2);
    EXPECT_EQ(raised, 1);
    // 5 + 2 = 7, not 9: this run has its own private folder and does not see the first run's
    // change.
    EXPECT_EQ(GameState::hint.GetValue(), 7);
}

} // namespace
