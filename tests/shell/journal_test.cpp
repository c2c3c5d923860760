// The journal of the start scene, driven as a player does: the open button in the corner, the
// tabs, the badges of rewards not yet collected, and the back key.
#include "shell/journal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/dialog_controller.h"
#include "framework/scene_ids.h"
#include "shell/start_menu_scene.h"

namespace {

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        fresh();
    }
    // A new install (one engine at a time).
    void fresh() {
        runner_.reset();
        runner_ = std::make_unique<eng::test::Runner>();
        runner_->scenes().add(SceneIds::kStartMenu, SceneIds::kStartMenuName, BuildStartMenuScene);
        eng::Prefs::setInt("firstLaunch", 1); // no terms dialog over the menu
    }
    void TearDown() override {
        runner_.reset();
        eng::Resources::setRoot("");
    }
    void launch() {
        ASSERT_TRUE(runner_->start());
        runner_->runFrames(40); // the fader has uncovered the scene
    }
    // A node by name, or inside the journal by its path there ("Journal" itself for "").
    static eng::Node* node(const std::string& path) {
        if (path != "Journal" && path.rfind("Journal/", 0) != 0) return eng::findByName(path);
        eng::Node* canvas = eng::findByName("JournalCanvas");
        return canvas ? canvas->find(path) : nullptr;
    }
    // A tap that must reach the node (visible, not covered).
    void tap(const std::string& path) {
        eng::Node* n = node(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path;
        ASSERT_FALSE(eng::ui::hitTestNode(*n).covered) << path << " is covered";
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner_->runFrames(3);
    }
    static bool active(const std::string& path) {
        eng::Node* n = node(path);
        return n && n->activeInHierarchy();
    }
    static std::string text(const std::string& path) {
        eng::Node* n = node(path);
        auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static int dialogType() {
        DialogController* dc = DialogController::instance.get();
        return dc ? dc->CurrentDialogType() : -2;
    }
    std::unique_ptr<eng::test::Runner> runner_;
};

TEST_F(JournalTest, OpenButtonShowsTheJournalWithFreshBadges) {
    struct Case {
        int stored;
        bool shown;
    } cases[] = {{0, false}, {3, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fresh();
        launch();
        EXPECT_FALSE(active("Journal"));
        // The count changes while the menu shows; the journal reads it when it opens.
        eng::Prefs::setInt("NoGrabedAc", c.stored);
        tap("JournalButton");
        ASSERT_TRUE(active("Journal"));
        EXPECT_TRUE(active("Journal/Achievements"));
        EXPECT_FALSE(active("Journal/Leaderboard"));
        EXPECT_EQ(active("Journal/AchievementsTab/Addition"), c.shown);
        if (c.shown) {
            EXPECT_EQ(text("Journal/AchievementsTab/Addition/AdditionText"), std::to_string(c.stored));
            EXPECT_EQ(text("Journal/AchievementsTabOff/Addition/AdditionText"), std::to_string(c.stored));
        } else {
            EXPECT_TRUE(eng::log::capturedContains("there is no UNGRABED achievements"));
        }
    }
}

TEST_F(JournalTest, TabsSwitchLooksAndContent) {
    launch();
    tap("JournalButton");
    auto selected = [&](bool achievements) {
        EXPECT_EQ(active("Journal/AchievementsTab"), achievements);
        EXPECT_EQ(active("Journal/LeaderboardTabOff"), achievements);
        EXPECT_EQ(active("Journal/AchievementsTabOff"), !achievements);
        EXPECT_EQ(active("Journal/LeaderboardTab"), !achievements);
        EXPECT_EQ(active("Journal/Achievements"), achievements);
        EXPECT_EQ(active("Journal/Leaderboard"), !achievements);
    };
    selected(true);
    tap("Journal/LeaderboardTabOff");
    selected(false);
    EXPECT_TRUE(eng::log::capturedContains("clicked"));
    // A second switch to the shown tab changes nothing but the log line.
    eng::log::clearCaptured();
    JournalUIController::instance->Show_Leaderboard();
    selected(false);
    EXPECT_TRUE(eng::log::capturedContains("clicked"));
    tap("Journal/AchievementsTabOff");
    selected(true);
}

TEST_F(JournalTest, BackKeyClosesTheJournalWithoutTheQuitQuestion) {
    launch();
    tap("JournalButton");
    ASSERT_TRUE(active("Journal"));
    eng::Input::injectKeyPress(eng::Key::Back);
    runner_->runFrames(30);
    EXPECT_FALSE(active("Journal"));
    EXPECT_EQ(dialogType(), -1);
    // With the journal closed the key asks the quit question again.
    eng::Input::injectKeyPress(eng::Key::Back);
    runner_->runFrames(2);
    EXPECT_EQ(dialogType(), int(DialogType::QuitGame));
}

TEST_F(JournalTest, CloseButtonReturnsToTheMenu) {
    launch();
    tap("JournalButton");
    tap("Journal/CloseButton");
    EXPECT_FALSE(active("Journal"));
    tap("JournalButton");
    EXPECT_TRUE(active("Journal"));
}

} // namespace
