#include "shell/guide.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "framework/ui_build.h"

namespace {

using Type = Guide::Type;

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        runner.scenes().add(0, "Tips", [this] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            eng::Node::create("Guides")->addComponent<GuideController>();
            skipA = GuideTips::Create(canvas, Type::TipSkipBall, {0, 300});
            skipB = GuideTips::Create(canvas, Type::TipSkipBall, {0, 0}, 0.5f);
            swap = GuideTips::Create(canvas, Type::SwitchBalls, {0, -300}, 0);
            Guide* hidden = GuideTips::Create(canvas, Type::TipSwitchBalls, {0, -600});
            hidden->node().setActive(false);
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(1);
        controller = GuideController::instance.get();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override { eng::Resources::setRoot(""); }

    static bool showing(Guide* g) { return g->content->activeSelf(); }

    eng::test::Runner runner;
    GuideController* controller = nullptr;
    Guide* skipA = nullptr;
    Guide* skipB = nullptr;
    Guide* swap = nullptr;
};

TEST_F(GuideTest, KindsShowAndFinishTogether) {
    EXPECT_FALSE(controller->guides.has_value());
    controller->Show(Type::TipSkipBall);
    EXPECT_TRUE(showing(skipA));
    EXPECT_TRUE(showing(skipB));
    EXPECT_FALSE(showing(swap));
    EXPECT_TRUE(controller->IsShowing(Type::TipSkipBall));
    EXPECT_FALSE(controller->IsShowing(Type::SwitchBalls));
    // A guide on an inactive object is not found.
    EXPECT_EQ(controller->guides->size(), 3u);
    EXPECT_FALSE(controller->IsShowing(Type::TipSwitchBalls));

    controller->Done(Type::TipSkipBall);
    EXPECT_FALSE(showing(skipA));
    EXPECT_FALSE(showing(skipB));
    EXPECT_TRUE(Guide::IsDone(Type::TipSkipBall));
    EXPECT_TRUE(eng::SecurePrefs::getBool("is_guide_TipSkipBall_done"));
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls));
    EXPECT_FALSE(eng::Prefs::hasKey("is_guide_TipSkipBall_done")); // the encrypting layer only
}

TEST_F(GuideTest, IsShowingUsesTheListAsLastRefreshed) {
    // Content set active by other means is not seen before a list exists.
    skipA->content->setActive(true);
    EXPECT_FALSE(controller->IsShowing(Type::TipSkipBall));
    controller->UpdateList();
    EXPECT_TRUE(controller->IsShowing(Type::TipSkipBall));
    // The first guide of the kind decides, whatever the second shows.
    skipA->content->setActive(false);
    skipB->content->setActive(true);
    EXPECT_FALSE(controller->IsShowing(Type::TipSkipBall));
    // Its own flag counts, not its parents'.
    skipA->content->setActive(true);
    skipA->node().parent()->setActive(false);
    EXPECT_TRUE(controller->IsShowing(Type::TipSkipBall));
}

TEST_F(GuideTest, DelayedGuidesHideThemselves) {
    // -1 stays; 0 hides on the next frame; 0.5 after half a second.
    skipA->Show();
    swap->Show();
    EXPECT_TRUE(showing(swap));
    runner.runFrames(1);
    EXPECT_FALSE(showing(swap));
    EXPECT_TRUE(Guide::IsDone(Type::SwitchBalls));

    skipB->Show();
    runner.runSeconds(0.4);
    EXPECT_TRUE(showing(skipB));
    EXPECT_FALSE(Guide::IsDone(Type::TipSkipBall));
    runner.runSeconds(0.15);
    EXPECT_FALSE(showing(skipB));
    EXPECT_TRUE(Guide::IsDone(Type::TipSkipBall));
    EXPECT_TRUE(showing(skipA));

    // Shown twice: two hides, the second finds it hidden and writes the flag again.
    Guide::SetDone(Type::TipSkipBall, false);
    skipB->Show();
    runner.runSeconds(0.25);
    skipB->Show();
    runner.runSeconds(0.3);
    EXPECT_FALSE(showing(skipB));
    Guide::SetDone(Type::TipSkipBall, false);
    runner.runSeconds(0.3);
    EXPECT_TRUE(Guide::IsDone(Type::TipSkipBall));
}

// The hide waits on game time: with the game's clock stopped the tip stays up however long the
// player looks, and it goes once the clock runs again.
TEST_F(GuideTest, AutoHideWaitsOnGameTime) {
    skipB->Show();
    eng::Time::setTimeScale(0);
    runner.runSeconds(2.0);
    EXPECT_TRUE(showing(skipB));
    EXPECT_FALSE(Guide::IsDone(Type::TipSkipBall));
    eng::Time::setTimeScale(1);
    runner.runSeconds(0.55);
    EXPECT_FALSE(showing(skipB));
    EXPECT_TRUE(Guide::IsDone(Type::TipSkipBall));
}

TEST_F(GuideTest, DoneFlagOutlivesTheRunAndNeverBlocksShowing) {
    swap->Done();
    ASSERT_TRUE(eng::Prefs::save());
    eng::Prefs::close();
    eng::Prefs::open(runner.privateFolder());
    EXPECT_TRUE(Guide::IsDone(Type::SwitchBalls));
    controller->Show(Type::SwitchBalls);
    EXPECT_TRUE(showing(swap));
    Guide::SetDone(Type::SwitchBalls, false);
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls));
}

TEST_F(GuideTest, TipsCarryTheirLocalisedText) {
    EXPECT_EQ(skipA->content->find("Text")->getComponent<eng::ui::Text>()->text(),
              "Tip: you can skip a ball you don't need.");
    EXPECT_FALSE(showing(skipA));
    EXPECT_EQ(Guide::DoneKey(Type::TipSwitchBalls), "is_guide_TipSwitchBalls_done");
}

} // namespace
