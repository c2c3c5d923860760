/*
 * Drives the level selection scene, build index 3, from the state it reads to the scene it leaves
 * for. A test sets the chosen world and its unlocked level first, then loads the scene, because
 * page, title and button looks are checked as they stand after loading. Presses go through the UI
 * hit test, and their effect is read from GameState, the ScreenController's screen id or the index
 * of the next scene. GameState is static and outlives a test, so tests that depend on it set it
 * themselves.
 */
#include "shell/level_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/localisation.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"
#include "framework/ui_build.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/world_scenes.h"

namespace {

enum class Look { Passed, Current, Locked };

class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        eng::platform::Localisation::get().loadFromResources();
        // The neighbouring scenes hold only an empty canvas: a test needs their build index to see
        // where a button led, not their content.
        auto stub = [] { UiBuild::NewCanvas("Stub"); };
        for (int i : {0, 2, 4, 6}) runner.scenes().add(i, "Stub" + std::to_string(i), stub);
        runner.scenes().add(SceneIds::kLevelSelection, SceneIds::kLevelSelectionName,
                            WorldScenes::BuildLevelSelectionScene);
        ASSERT_TRUE(runner.start());
    }
    // The resource root is global, so it is put back for the tests that follow.
    void TearDown() override { eng::Resources::setRoot(""); }

    // Zero for unlocked writes nothing: the world keeps what the test stored earlier, or reads as
    // level 1 when nothing was stored.
    void open(int world, int unlocked) {
        GameState::chosenWorld = world;
        if (unlocked > 0) LevelController::SetUnlockLevel(world, unlocked);
        // Each visit comes from the empty scene, so it does not depend on the one before.
        runner.engine().loadScene(0);
        runner.runFrames(2);
        runner.engine().loadScene(SceneIds::kLevelSelection);
        // A second is well past the last button fade, the eighth diagonal at 0.275 s, so looks and
        // taps are checked on a settled screen.
        runner.runSeconds(1.0);
        ASSERT_EQ(runner.activeScene().buildIndex, 3);
    }
    eng::Node* level(int n) {
        eng::Node* node = eng::findByName("Level" + std::to_string(n));
        EXPECT_NE(node, nullptr) << n;
        return node;
    }
    // Tells the state from the picture the player sees, by comparing it with the three sprites the
    // button holds. A picture that matches none fails the test and counts as Locked.
    Look look(int n) {
        auto* bl = level(n)->getComponent<ButtonLevel>();
        auto sprite = level(n)->getComponent<eng::ui::Image>()->sprite();
        if (sprite == bl->pass) return Look::Passed;
        if (sprite == bl->current) return Look::Current;
        EXPECT_EQ(sprite, bl->locked) << n;
        return Look::Locked;
    }
    bool pressable(int n) { return level(n)->getComponent<eng::ui::Button>()->interactable(); }
    bool numberShown(int n) { return level(n)->find("Number")->activeSelf(); }
    // Pages count from 0: page 0 holds levels 1 to 20, page 1 holds 21 to 40.
    int page() { return eng::findFirst<SnapScrollRect>()->index; }
    // The hit test comes first so that a button under another element fails here instead of being
    // pressed through it. The fatal checks leave only this helper, not the calling test.
    void tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_FALSE(eng::ui::hitTestNode(*n).covered) << n->name();
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(3);
    }
    // Leaving takes a while, so this waits for the index to change. If it never does within the
    // limit the result is still 3, and the caller's comparison fails.
    int sceneAfterLoad() {
        runner.runUntil([this] { return runner.activeScene().buildIndex != 3; }, 60);
        return runner.activeScene().buildIndex;
    }

    eng::test::Runner runner;
};

