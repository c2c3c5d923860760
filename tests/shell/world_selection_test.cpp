/*
 * Runs the world map scene and checks which worlds the stored progress opens, what the buttons
 * show and where a tap leads. Progress is the preference "TP", which open() stores before it loads
 * the scene. A tap records the world in GameState::chosenWorld and then either changes the scene
 * behind the fader or, for world 1, switches to another screen of the same scene. Preferences and
 * GameState keep their values between visits within a test, so cases that depend on an absent key
 * delete it first.
 */
#include "shell/world_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/interface_terms.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"
#include "framework/ui_build.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/world_scenes.h"

namespace {

class WorldSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        auto stub = [] { UiBuild::NewCanvas("Stub"); };
        // The scenes the map can lead to: 0 for the start menu, 3 for the level list and 10 for
        // the locked screen. The map itself has index 2.
        for (int i : {0, 3, 10}) runner.scenes().add(i, "Stub" + std::to_string(i), stub);
        runner.scenes().add(SceneIds::kWorldSelection, SceneIds::kWorldSelectionName,
                            WorldScenes::BuildWorldSelectionScene);
        ASSERT_TRUE(runner.start());
    }
    void TearDown() override { eng::Resources::setRoot(""); }

    // Opens the world map and lets every button finish its fade.
    void open(int progress) {
        // A negative progress stores nothing, but it does not remove an older value either; the
        // caller deletes "TP" for that.
        if (progress >= 0) eng::Prefs::setInt("TP", progress);
        // Each visit comes from the empty scene, so it does not depend on the one before.
        runner.engine().loadScene(0);
        runner.runFrames(2);
        runner.engine().loadScene(SceneIds::kWorldSelection);
        // The last button starts its fade 0.33 s after the scene does, so a second covers the
        // whole sequence.
        runner.runSeconds(1.0);
        ASSERT_EQ(runner.activeScene().buildIndex, 2);
    }
    eng::Node* node(const std::string& name) {
        eng::Node* n = eng::findByName(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    // The lock is recognised by the name of the button's sprite. A button without a sprite counts
    // as not locked.
    bool shownLocked(int world) {
        auto* image = node("World" + std::to_string(world))->getComponent<eng::ui::Image>();
        return image->sprite() && image->sprite()->name == WorldController::kLockedSpriteName;
    }
    void tap(const std::string& name) {
        eng::Node* n = node(name);
        ASSERT_NE(n, nullptr);
        // The hit test comes first, so that a button lying under another screen or the fader fails
        // here instead of being tapped through it.
        auto hit = eng::ui::hitTestNode(*n);
        ASSERT_FALSE(hit.covered) << name;
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(3);
    }
    // Frames until the scene changes (the fader takes 0.2 s), or a second at most.
    int sceneAfterLoad() {
        // If nothing loads, the wait ends after 60 frames and the result is still 2, which matches
        // none of the expected targets.
        runner.runUntil([this] { return runner.activeScene().buildIndex != 2; }, 60);
        return runner.activeScene().buildIndex;
    }

    eng::test::Runner runner;
};

// Each threshold is tried one below and exactly on it. With 89, worlds 1 to 3 are open and 4 to 6
// locked; 90 opens world 4 as well. An absent value opens world 1 only, as 4 does.
TEST_F(WorldSelectionTest, ProgressOpensTheMatchingWorlds) {
    struct Case {
        int progress; // -1: absent
        int firstLocked; // 7: none
    };
    const Case cases[] = {{-1, 2}, {4, 2}, {5, 3}, {49, 3}, {50, 4}, {89, 4}, {90, 5}, {119, 5}, {120, 6}, {164, 6}, {165, 7}};
    for (const Case& c : cases) {
        eng::Prefs::deleteKey("TP");
        open(c.progress);
        for (int w = 1; w <= 6; ++w) EXPECT_EQ(shownLocked(w), w >= c.firstLocked) << "TP " << c.progress << " world " << w;
        // The open ones keep their own faces.
        EXPECT_EQ(node("World1")->getComponent<eng::ui::Image>()->sprite()->name, "select_world_1");
    }
}

// The two lookups differ: IsOpen() asks whether the threshold is reached, WorldForAmount() whether
// the amount is exactly a threshold. So 90 names world 4 but 91 names none, and 0 names none
// although world 1 is open then. Numbers outside 1 to 6 are closed even at 1000.
TEST_F(WorldSelectionTest, TableMatchesTheThresholds) {
    EXPECT_TRUE(WorldTable::IsOpen(1, 0));
    EXPECT_FALSE(WorldTable::IsOpen(2, 4));
    EXPECT_TRUE(WorldTable::IsOpen(2, 5));
    EXPECT_FALSE(WorldTable::IsOpen(6, 164));
    EXPECT_TRUE(WorldTable::IsOpen(6, 165));
    EXPECT_FALSE(WorldTable::IsOpen(7, 1000));
    EXPECT_FALSE(WorldTable::IsOpen(0, 1000));
    EXPECT_EQ(WorldTable::WorldForAmount(90), 4);
    EXPECT_EQ(WorldTable::WorldForAmount(0), std::nullopt);
    EXPECT_EQ(WorldTable::WorldForAmount(91), std::nullopt);
}

TEST_F(WorldSelectionTest, ButtonsShowPassedLevelsAndTheirWorld) {
    // Unlocking level 13 means that 12 levels are passed, and the button shows 12. World 3 is
    // locked at progress 0, so the count does not depend on the lock.
    LevelController::SetUnlockLevel(3, 13);
    open(0);
    for (int w = 1; w <= 6; ++w) {
        auto* bw = node("World" + std::to_string(w))->getComponent<ButtonWorld>();
        EXPECT_EQ(bw->world, w);
        EXPECT_EQ(bw->progressText->text(), w == 3 ? "12" : "0") << w;
    }
    EXPECT_EQ(node("World2")->find("Name")->getComponent<eng::ui::Text>()->text(), "World 2");
}

TEST_F(WorldSelectionTest, WorldNamesFollowTheLanguageAndTheSixthIsNumberedInIt) {
    InterfaceTerms::EnsureLoaded();
    auto& loc = eng::platform::Localisation::get();
    struct Case {
        const char *name, *code, *second, *sixth;
    };
    // The number stands first in Hungarian and directly after the word in Japanese, so a name
    // cannot be made by appending a space and a number to a translated word.
    const Case cases[] = {{"Hungarian", "hu", "2. világ", "6. világ"},
                          {"Japanese", "ja", "ワールド2", "ワールド6"},
                          {"English", "en", "World 2", "World 6"}};
    for (const Case& c : cases) {
        loc.setLanguageAndCode(c.name, c.code, false);
        open(0);
        EXPECT_EQ(node("World2")->find("Name")->getComponent<eng::ui::Text>()->text(), c.second);
        EXPECT_EQ(node("World6")->find("Name")->getComponent<eng::ui::Text>()->text(), c.sixth);
    }
}

TEST_F(WorldSelectionTest, WorldOneShowsItsBridgeScreenWithoutLoading) {
    // Starts from another world, so that the 1 read below must have been written by the tap.
    GameState::chosenWorld = 4;
    open(0);
    tap("World1");
    runner.runSeconds(0.5);
    EXPECT_EQ(runner.activeScene().buildIndex, 2);
    EXPECT_EQ(GameState::chosenWorld, 1);
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "levels");

    // Its back button returns to the map, its open button loads the level list behind the fader.
    tap("WorldCanvas/LevelsScreen/Card/BackButton");
    runner.runSeconds(0.5);
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "worlds");
    tap("World1");
    runner.runSeconds(0.5);
    tap("OpenLevels");
    // With the three frames inside tap() this makes eight, short of the 12 or so that the fader
    // needs.
    runner.runFrames(5);
    EXPECT_EQ(runner.activeScene().buildIndex, 2); // still fading out
    EXPECT_EQ(sceneAfterLoad(), 3);
}

