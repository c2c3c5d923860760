/*
 * Checks the components that write numbers, times and messages into labels, and the progress bar.
 * Each test passes Start a callback that fills the canvas; Start runs it while the scene loads and
 * then steps one frame, so the components have started when the test goes on. From there a test
 * calls methods or taps buttons, runs frames at 60 to the second and reads the label's text.
 * References filled in the callback are empty until Start returns.
 */
#include "framework/number_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/cutils_prefs.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

// Counts the recorded plays of the clip that Start names "click". The count adds up until a test
// clears the recording.
int Clicks() { return int(eng::Audio::recording()->entriesFor("click").size()); }

// One scene with the sound player, an event system and a canvas each test fills.
class NumberTextsTest : public ::testing::Test {
protected:
    void Start(std::function<void(eng::Node* canvas)> add) {
        eng::ui::installWidgets(runner.engine());
        // The callback is copied into the scene's loader and runs inside runner.start(), while the
        // locals the tests capture by reference are still alive.
        runner.scenes().add(0, "Main", [add] {
            eng::Node* audio = eng::Node::create("Audio");
            AddMusicAndSound(*audio);
            audio->getComponent<Sound>()->buttonClips = {eng::AudioClip::make("click", 1)};
            UiBuild::NewEventSystem();
            add(UiBuild::NewCanvas("Canvas"));
        });
        ASSERT_TRUE(runner.start());
        runner.step();
    }
    // The label starts with an empty text, so what a test reads from it later was written by the
    // component under test.
    static eng::Node* LabelNode(eng::Node* parent, const std::string& name) {
        return &UiBuild::Label(parent, name, "", {0, 0}, {600, 100}, Theme::kFontBody, Theme::kText)->node();
    }
    static std::string TextOf(const eng::Component* c) { return c->getComponent<eng::ui::Text>()->text(); }
    void Tap(eng::Node* n) {
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(2);
    }
    eng::test::Runner runner;
};

