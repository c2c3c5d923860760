// The emoji quiz's one-scene navigator: its moves between panels, the locked worlds by "TP",
// the six level buttons it refreshes and the page it opens the level list on.
#include "shell/old_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/level_selection.h"

namespace {

// Builds by hand the smallest scene the controller can work on and wires its fields: six world
// buttons, forty level buttons on two pages, and two plain nodes for the game. A test stores its
// starting progress, calls launch(), then calls the moves directly and reads the nodes.
class OldControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GameState is static, so a world chosen by an earlier test would otherwise decide which
        // levels open.
        GameState::chosenWorld = 1;
        GameState::chosenLevel = 1;
        runner.scenes().add(0, "Old", [] {
            eng::Node* root = eng::Node::createUI("Root");
            auto* oc = root->addComponent<OldController>();
            for (int w = 0; w < 6; ++w) {
                eng::Node* b = eng::Node::createUI("World" + std::to_string(w + 1), root);
                b->addComponent<eng::ui::Image>();
                oc->worlds[size_t(w)] = b;
            }
            eng::Node* list = eng::Node::createUI("LevelList", root);
            auto* scroll = list->addComponent<SnapScrollRect>();
            scroll->screens = 2;
            oc->levels_scroll_view = list;
            oc->levels_scroll = scroll;
            for (int page = 0; page < 2; ++page) {
                eng::Node* p = eng::Node::createUI("Page" + std::to_string(page), list);
                for (int i = 0; i < 20; ++i) {
                    // Names count from 1 and the array from 0: on page 1 the first button is
                    // "Level21", kept at index 20.
                    eng::Node* b = eng::Node::createUI("Level" + std::to_string(page * 20 + i + 1), p);
                    b->addComponent<eng::ui::Image>();
                    b->addComponent<eng::ui::Button>();
                    b->addComponent<ButtonLevel>();
                    oc->levels[size_t(page * 20 + i)] = b;
                }
            }
            oc->game_gameController = eng::Node::create("GameController");
            oc->game_uiController = eng::Node::create("UIController");
        });
    }
    // The level buttons take their state as the scene starts, so unlocked levels meant for that
    // first look must be stored before this call.
    void launch() {
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
        oc = OldController::instance.get();
        ASSERT_NE(oc, nullptr);
    }
    bool open(int level) const {
        return oc->levels[size_t(level - 1)]->getComponent<eng::ui::Button>()->interactable();
    }
    // The buttons start without a picture, so a picture is the locked one.
    bool locked(int world) const { return oc->worlds[size_t(world - 1)]->getComponent<eng::ui::Image>()->sprite() != nullptr; }

    eng::test::Runner runner;
    // Null until launch() has run; the component belongs to the scene, not to the fixture.
    OldController* oc = nullptr;
};

TEST_F(OldControllerTest, WorldsLockByProgress) {
    // Reaching a threshold is enough to open a world: at 49 world 3 is still locked, at 50 it is
    // open and world 4 is the first locked one. A firstLocked of 7 matches none of the six worlds,
    // and an absent "TP" locks like too little progress.
    struct Case {
        int tp; // -1: absent
        int firstLocked; // 7: none
    } cases[] = {{-1, 2}, {4, 2}, {5, 3}, {49, 3}, {50, 4}, {89, 4}, {90, 5}, {120, 6}, {164, 6}, {165, 7}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tp);
        if (c.tp < 0) eng::Prefs::deleteKey("TP");
        else eng::Prefs::setInt("TP", c.tp);
        // locked() takes any picture for the locked one, so those set by the previous case are
        // removed first.
        for (auto& w : oc->worlds) w->getComponent<eng::ui::Image>()->setSprite(nullptr);
        oc->Go_to_worlds();
        for (int w = 1; w <= 6; ++w) EXPECT_EQ(locked(w), w >= c.firstLocked) << "world " << w;
    }
    EXPECT_TRUE(eng::log::capturedContains("we go to worlds"));
}

TEST_F(OldControllerTest, LevelListRefreshesSixButtonsAndOpensThePageOfTheUnlockedLevel) {
    // With 3 unlocked in world 1, level 3 starts open and level 4 locked, the state the buttons
    // left alone must keep.
    LevelController::SetUnlockLevel(1, 3);
    launch();
    ASSERT_TRUE(open(3));
    ASSERT_FALSE(open(4));
    // World 2 is further on: only levels 1, 2, 10, 11, 12 and 13 follow the chosen world.
    LevelController::SetUnlockLevel(2, 30);
    GameState::chosenWorld = 2;
    oc->Go_to_levels();
    EXPECT_TRUE(oc->levels_scroll_view->activeSelf());
    for (int level : {1, 2, 10, 11, 12, 13}) EXPECT_TRUE(open(level)) << level;
    // These are below the 30 unlocked in world 2 and would open if refreshed; they stay locked
    // because they still show world 1.
    for (int level : {4, 9, 14, 25}) EXPECT_FALSE(open(level)) << level;
    // Level 30 is on the second page, which has index 1.
    EXPECT_EQ(oc->levels_scroll->index, 1);
    EXPECT_TRUE(eng::log::capturedContains("GameState.chosenWorld 2"));
    EXPECT_TRUE(eng::log::capturedContains("check levels available"));

    struct Case {
        int unlocked, page;
    } pages[] = {{1, 0}, {20, 0}, {21, 1}, {41, 1}};
    // The border lies between 20 and 21; 41 is past the last level and stays on the last page.
    for (const Case& c : pages) {
        SCOPED_TRACE(c.unlocked);
        LevelController::SetUnlockLevel(2, c.unlocked);
        oc->Go_to_levels();
        EXPECT_EQ(oc->levels_scroll->index, c.page);
    }
}

TEST_F(OldControllerTest, MovesSwitchOnlyTheirPanels) {
    launch();
    // The game and list panels are switched on first, so that finding them off after Go_to_Start
    // shows that the move did it.
    oc->Go_to_game();
    EXPECT_TRUE(oc->game_gameController->activeSelf());
    EXPECT_TRUE(oc->game_uiController->activeSelf());
    EXPECT_TRUE(eng::log::capturedContains("GameState.chosenLevel 1"));
    oc->Go_to_levels();
    oc->Go_to_Start();
    EXPECT_FALSE(oc->game_gameController->activeSelf());
    EXPECT_FALSE(oc->game_uiController->activeSelf());
    EXPECT_FALSE(oc->levels_scroll_view->activeSelf());
    // The world buttons are not hidden by the return to the start.
    for (auto& w : oc->worlds) EXPECT_TRUE(w->activeSelf());
    EXPECT_EQ(eng::Prefs::getString("prevScene"), "start");
    oc->Refresh_Level();
    EXPECT_TRUE(eng::log::capturedContains("try to refresh the level"));
    EXPECT_TRUE(eng::log::capturedContains("after refresh"));
}

} // namespace