TEST_F(WorldSelectionTest, OpenWorldLoadsItsLevelList) {
    open(5);
    tap("World2");
    EXPECT_EQ(sceneAfterLoad(), 3);
    EXPECT_EQ(GameState::chosenWorld, 2);
    // The key is written only on the way to the locked screen.
    EXPECT_FALSE(eng::Prefs::hasKey("lockedWorld"));
}

// The world stored is the one tapped, not the next one to open: at 60 the next is world 4, but
// tapping world 5 stores 5.
TEST_F(WorldSelectionTest, LockedWorldLeadsToTheLockedScreen) {
    struct Case {
        int progress;
        int world;
    };
    for (const Case& c : {Case{-1, 2}, Case{4, 2}, Case{164, 6}, Case{60, 5}}) {
        eng::Prefs::deleteKey("TP");
        // Without this, the log line of an earlier case would satisfy the check for a later one.
        eng::log::clearCaptured();
        open(c.progress);
        tap("World" + std::to_string(c.world));
        EXPECT_EQ(sceneAfterLoad(), 10) << c.world;
        EXPECT_EQ(GameState::chosenWorld, c.world);
        EXPECT_EQ(eng::Prefs::getInt("lockedWorld"), c.world);
        EXPECT_TRUE(eng::log::capturedContains("this world is locked"));
    }
}

TEST_F(WorldSelectionTest, BackButtonAndBackKeyReturnToTheStartMenu) {
    open(0);
    tap("WorldCanvas/WorldsScreen/TopBar/BackButton");
    EXPECT_EQ(sceneAfterLoad(), 0);

    // The first half has left the map, so it is opened again before the key is tried.
    open(0);
    eng::Input::injectKeyPress(eng::Key::Back);
    EXPECT_EQ(sceneAfterLoad(), 0);
}

TEST_F(WorldSelectionTest, ButtonsFadeInOneAfterAnother) {
    // Loaded directly, because open() would run a full second and every fade would have begun
    // already.
    runner.engine().loadScene(SceneIds::kWorldSelection);
    runner.runFrames(2); // the load, then the start phase of the first frame
    auto state = [this](int w) {
        return node("World" + std::to_string(w))->getComponent<eng::Animator>()->currentStateName();
    };
    for (int w = 1; w <= 6; ++w) EXPECT_EQ(state(w), "Hidden") << w;
    // 0.31 s after the start: world 5 (0.3 s) has begun, world 6 (0.33 s) has not.
    runner.runSeconds(0.31);
    for (int w = 1; w <= 5; ++w) EXPECT_EQ(state(w), WorldController::kFadeState) << w;
    EXPECT_EQ(state(6), "Hidden");
    // Brings the time to 0.34 s, just past the start of world 6.
    runner.runSeconds(0.03);
    EXPECT_EQ(state(6), WorldController::kFadeState);
}

TEST_F(WorldSelectionTest, ShopButtonOpensTheShopCanvas) {
    open(0);
    eng::Node* shop = eng::findByName("ShopCanvas");
    ASSERT_EQ(shop, nullptr); // inactive until asked for
    tap("ShopButton");
    // Looked up again after the tap: the search finds active nodes only, so the null from before
    // says the canvas was closed, not that it does not exist.
    shop = eng::findByName("ShopCanvas");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->activeSelf());
    tap("ShopCanvas/Panel/CloseButton");
    EXPECT_EQ(eng::findByName("ShopCanvas"), nullptr);
}

} // namespace
