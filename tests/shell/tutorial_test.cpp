// The how-to-play tutorial on the frame loop: its timetable, the step-3 count, a restart during
// a run (both runs fire) and a reset during the count.
#include "shell/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/test/runner.h"
#include "engine/ui/widgets.h"
#include "engine/ui/text.h"
#include "framework/ui_build.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Tutorial", [] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            TutorialPanel::Build(canvas);
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
        panel = eng::findByName("Canvas")->find("TutorialPanel");
        ASSERT_NE(panel, nullptr);
        tutorial = panel->getComponent<TutorialController>();
    }

    // Opens the panel and runs to `seconds` after that call.
    void open() {
        TutorialPanel::Open(tutorial);
        elapsed = 0;
    }
    void runTo(double seconds) {
        runner.runSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    std::string cup() const { return text(tutorial->cup_text); }
    std::string score() const { return text(tutorial->exp_text); }
    static std::string text(const eng::Ref<eng::Node>& n) { return n->getComponent<eng::ui::Text>()->text(); }
    static std::string state(const eng::Ref<eng::Node>& step) {
        return step->getComponent<eng::Animator>()->currentStateName();
    }

    eng::test::Runner runner;
    eng::Node* panel = nullptr;
    TutorialController* tutorial = nullptr;
    double elapsed = 0;
};

TEST_F(TutorialTest, OneRunFollowsTheTimetableAndTheScoreCountsOnePerFrame) {
    open();
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(state(tutorial->Step1), "Fade_In_step1");
    EXPECT_EQ(state(tutorial->Step2), "default2");
    runTo(1.1);
    EXPECT_EQ(state(tutorial->Step1), "Fade_In_step1");
    runTo(1.3);
    EXPECT_EQ(state(tutorial->Step1), "step_1");
    runTo(3.9);
    EXPECT_EQ(state(tutorial->Step2), "default2");
    runTo(4.1);
    EXPECT_EQ(state(tutorial->Step2), "Fade_In_step2");
    struct Mark {
        double at;
        const char* cup;
    };
    for (Mark m : {Mark{5.4, "1"}, Mark{5.6, "2"}, Mark{6.4, "2"}, Mark{6.6, "3"}, Mark{7.4, "3"}, Mark{7.6, "4"}}) {
        runTo(m.at);
        EXPECT_EQ(cup(), m.cup) << "at " << m.at << " s";
    }
    runTo(7.95);
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(state(tutorial->Step3), "default3");
    // The count starts in the frame after the step's routine acted, one point per frame.
    runner.runUntil([&] { return tutorial->startAnimation3; }, 30);
    EXPECT_EQ(state(tutorial->Step3), "Fade_In_Step3");
    runner.runFrames(10);
    EXPECT_EQ(score(), "10");
    runner.runFrames(95);
    EXPECT_EQ(score(), "100");
    EXPECT_FALSE(tutorial->startAnimation3);
    elapsed = 8 + 105.0 / 60;
    runTo(10.9);
    EXPECT_EQ(state(tutorial->Step4), "default4");
    runTo(11.1);
    EXPECT_EQ(state(tutorial->Step4), "Fade_In_Step4");
    runTo(20);
    EXPECT_EQ(cup(), "4");
    EXPECT_EQ(score(), "100");
    EXPECT_TRUE(panel->activeInHierarchy()); // nothing ends the panel

    // Its OK button closes it.
    ASSERT_TRUE(eng::ui::tapNode(*tutorial->OkButton));
    runner.runFrames(3);
    EXPECT_FALSE(panel->activeInHierarchy());
}

TEST_F(TutorialTest, ARestartDuringARunResetsAtOnceAndBothTimetablesFire) {
    open();
    runTo(5.6);
    EXPECT_EQ(cup(), "2");
    tutorial->finger->setLocalPosition({0, 0, 0});
    tutorial->StartAnimate(); // at 5.6 s of the first run
    EXPECT_EQ(cup(), "1");
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(state(tutorial->Step2), "default2");
    EXPECT_EQ(tutorial->finger->localPosition().x, TutorialController::kFingerStart.x);
    EXPECT_EQ(tutorial->letter->localPosition().y, TutorialController::kLetterStart.y);
    // The first run goes on: its counter steps at 6.5 and 7.5 s, its step 3 at 8 s.
    runTo(6.6);
    EXPECT_EQ(cup(), "3");
    runTo(8.1);
    EXPECT_EQ(state(tutorial->Step3), "Fade_In_Step3");
    // The second run's step 2 comes at 5.6 + 4 s and its counter starts over at 5.6 + 5.5 s.
    runTo(9.7);
    EXPECT_EQ(state(tutorial->Step2), "Fade_In_step2");
    EXPECT_EQ(cup(), "4");
    runTo(11.2);
    EXPECT_EQ(cup(), "2");
}

TEST_F(TutorialTest, TheCountStopsAtScoreToReachAndStartsOverAfterAReset) {
    struct Case {
        int scoreToReach;
        bool resetDuringCount;
        const char* shownAfter;
    };
    for (Case c : {Case{0, false, "0"}, Case{100, false, "100"}, Case{30, true, "30"}}) {
        tutorial->scoreToReach = c.scoreToReach;
        tutorial->startAnimation3 = false;
        open();
        runTo(8);
        runner.runUntil([&] { return tutorial->startAnimation3 || tutorial->currentScore == c.scoreToReach; }, 30);
        runner.runFrames(1);
        if (c.resetDuringCount) {
            runner.runFrames(10);
            ASSERT_EQ(score(), "11");
            tutorial->ToDefault();
            EXPECT_EQ(score(), "0");
            runner.runFrames(1);
            EXPECT_EQ(score(), "1") << "the count goes on from 0";
        }
        runner.runFrames(120);
        EXPECT_EQ(score(), c.shownAfter) << "scoreToReach " << c.scoreToReach;
        EXPECT_FALSE(tutorial->startAnimation3);
        runTo(12); // the run's last step, before the next case opens the panel again
        runner.runSeconds(1);
    }
}

} // namespace