// Follows one number through the limits: 9 + 1 = 10, then 11 is cut back to 10. The event count of
// 3 is one at start plus one for each tap, including the tap that changes nothing.
TEST_F(NumberTextsTest, UpDownNumberStepsThroughItsButtonsWithinItsLimits) {
    eng::Ref<UpDownNumber> n;
    eng::Ref<eng::Node> up, down;
    int raised = 0;
    Start([&](eng::Node* c) {
        n = LabelNode(c, "Count")->addComponent<UpDownNumber>();
        n->hasLimit = true;
        n->max = 10;
        n->min = 1;
        n->number = 9;
        n->onNumberChanged = [&] { ++raised; };
        auto* u = UiBuild::Button(c, "Up", "+", {200, -300}, {150, 150}, Theme::kPrimary);
        auto* d = UiBuild::Button(c, "Down", "-", {-200, -300}, {150, 150}, Theme::kPrimary);
        u->onClick.add(eng::bind(n, &UpDownNumber::OnNumberChanged, 1));
        d->onClick.add(eng::bind(n, &UpDownNumber::OnNumberChanged, -1));
        up = &u->node();
        down = &d->node();
    });
    EXPECT_EQ(TextOf(n.get()), "9/10"); // shown at start, with the event
    EXPECT_EQ(raised, 1);
    // Cleared so that Clicks() counts the two taps below from zero.
    eng::Audio::recording()->clear();

    Tap(up.get());
    Tap(up.get()); // at the limit: stays, the event still comes
    EXPECT_EQ(n->Number(), 10);
    EXPECT_EQ(TextOf(n.get()), "10/10");
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Clicks(), 2);

    // 10 - 100 = -90 is raised to min, which is 1.
    n->OnNumberChanged(-100);
    EXPECT_EQ(n->Number(), 1);

    // Without the limit only the lower bound holds, and the label is the value alone.
    n->hasLimit = false;
    // Starting from 1, the sum 2001 passes max, which is still 10 but no longer applies.
    n->OnNumberChanged(2000);
    EXPECT_EQ(TextOf(n.get()), "2001");
    n->OnNumberChanged(-5000);
    EXPECT_EQ(n->Number(), 1);
    // 1 plus the largest int does not fit an int, so the result has to stop at the largest value.
    n->OnNumberChanged(2'147'483'647); // no wrap-around
    EXPECT_EQ(n->Number(), 2'147'483'647);

    // With max 0 the steps only click.
    n->max = 0;
    const int before = raised;
    const int clicks = Clicks();
    Tap(down.get());
    EXPECT_EQ(n->Number(), 2'147'483'647);
    EXPECT_EQ(raised, before);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(NumberTextsTest, CTextNumberShowsItsDefaultAtCreationAndEachWrite) {
    eng::Ref<CTextNumber> t;
    Start([&](eng::Node* c) {
        eng::Node* n = LabelNode(c, "Plain");
        n->setActive(false); // created only when live and active
        t = n->addComponent<CTextNumber>();
        // Set while the node is inactive, so the value is in place when activation runs the
        // creation step that shows it.
        t->defaultValue = -42;
        n->setActive(true);
    });
    EXPECT_EQ(TextOf(t.get()), "-42");
    t->SetNumber(7);
    EXPECT_EQ(t->Number(), 7);
    EXPECT_EQ(TextOf(t.get()), "7");
}

// The bar is 500 wide when pinned and that is its full width; at start it shrinks to 0. With the
// default maximum, 650 gives 325, which is 65 percent and so past the targets at 0.3 and 0.6.
TEST_F(NumberTextsTest, CProgressWidensTheBarAndLightsStarsThatStayLit) {
    eng::Ref<CProgress> p;
    std::vector<eng::Ref<eng::Node>> stars;
    Start([&](eng::Node* c) {
        eng::Node* bar = eng::Node::createUI("Bar", c);
        UiBuild::Pin(bar, {0, 0.5f}, {0, 0}, {500, 40});
        p = bar->addComponent<CProgress>();
        p->targetsPercent = {0.3f, 0.6f, 1.0f};
        for (int k = 0; k < 2; ++k) { // the third target has no star
            eng::Node* s = eng::Node::createUI("Star" + std::to_string(k), c);
            s->setActive(false);
            stars.push_back(s);
        }
        p->stars = stars;
    });
    EXPECT_FLOAT_EQ(p->node().rectWidth(), 0);
    p->SetCurrent(650);
    EXPECT_FLOAT_EQ(p->node().rectWidth(), 325);
    EXPECT_EQ(p->GetReachedTarget(), 2);
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_TRUE(stars[1]->activeSelf());
    // Falling back to 10 percent narrows the bar to 50, but the reached targets do not go down
    // again.
    p->SetCurrent(100);
    EXPECT_FLOAT_EQ(p->node().rectWidth(), 50);
    EXPECT_EQ(p->GetReachedTarget(), 2);
    // Progress above the maximum fills the bar and no more. It also reaches the third target,
    // which has no star, so a message is logged instead of reading past the list.
    p->SetCurrent(2000);
    EXPECT_FLOAT_EQ(p->node().rectWidth(), 500);
    EXPECT_EQ(p->GetReachedTarget(), 3);
    EXPECT_TRUE(eng::log::capturedContains("[CProgress] no star for target 2"));
    p->maxProgress = 0; // nothing changes
    // With a maximum of 0 there is no ratio to show, so the bar keeps its 500 rather than going to
    // 0.
    p->SetCurrent(0);
    EXPECT_FLOAT_EQ(p->node().rectWidth(), 500);
}

TEST_F(NumberTextsTest, TimerTextFormats) {
    eng::Ref<TimerText> t;
    Start([&](eng::Node* c) { t = LabelNode(c, "Timer")->addComponent<TimerText>(); });
    struct Case {
        bool h, m, s;
        int value;
        const char* shown;
    };
    // 3725 s is 1 h, 2 min and 5 s. Minutes wrap at 60 even when hours are hidden, so 3600 reads
    // "00:00", and hours wrap at 24, so 90000 s (25 h) reads "01:00:00". Hours without minutes
    // fall back to minutes and seconds.
    for (const Case& k : {Case{false, true, true, 3, "00:03"}, Case{false, true, true, 3600, "00:00"},
                          Case{false, true, true, 3725, "02:05"}, Case{true, true, true, 3725, "01:02:05"},
                          Case{true, true, false, 3725, "01:02"}, Case{true, false, true, 3725, "02:05"},
                          Case{true, true, true, 90000, "01:00:00"}, Case{false, true, true, -5, "00:00"}}) {
        SCOPED_TRACE(k.value);
        // The flags are set before SetTime because that call writes the label.
        t->showHour = k.h;
        t->showMinute = k.m;
        t->showSecond = k.s;
        t->SetTime(k.value);
        EXPECT_EQ(TextOf(t.get()), k.shown);
    }
    t->showHour = false;
    t->showMinute = t->showSecond = true;
    t->SetTime(2);
    // 2 - 7 leaves -5 in timeValue; only the shown text is held at zero.
    t->AddTime(-7); // no lower bound here
    EXPECT_EQ(t->timeValue, -5);
    EXPECT_EQ(TextOf(t.get()), "00:00") << "never a negative time";
}

TEST_F(NumberTextsTest, ACountdownPushedBelowZeroCompletesAtItsNextStep) {
    eng::Ref<TimerText> t;
    Start([&](eng::Node* c) {
        t = LabelNode(c, "Timer")->addComponent<TimerText>();
        t->countUp = false;
        t->timeValue = 2;
    });
    int completions = 0;
    t->onCountDownComplete = [&] { ++completions; };
    t->Run();
    runner.runFrames(30);
    // Half a second into the countdown this takes the time from 2 to -3. Nothing completes yet;
    // the step already waiting does that.
    t->AddTime(-5);
    EXPECT_EQ(TextOf(t.get()), "00:00");
    runner.runFrames(30); // the step due 1 s after Run
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsRunning());
    // Three more seconds show that the completion is raised once and the label stays at zero.
    runner.runFrames(180);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TextOf(t.get()), "00:00");
}

TEST_F(NumberTextsTest, TimerCountdownShowsEachSecondAndCompletesOneSecondAfterZero) {
    eng::Ref<TimerText> t;
    Start([&](eng::Node* c) {
        t = LabelNode(c, "Timer")->addComponent<TimerText>();
        t->countUp = false;
        t->timeValue = 3;
    });
    int frame = 0, completedAt = -1;
    std::vector<std::pair<int, std::string>> shown; // frame after Run, text
    // Captures the loop's frame counter by reference, so the completion is stamped with the frame
    // being stepped.
    t->onCountDownComplete = [&] { completedAt = frame; };
    t->Run();
    shown.push_back({0, TextOf(t.get())});
    for (frame = 1; frame <= 300; ++frame) {
        runner.step();
        // Only changes are recorded, each with its frame, so the list holds one entry per text
        // shown.
        if (TextOf(t.get()) != shown.back().second) shown.push_back({frame, TextOf(t.get())});
    }
    // The loop below reads four entries, so a different count has to end the test here.
    ASSERT_EQ(shown.size(), 4u);
    const char* texts[] = {"00:03", "00:02", "00:01", "00:00"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].second, texts[i]);
        EXPECT_EQ(shown[i].first, 60 * i);
    }
    // Zero appears at frame 180 and gets its own full second, so the completion follows at 240.
    EXPECT_EQ(completedAt, 240); // 4 s after Run
    EXPECT_FALSE(t->IsRunning());
}

