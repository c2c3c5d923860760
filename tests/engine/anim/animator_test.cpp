/*
 * Steps Animator and ClipPlayer through single frames and checks state, parameters, clip time and
 * log after each move. Every test builds its nodes in the function given to begin(), which fills
 * the captured pointers before the first step. The helpers make a small dialog machine and clips
 * that scale a node, so a clip's progress can be read from the node itself. Probe callbacks show
 * the order of things within one frame. Frames last 1/60 s, which is how clip lengths turn into
 * the frame counts expected here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/properties.h"
#include "engine/util/log.h"

using namespace eng;
using animtest::Probe;

namespace {

// A dialog-like machine: Idle → Show on "show", Show → Hidden on "hide", Hidden → Idle at its end.
ControllerPtr dialogController(ClipPtr show, ClipPtr hide) {
    // Either clip may be null for tests that look just at the states. "isPressed" starts as true
    // so that a reset parameter can be told from one that merely fell to false.
    auto c = std::make_shared<AnimatorController>();
    c->state("Idle").state("Show", show).state("Hidden", hide);
    c->defaultState = "Idle";
    c->trigger("show").trigger("hide").boolean("isPressed", true);
    c->transition("Idle", "Show").when("show");
    c->transition("Show", "Hidden").when("hide");
    // Has no condition: reaching the end of the clip, normalized time 1, is enough to return to
    // Idle.
    c->transition("Hidden", "Idle").exitTime(1);
    return c;
}

// Moves scale.x in a straight line from one value to the other, so the node's scale tells how far
// the clip has come.
ClipPtr scaleClip(std::string name, float length, float from, float to) {
    AnimationClip c(std::move(name), length);
    c.curve("", anim::kTransform, "scale.x", Curve::linear(0, from, length, to));
    return makeClip(std::move(c));
}

// Offers two methods by name for clip events to call. Each entry holds the frame number, so a test
// can check when a call came as well as how often.
struct Dialog : Component {
    ENG_COMPONENT(Dialog, "Test.Dialog")
public:
    std::vector<std::string> calls;
    void onCreate() override {
        registerCall("Begin", [this] { calls.push_back("Begin@" + std::to_string(Time::frameCount())); });
        registerCall("Die", [this] { calls.push_back("Die@" + std::to_string(Time::frameCount())); });
    }
};

// The runner is made in begin(), not in the constructor, so step(), frame() and engine() may be
// used only after it.
class AnimatorTest : public ::testing::Test, public animtest::Fixture {};

} // namespace

TEST_F(AnimatorTest, ResetsSynchronouslyOnActivationAndDeactivation) {
    Node* n = nullptr;
    Animator* a = nullptr;
    std::vector<std::string> seenOnEnable;
    // The probe's callback is assigned after addComponent() and still catches the first
    // activation, because the nodes are enabled after this function returns.
    begin([&] {
        n = Node::createUI("dialog");
        a = n->addComponent<Animator>();
        a->setController(dialogController(scaleClip("show", 0.2f, 0, 1), scaleClip("hide", 0.2f, 1, 0)));
        // Added after the animator: sees the state the animator has at the instant of activation.
        n->addComponent<Probe>()->enable = [&] { seenOnEnable.push_back(a->currentStateName()); };
    });
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->setTrigger("show");
    // Set against its default of true, so that the reset below has something to undo.
    a->setBool("isPressed", false);
    step();
    EXPECT_EQ(a->currentStateName(), "Show");

    // Deactivation resets at once, parameters included.
    n->setActive(false);
    // No frame runs between the deactivation and these checks. A reset put off to the next
    // animation phase would fail here.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->getBool("isPressed"));
    EXPECT_EQ(a->currentNormalizedTime(), 0);

    // A re-shown dialog is in Idle at the instant it is activated, even after being left in Show.
    n->setActive(true);
    a->setTrigger("show");
    step();
    ASSERT_EQ(a->currentStateName(), "Show");
    n->setActive(false);
    n->setActive(true);
    // One entry for the scene's start and one for each of the two re-activations. The last
    // followed directly on a deactivation in Show.
    EXPECT_EQ(seenOnEnable, (std::vector<std::string>{"Idle", "Idle", "Idle"}));

    // Disabling the component alone does the same.
    a->setTrigger("show");
    step();
    // Here the node stays active, so the reset has to come from the component's own disabling.
    a->setEnabled(false);
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->setEnabled(true);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->getBool("show")); // the trigger is gone too
}

TEST_F(AnimatorTest, TriggerSetInAFrameActsInThatFramesAnimationPhase) {
    Animator* a = nullptr;
    Probe* p = nullptr;
    std::vector<std::string> log;
    begin([&] {
        Node* n = Node::create("fader");
        a = n->addComponent<Animator>();
        a->setController(dialogController(nullptr, nullptr));
        p = n->addComponent<Probe>();
    });
    // An empty frame first, with no probe callbacks set, so the logged frames are not the scene's
    // first.
    step();
    // The trigger is set before the state is logged, and the entry still reads Idle: setTrigger()
    // only marks the request, and the animation phase between update and late update acts on it.
    p->update = [&] {
        if (log.empty()) a->setTrigger("show");
        log.push_back("update:" + a->currentStateName());
    };
    p->late = [&] { log.push_back("late:" + a->currentStateName()); };
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"update:Idle", "late:Show"}));

    // Set after the animation phase: acts in the next frame's.
    log.clear();
    // With the update callback gone, each frame adds just its late entry.
    p->update = nullptr;
    bool set = false;
    // Logs first and sets the trigger afterwards, so the first entry is still Show and Hidden
    // appears a frame later. The flag keeps the second call from setting "hide" again.
    p->late = [&] {
        log.push_back("late:" + a->currentStateName());
        if (!set) a->setTrigger("hide");
        set = true;
    };
    step();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"late:Show", "late:Hidden"}));
}

TEST_F(AnimatorTest, OneTransitionPerFrameConsumesOnlyItsTrigger) {
    Animator* a = nullptr;
    begin([&] {
        a = Node::create("n")->addComponent<Animator>();
        auto c = std::make_shared<AnimatorController>();
        // No defaultState is given, so the machine starts in the first state added, A.
        c->state("A").state("B").state("C").state("Any");
        c->trigger("go").trigger("other").trigger("jump").integer("level");
        c->transition("A", "B").when("go");
        // Shares its trigger with A → B on purpose: if a trigger outlived the transition that used
        // it, the machine would run on to C.
        c->transition("B", "C").when("go");
        c->anyTransition("Any").when("jump").when("level", AnimatorCondition::Mode::Greater, 2);
        a->setController(c);
    });
    a->setTrigger("go");
    a->setTrigger("other");
    step();
    EXPECT_EQ(a->currentStateName(), "B"); // not on to C in the same frame
    EXPECT_FALSE(a->getBool("go"));
    EXPECT_TRUE(a->getBool("other"));      // unused triggers stay set
    step();
    // "go" was used up by the first transition, so a further frame changes nothing.
    EXPECT_EQ(a->currentStateName(), "B");

    // Any-state: every condition must hold; the current state's own transitions go first.
    a->setTrigger("jump");
    // Greater is strict, so 2 does not pass a limit of 2. "jump" stays set while its transition
    // waits for the level.
    a->setInt("level", 2);
    step();
    EXPECT_EQ(a->currentStateName(), "B");
    a->setInt("level", 3);
    // Now both ways out of B are ready. B → C is taken first and uses only "go", so "jump" is left
    // for the next frame, which leads from C to Any.
    a->setTrigger("go");
    step();
    EXPECT_EQ(a->currentStateName(), "C");
    step();
    EXPECT_EQ(a->currentStateName(), "Any");
}

TEST_F(AnimatorTest, ExitTimeTransitionFiresInTheFirstFrameAfterTheClipEnds) {
    Animator* a = nullptr;
    Node* n = nullptr;
    begin([&] {
        n = Node::create("n");
        a = n->addComponent<Animator>();
        a->setController(dialogController(nullptr, scaleClip("hide", 0.25f, 1, 0)));
    });
    a->play("Hidden");
    EXPECT_EQ(a->currentStateName(), "Hidden"); // at once
    struct Sample {
        std::string state;
        float normalized, scale;
    };
    std::vector<Sample> s;
    // Samples up to and including the first frame outside Hidden. The limit of 30 keeps a missing
    // exit from looping for ever.
    for (int i = 0; i < 30 && (s.empty() || s.back().state == "Hidden"); ++i) {
        step();
        s.push_back({a->currentStateName(), a->currentNormalizedTime(), n->localScale().x});
    }
    // The checks below reach back three samples, so fewer must end the test here.
    ASSERT_GE(s.size(), 3u);
    ASSERT_EQ(s.back().state, "Idle");
    // Sample 15 is at 15/60 s, exactly the clip's 0.25 s or normalized 1, and is still Hidden.
    // Sample 14 is at about 0.93, and sample 16 is the first in Idle.
    const Sample& lastHidden = s[s.size() - 2];
    const Sample& beforeThat = s[s.size() - 3];
    EXPECT_GE(lastHidden.normalized, 1);
    EXPECT_LT(beforeThat.normalized, 1);
    EXPECT_EQ(lastHidden.scale, 0); // the clamped clip showed its last frame
    EXPECT_EQ(s.size(), 16u);       // 0.25 s is 15 frames at 60 fps, then the frame that leaves

    // Exit time together with a condition: both are needed.
    auto c = std::make_shared<AnimatorController>();
    // The state loops, and its normalized time keeps counting past 1, so an exit time of 2 means
    // two cycles of 0.1 s, or 12 frames.
    c->state("Loop", scaleClip("spin", 0.1f, 0, 1), 1, true).state("Done");
    c->boolean("finish");
    c->transition("Loop", "Done").when("finish").exitTime(2);
    a->setController(c);
    // 20 frames are more than three cycles, so the exit time has passed and only the condition
    // holds the state back. Once "finish" is true, the next frame leaves.
    step(20);
    EXPECT_EQ(a->currentStateName(), "Loop");
    a->setBool("finish", true);
    step();
    EXPECT_EQ(a->currentStateName(), "Done");
}

TEST_F(AnimatorTest, ClipEventsCallNamedMethodsOnTheNode) {
    Node* n = nullptr;
    Animator* a = nullptr;
    Dialog* d = nullptr;
    begin([&] {
        n = Node::create("rating");
        d = n->addComponent<Dialog>();
        a = n->addComponent<Animator>();
        AnimationClip hide("hide", 0.1f);
        // One event at the very start and one at the very end, the two places where an event is
        // easily missed or fired twice.
        hide.event(0, "Begin").event(0.1f, "Die");
        AnimationClip pulse("pulse", 0.05f, true);
        pulse.event(0.025f, "Begin");
        auto c = std::make_shared<AnimatorController>();
        c->state("Idle").state("Hide", makeClip(hide)).state("Pulse", makeClip(pulse));
        c->trigger("Hide");
        c->anyTransition("Hide").when("Hide");
        a->setController(c);
    });
    step();
    a->setTrigger("Hide");
    // The trigger is set between frames, so the state starts in the next one.
    const int64_t triggered = frame() + 1;
    step(20);
    // Begin at the state's start; Die once, in the frame whose time first reaches 0.1 s.
    ASSERT_EQ(d->calls.size(), 2u);
    EXPECT_EQ(d->calls[0], "Begin@" + std::to_string(triggered));
    // 0.1 s is six frames. The frame that enters the state counts as the first, so the sixth is
    // five later.
    EXPECT_EQ(d->calls[1], "Die@" + std::to_string(triggered + 5));

    // A looping clip fires its events once per cycle.
    d->calls.clear();
    a->play("Pulse");
    step(30); // 0.5 s = 10 cycles of 0.05 s
    EXPECT_EQ(d->calls.size(), 10u);

    // An event that destroys its own node is safe and ends the clip's calls. Counted outside the
    // component, which is freed by then.
    int begins = 0, dies = 0;
    // The raw pointers n, a and d dangle once the event has destroyed the node; the Ref can still
    // be asked.
    Ref<Node> ref(n);
    d->registerCall("Begin", [&] {
        ++begins;
        destroy(n);
    });
    d->registerCall("Die", [&] { ++dies; });
    a->play("Hide");
    // Ten frames go well past the six that "Die" would need, so a zero count means the call was
    // dropped and not just late.
    step(10);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(dies, 0);
    EXPECT_FALSE(ref.alive());
}

TEST_F(AnimatorTest, PlayClipsAndUnknownNames) {
    Animator* a = nullptr;
    begin([&] {
        a = Node::create("box")->addComponent<Animator>();
        a->setController(dialogController(scaleClip("show", 0.5f, 0, 1), scaleClip("hide", 0.25f, 1, 0)));
    });
    // Clears older messages, so that the name found below was logged by this very call.
    log::clearCaptured();
    a->play("GB_IdleShake");
    // An unknown state name is logged and otherwise ignored: the machine stays where it was.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(log::capturedContains("GB_IdleShake"));
    // Starts halfway through the clip, at once and without a frame. It is a jump, so no transition
    // is reported.
    a->play("Show", 0, 0.5f);
    EXPECT_EQ(a->currentStateName(), "Show");
    EXPECT_FLOAT_EQ(a->currentNormalizedTime(), 0.5f);
    EXPECT_FALSE(a->isInTransition());
    auto clips = a->clips();
    // Idle has no clip, so the list holds two, in the order of the states: "show", then "hide".
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1].name, "hide");
    EXPECT_FLOAT_EQ(clips[1].length, 0.25f);
    EXPECT_EQ(a->findClip("hide")->length, 0.25f);
    EXPECT_EQ(a->findClip("nope"), nullptr);
}

TEST_F(AnimatorTest, JsonControllerMatchesTheBuiltOne) {
    Animator* a = nullptr;
    begin([&] { a = Node::create("fader")->addComponent<Animator>(); });
    auto out = makeClip(AnimationClip("fade_out_clip", 0.2f));
    // "*" as the source makes an any-state transition. A state names its clip, which is looked up
    // among the clips passed as the second argument.
    auto c = AnimatorController::fromJson(nlohmann::ordered_json::parse(R"({
        "default": "ScreenFader_In",
        "params": [{"name": "fade_out", "type": "trigger"}, {"name": "fade_in", "type": "trigger"}],
        "states": [{"name": "ScreenFader_In"}, {"name": "ScreenFader_Out", "clip": "fade_out_clip"}],
        "transitions": [{"from": "*", "to": "ScreenFader_Out", "conditions": [{"param": "fade_out"}]},
                        {"from": "ScreenFader_Out", "to": "ScreenFader_In", "conditions": [{"param": "fade_in"}]}]})"),
                                          {out});
    ASSERT_TRUE(c);
    a->setController(c);
    EXPECT_EQ(a->currentStateName(), "ScreenFader_In");
    a->setTrigger("fade_out");
    step();
    EXPECT_EQ(a->currentStateName(), "ScreenFader_Out");
    EXPECT_EQ(a->clips().at(0).name, "fade_out_clip");
    a->setTrigger("fade_out"); // any-state to itself is off by default
    step();
    EXPECT_EQ(a->currentStateName(), "ScreenFader_Out");
    // This transition belongs to ScreenFader_Out itself, so the blocked any-state one does not
    // stand in its way.
    a->setTrigger("fade_in");
    step();
    EXPECT_EQ(a->currentStateName(), "ScreenFader_In");
    // The top level must be an object. An array gives a null controller, which callers have to
    // check for.
    EXPECT_FALSE(AnimatorController::fromJson(nlohmann::ordered_json::parse("[]"), {}));
}

TEST_F(AnimatorTest, ClipPlayerPlaysOneClipAndRecordsHistory) {
    Node* tile = nullptr;
    ClipPlayer* p = nullptr;
    begin([&] {
        tile = Node::create("tile");
        p = tile->addComponent<ClipPlayer>();
        p->addClip(scaleClip("FadeIn", 0.1f, 0, 1));
        p->addClip(scaleClip("FadeOut", 0.1f, 1, 0));
        // Set inside the build function, and so in time for the enable that starts it.
        p->defaultClip = "FadeIn";
    });
    // The default clip started on enable.
    EXPECT_TRUE(p->isPlaying("FadeIn"));
    EXPECT_TRUE(p->has("FadeOut"));
    EXPECT_FALSE(p->has("nextQuiz"));
    // Three frames are half of FadeIn's 0.1 s, so the next play() cuts into a running clip and
    // must replace it.
    step(3);
    EXPECT_TRUE(p->play("FadeOut"));
    EXPECT_FALSE(p->isPlaying("FadeIn"));
    const int64_t started = frame();
    // Six frames are the whole 0.1 s of FadeOut. The clip then counts as ended, yet the node keeps
    // the last value, scale 0.
    step(6);
    EXPECT_FALSE(p->isPlaying()); // a clamped clip ends after its last frame
    EXPECT_EQ(tile->localScale().x, 0);
    log::clearCaptured();
    // An unknown clip returns false and is logged. It leaves no history entry either, as the last
    // one below is still FadeOut.
    EXPECT_FALSE(p->play("Hint_Button_Shake"));
    EXPECT_TRUE(log::capturedContains("Hint_Button_Shake"));

    const auto& h = anim::history();
    // The history is not tied to this player, so the test asks for at least two entries and reads
    // them from the end.
    ASSERT_GE(h.size(), 2u);
    const auto& last = h.back();
    EXPECT_EQ(last.kind, anim::HistoryEntry::Kind::Clip);
    EXPECT_EQ(last.name, "FadeOut");
    EXPECT_EQ(last.nodeName, "tile");
    EXPECT_EQ(last.frame, started);
    EXPECT_EQ(h[h.size() - 2].name, "FadeIn");

    // Deactivation stops it; activation plays the default again.
    tile->setActive(false);
    EXPECT_FALSE(p->isPlaying());
    tile->setActive(true);
    EXPECT_TRUE(p->isPlaying("FadeIn"));
}