TEST_F(LevelSelectionTest, ButtonStatesFollowTheUnlockedLevel) {
    struct Case {
        int unlocked; // 0: never played
        int page;
    };
    // The page follows the unlocked level: 20 is the last on page 0 and 21 the first on page 1. 41
    // lies past the last level, so the list stays on page 1 and all 40 buttons are Passed.
    for (const Case& c : {Case{0, 0}, Case{20, 0}, Case{21, 1}, Case{41, 1}}) {
        const int u = c.unlocked == 0 ? 1 : c.unlocked;
        open(2, c.unlocked);
        EXPECT_EQ(page(), c.page) << u;
        for (int n = 1; n <= 40; ++n) {
            // With 21 unlocked, levels 1 to 20 are Passed, 21 is Current and 22 to 40 are Locked.
            Look expected = n < u ? Look::Passed : n == u ? Look::Current : Look::Locked;
            EXPECT_EQ(look(n), expected) << "unlocked " << u << " level " << n;
            EXPECT_EQ(pressable(n), n <= u) << n;
            EXPECT_EQ(numberShown(n), n <= u) << n;
            EXPECT_EQ(level(n)->getComponent<ButtonLevel>()->level, n);
        }
    }
    // The dot of the shown page is the lit one.
    EXPECT_FALSE(eng::findByName("LevelCanvas/ListScreen/PageDots/Dot1/On"));
    // The loop ended with 41 unlocked, which opens page 1, hence the second dot.
    EXPECT_TRUE(eng::findByName("LevelCanvas/ListScreen/PageDots/Dot2/On"));
}

TEST_F(LevelSelectionTest, LevelNumbersComeFromPlaceAndPage) {
    open(1, 0);
    // A level number is page * 20 + place + 1, both counted from 0: 1 * 20 + 7 + 1 = 28.
    eng::Node* onSecondPage = level(28);
    EXPECT_EQ(onSecondPage->parent()->siblingIndex(), 1);
    EXPECT_EQ(onSecondPage->siblingIndex(), 7);
    EXPECT_EQ(onSecondPage->find("Number")->getComponent<eng::ui::Text>()->text(), "28");

    // Re-initialised for a world with more progress, a locked button opens again.
    auto* bl = level(5)->getComponent<ButtonLevel>();
    // The scene was built with only level 1 unlocked, so button 5 starts locked. After Init_Level
    // reads the 9, level 5 lies below it and becomes Passed, not Current.
    LevelController::SetUnlockLevel(1, 9);
    bl->Init_Level();
    EXPECT_TRUE(pressable(5));
    EXPECT_TRUE(numberShown(5));
    EXPECT_EQ(look(5), Look::Passed);
}

TEST_F(LevelSelectionTest, TitleTranslatesTheFiveWorldKeysOnly) {
    // Looks the node up on each call, because every open() builds the scene anew and a kept
    // pointer would dangle.
    auto title = [] { return eng::findByName("LevelCanvas/ListScreen/TopBar/Title")->getComponent<eng::ui::Text>()->text(); };
    open(3, 0);
    EXPECT_EQ(title(), *eng::platform::Localisation::get().term("select_world_name_3_title"));
    // World 6 has no key to translate: it starts with its localised name, as the chooser shows it.
    open(6, 0);
    EXPECT_EQ(title(), "World 6");
    auto& loc = eng::platform::Localisation::get();
    // The language is switched before the scene is opened again, so the title is made in the new
    // language.
    loc.setLanguageAndCode("Hungarian", "hu");
    open(6, 0);
    EXPECT_EQ(title(), "6. világ");

    loc.setLanguageAndCode("German", "de");
    open(3, 0);
    EXPECT_EQ(title(), *loc.term("select_world_name_3_title"));
    EXPECT_NE(title(), "World_3");
    open(6, 0);
    EXPECT_EQ(title(), "Welt 6");
}