TEST_F(NumberTextsTest, TimerStopAndRunKeepOneCountingRoutine) {
    eng::Ref<TimerText> t;
    Start([&](eng::Node* c) {
        t = LabelNode(c, "Timer")->addComponent<TimerText>();
        t->runOnStart = true;
    });
    EXPECT_TRUE(t->IsRunning());
    runner.runFrames(30);
    // Stopped and restarted halfway through a second. The first count still comes 60 frames after
    // the start, and the next 60 frames add exactly one, where a second routine would add more.
    t->Stop();
    t->Run(); // the waiting step carries on; no second routine
    t->Run();
    runner.runFrames(30);
    EXPECT_EQ(t->timeValue, 1);
    runner.runFrames(60);
    EXPECT_EQ(t->timeValue, 2);
    EXPECT_EQ(TextOf(t.get()), "00:02");

    t->Stop(); // the step in progress still counts, without showing it
    runner.runFrames(60);
    EXPECT_EQ(t->timeValue, 3);
    EXPECT_EQ(TextOf(t.get()), "00:02");
    runner.runFrames(120);
    EXPECT_EQ(t->timeValue, 3);

    // A deactivation ends the routine; Run starts counting again afterwards.
    t->Run();
    t->node().setActive(false);
    t->node().setActive(true);
    // Needed because activating the node again does not resume the count by itself. One second
    // later the value goes from 3 to 4, a single step.
    t->Run();
    runner.runFrames(60);
    EXPECT_EQ(t->timeValue, 4);
}

TEST_F(NumberTextsTest, ClockTextCountsDownToTheActionAndShowsTheClosingText) {
    eng::Ref<ClockText> fresh, stored, waitFirst;
    Start([&](eng::Node* c) {
        auto make = [&](const char* name, const char* action, bool first) {
            auto* k = LabelNode(c, name)->addComponent<ClockText>();
            // Action times are looked up by this name, so each clock gets its own and storing
            // "gift" leaves the other two untouched.
            k->action = action;
            k->duration = 3;
            k->availableFirstTime = first;
            k->contentWhenComplete = "Ready";
            return k;
        };
        fresh = make("Fresh", "never", true);
        stored = make("Stored", "gift", true);
        waitFirst = make("WaitFirst", "later", false);
    });
    int freshDone = 0, storedDone = 0;
    fresh->onClockComplete = [&] { ++freshDone; };
    stored->onClockComplete = [&] { ++storedDone; };

    // No time is stored for this action and availableFirstTime is set, so the clock completes at
    // once without counting.
    fresh->ShowClockText();
    EXPECT_EQ(TextOf(fresh.get()), "Ready");
    EXPECT_EQ(freshDone, 1);

    // Stored before the first look; otherwise this clock would show "Ready" at once, as the fresh
    // one does.
    CUtils::SetActionTime("gift");
    stored->ShowClockText();
    EXPECT_EQ(TextOf(stored.get()), "00:00:03");
    runner.runFrames(30);
    stored->ShowClockText(); // restarts instead of running a second countdown
    EXPECT_TRUE(eng::log::capturedContains("[ClockText] countdown of gift restarted"));
    EXPECT_EQ(TextOf(stored.get()), "00:00:03");
    runner.runFrames(60);
    EXPECT_EQ(TextOf(stored.get()), "00:00:02");
    // The label said 2, but 1.5 s of frames plus the jump of 1 s have gone by since the action, so
    // 1 is left of the 3.
    runner.jumpClock(1); // the clock moved on: a refresh reads the stored time again
    stored->UpdateTimeClockText();
    EXPECT_EQ(stored->RemainingTime(), 1);
    runner.runFrames(120);
    EXPECT_EQ(TextOf(stored.get()), "Ready");
    // A single completion shows that the countdown replaced by the restart did not finish as well.
    EXPECT_EQ(storedDone, 1);

    // Not available the first time: the waiting period starts with the first look.
    waitFirst->ShowClockText();
    EXPECT_EQ(TextOf(waitFirst.get()), "00:00:03");
    EXPECT_GT(CUtils::GetActionTime("later"), 0);
}

TEST_F(NumberTextsTest, ToastsQueueAndEachWaitsForTheOneBeforeToHide) {
    eng::Ref<Toast> toast;
    eng::Ref<eng::Node> bubble, message;
    Start([&](eng::Node* c) {
        eng::Node* panel = eng::Node::createUI("Toast", c);
        panel->setActive(false); // wired before its creation step runs
        toast = panel->addComponent<Toast>();
        bubble = UiBuild::Panel(panel, "Bubble", {0, 0}, {100, 90}, Theme::kPanel);
        message = LabelNode(bubble.get(), "Message");
        message->getComponent<eng::ui::Text>()->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        toast->backgroundTransform = bubble;
        toast->messageTransform = message;
        panel->setActive(true);
    });
    EXPECT_EQ(Toast::instance.get(), toast.get());
    EXPECT_FALSE(bubble->activeSelf());

    // The first message goes on screen at once, so only the second is left in the queue.
    toast->ShowMessage("first", 2);
    toast->ShowMessage("second message", 1);
    EXPECT_TRUE(toast->isShowing);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(message->getComponent<eng::ui::Text>()->text(), "first");
    EXPECT_EQ(toast->queue.size(), 1u);
    runner.step(); // the bubble fits the text a frame later
    const float firstWidth = message->getComponent<eng::ui::Text>()->preferredWidth() + Toast::kBubblePadding;
    EXPECT_FLOAT_EQ(bubble->rectWidth(), firstWidth);

    // On screen for 2 s, then 1 s hiding, then the next.
    runner.runFrames(178);
    EXPECT_EQ(message->getComponent<eng::ui::Text>()->text(), "first");
    EXPECT_TRUE(bubble->activeSelf());
    runner.runFrames(2);
    EXPECT_TRUE(bubble->activeSelf()); // hiding
    runner.runFrames(60);
    // 241 frames have run since the first message, more than its 2 s on screen and 1 s of hiding,
    // which take 180.
    EXPECT_EQ(message->getComponent<eng::ui::Text>()->text(), "second message");
    runner.step();
    EXPECT_GT(bubble->rectWidth(), firstWidth);
    // The second message needs 1 s on screen and 1 s of hiding, 120 frames in all, so by now the
    // toast is idle and the queue empty.
    runner.runFrames(125);
    EXPECT_FALSE(toast->isShowing);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_TRUE(toast->queue.empty());
}

} // namespace