TEST_F(LevelSelectionTest, ButtonsFadeAlongTheDiagonals) {
    // The diagonal is row + column + 1 on a page four buttons wide, counted afresh on each page.
    // Level 28 has place 7 on its page, row 1 and column 3, which gives 5, the same as level 8;
    // level 20 has row 4 and column 3, which gives 8.
    EXPECT_EQ(SelectLevelController::FadeRoutineOf(1), 1);
    EXPECT_EQ(SelectLevelController::FadeRoutineOf(5), 2);
    EXPECT_EQ(SelectLevelController::FadeRoutineOf(8), 5);
    EXPECT_EQ(SelectLevelController::FadeRoutineOf(28), 5);
    EXPECT_EQ(SelectLevelController::FadeRoutineOf(20), 8);
    EXPECT_EQ(SelectLevelController::FadeRoutineOf(37), 5);

    // The scene is loaded by hand because open() runs a full second, by which time the fades are
    // over.
    GameState::chosenWorld = 1;
    runner.engine().loadScene(SceneIds::kLevelSelection);
    runner.runFrames(2);
    auto state = [this](int n) { return level(n)->getComponent<eng::Animator>()->currentStateName(); };
    // 11 frames (0.183 s): the fourth diagonal (4 and 24, 0.175 s) has gone, the fifth (8 and 28,
    // 0.2 s) waits; two frames later the fifth has gone and the sixth (0.225 s) still waits.
    runner.runSeconds(0.18);
    EXPECT_EQ(state(4), SelectLevelController::kFadeState);
    EXPECT_EQ(state(24), SelectLevelController::kFadeState);
    EXPECT_EQ(state(8), "Hidden");
    EXPECT_EQ(state(28), "Hidden");
    runner.runSeconds(0.02);
    EXPECT_EQ(state(8), SelectLevelController::kFadeState);
    EXPECT_EQ(state(28), SelectLevelController::kFadeState);
    EXPECT_EQ(state(12), "Hidden");
}

TEST_F(LevelSelectionTest, PressingAnOpenLevelShowsTheGameChooser) {
    // Set to another level so that the 12 below can only come from the press.
    GameState::chosenLevel = 1;
    open(2, 15);
    tap(level(12));
    EXPECT_EQ(GameState::chosenLevel, 12);
    EXPECT_EQ(GameState::chosenWorld, 2);
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "game");
    EXPECT_EQ(eng::findByName("LevelCaption")->getComponent<eng::ui::Text>()->text(), "Level 12");
    runner.runSeconds(0.5);

    // Its back button returns to the list; a locked level takes no press.
    tap(eng::findByName("LevelCanvas/GameScreen/Card/BackButton"));
    runner.runSeconds(0.5);
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "list");
    // The tap still lands on the button, so tapNode returns true, but level 16 is above the
    // unlocked 15 and is not interactable. The chosen level therefore stays 12.
    EXPECT_TRUE(eng::ui::tapNode(*level(16)));
    runner.runFrames(3);
    EXPECT_EQ(GameState::chosenLevel, 12);
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "list");
}

TEST_F(LevelSelectionTest, ChooserLoadsTheGameModes) {
    struct Case {
        const char* button;
        int scene;
    };
    // Level 2 is below the unlocked 3 and takes the press; it must still be the chosen level once
    // the game's scene has loaded.
    for (const Case& c : {Case{"PictureQuiz", 4}, Case{"HexaPuzzle", 6}}) {
        open(1, 3);
        tap(level(2));
        runner.runSeconds(0.5);
        tap(eng::findByName(c.button));
        EXPECT_EQ(sceneAfterLoad(), c.scene) << c.button;
        EXPECT_EQ(GameState::chosenLevel, 2);
    }
}

TEST_F(LevelSelectionTest, BackButtonAndBackKeyReturnToTheWorlds) {
    open(1, 0);
    tap(eng::findByName("LevelCanvas/ListScreen/TopBar/BackButton"));
    EXPECT_EQ(sceneAfterLoad(), 2);

    open(1, 0);
    eng::Input::injectKeyPress(eng::Key::Back);
    EXPECT_EQ(sceneAfterLoad(), 2);
}

TEST_F(LevelSelectionTest, ArrowsTurnThePage) {
    open(1, 0);
    EXPECT_EQ(page(), 0);
    tap(eng::findByName("NextPage"));
    runner.runSeconds(1.0);
    EXPECT_EQ(page(), 1);
    // The second page is now the one under the finger.
    EXPECT_FALSE(eng::ui::hitTestNode(*level(21)).covered);
}

} // namespace
