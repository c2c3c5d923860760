#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"

using namespace eng;
using animtest::Probe;

namespace {

struct Shape : Component {
    ENG_COMPONENT(Shape, "Test.Shape")
public:
    std::vector<int64_t> completions;
    void onCreate() override {
        registerCall("CompleteMoveToBoard", [this] { completions.push_back(Time::frameCount()); });
    }
};

class TweenTest : public ::testing::Test, public animtest::Fixture {
protected:
    Node* a = nullptr;
    Node* b = nullptr;
    Shape* shape = nullptr;
    Probe* probe = nullptr;
    void SetUp() override {
        begin([this] {
            a = Node::create("a");
            shape = a->addComponent<Shape>();
            probe = a->addComponent<Probe>();
            b = Node::create("b");
        });
        step();
    }
    // Frames until pred holds (the frame count when it first does).
    int framesUntil(const std::function<bool()>& pred, int max = 600) {
        for (int i = 1; i <= max; ++i) {
            step();
            if (pred()) return i;
        }
        return -1;
    }
};

} // namespace

TEST_F(TweenTest, SpeedGivesTheDurationFromTheDistance) {
    // 5 units at 10 per second is 0.5 s: the same 30 frames as a 0.5 s duration.
    bool doneSpeed = false, doneDuration = false;
    Tween::moveTo(a, {5, 0, 0}, Timing::atSpeed(10, Ease::Linear).then([&] { doneSpeed = true; }));
    Tween::moveTo(b, {0, 5, 0}, Timing::over(0.5f, Ease::Linear).then([&] { doneDuration = true; }));
    step(15);
    EXPECT_NEAR(a->position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(b->position().y, 2.5f, 1e-3f);
    int n = framesUntil([&] { return doneSpeed; });
    EXPECT_EQ(n, 15);
    EXPECT_TRUE(doneDuration);
    EXPECT_EQ(a->position(), (Vector3{5, 0, 0}));

    // A scale's distance is the length of the scale difference: (1,1,1) → (4,5,1) is 5 units.
    bool scaled = false;
    Tween::scaleTo(b, {4, 5, 1}, Timing::atSpeed(4).then([&] { scaled = true; }));
    EXPECT_EQ(framesUntil([&] { return scaled; }), 75); // 1.25 s
    EXPECT_EQ(b->localScale(), (Vector3{4, 5, 1}));
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdateNeverInTheStartingCall) {
    int completions = 0;
    Tween::moveTo(a, {3, 0, 0}, Timing::over(0).then([&] { ++completions; }));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(a->position().x, 0); // nothing moves inside the call
    step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a->position().x, 3);

    // A one-waypoint path that restarts itself from its completion: once per frame, no recursion.
    int laps = 0;
    std::function<void()> lap = [&] {
        ++laps;
        if (laps < 100) Tween::movePath(a, {a->position()}, Timing::atSpeed(20).then(lap));
    };
    Tween::movePath(a, {a->position()}, Timing::atSpeed(20).then(lap));
    EXPECT_EQ(laps, 0);
    step();
    EXPECT_EQ(laps, 1);
    step(4);
    EXPECT_EQ(laps, 5);

    // Started during update, it completes in the same frame's tween phase (after the call returned).
    std::vector<std::string> order;
    probe->update = [&] {
        probe->update = nullptr;
        Tween::scaleTo(a, {2, 2, 2}, Timing::over(0).then([&] { order.push_back("complete"); }));
        order.push_back("returned");
    };
    probe->late = [&] { order.push_back("late"); };
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"returned", "complete", "late"}));
}

TEST_F(TweenTest, PingPongSwapsDirectionAndAnEndlessOneNeverCompletes) {
    std::vector<float> values;
    bool completed = false;
    // The hint pulse: 0.2 ↔ 0.65 over 0.6 s, forever.
    Tween::value(0.2f, 0.65f, Timing::over(0.6f, Ease::Linear).pingPong().then([&] { completed = true; }),
                 [&](float v) { values.push_back(v); });
    step(72); // 1.2 s: one full cycle
    ASSERT_EQ(values.size(), 72u);
    EXPECT_NEAR(values[17], 0.425f, 1e-3f); // 0.3 s
    EXPECT_NEAR(values[35], 0.65f, 1e-3f);  // 0.6 s
    EXPECT_NEAR(values[53], 0.425f, 1e-3f); // 0.9 s, on the way back
    EXPECT_LT(values[40], values[39]);
    EXPECT_NEAR(values[71], 0.2f, 1e-3f);
    step(600);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::count(), 1u);

    // A counted ping-pong ends where it started, then completes.
    float last = -1;
    bool done = false;
    Tween::value(0, 1, Timing::over(0.1f).pingPong(2).then([&] { done = true; }), [&](float v) { last = v; });
    step(23);
    EXPECT_FALSE(done);
    step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(last, 0);

    // Restart loops jump back to the start.
    std::vector<float> r;
    Tween::value(0, 1, Timing::over(0.1f, Ease::Linear).restart(3), [&](float v) { r.push_back(v); });
    step(20);
    ASSERT_EQ(r.size(), 18u); // 0.3 s, the last value exactly 1
    EXPECT_LT(r[5], r[4]); // 0.1 s: back to the start
    EXPECT_EQ(r.back(), 1);
}

TEST_F(TweenTest, SameKindKillsOtherKindsRunAlongside) {
    int first = 0, second = 0, scale = 0;
    Tween::moveTo(a, {10, 0, 0}, Timing::over(0.2f).then([&] { ++first; }));
    Tween::scaleTo(a, {2, 2, 2}, Timing::over(0.2f).then([&] { ++scale; }));
    step(3);
    auto h = Tween::moveTo(a, {0, 10, 0}, Timing::over(0.2f).then([&] { ++second; }));
    EXPECT_TRUE(h.running());
    step(20);
    EXPECT_EQ(first, 0);  // killed silently
    EXPECT_EQ(second, 1);
    EXPECT_EQ(scale, 1);
    EXPECT_NEAR(a->position().y, 10, 1e-4f);
    EXPECT_FALSE(h.running());

    // Direct writes do not stop a tween; Tween::kill does, by kind.
    Tween::moveTo(a, {0, 0, 0}, Timing::over(0.5f));
    Tween::rotateTo(a, 90, Timing::over(0.5f));
    step(2);
    a->setPosition({7, 7, 7});
    EXPECT_TRUE(Tween::isTweening(a, TweenKind::Move));
    Tween::kill(a, TweenKind::Move);
    EXPECT_FALSE(Tween::isTweening(a, TweenKind::Move));
    EXPECT_TRUE(Tween::isTweening(a, TweenKind::Rotate));
    step(40);
    EXPECT_EQ(a->position(), (Vector3{7, 7, 7}));
    EXPECT_NEAR(a->localEulerAngles().z, 90, 1e-3f);
}

TEST_F(TweenTest, NamedCompletionsAndDestroyedTargets) {
    // By name on the tweened node, or on a receiver.
    Tween::moveTo(a, {1, 0, 0}, Timing::over(0.05f).thenCall("CompleteMoveToBoard"));
    Tween::moveTo(b, {1, 0, 0}, Timing::over(0.05f).thenCall("CompleteMoveToBoard", a));
    step(4);
    EXPECT_EQ(shape->completions.size(), 2u);

    // Destroy stops the node's tweens at once: no completion, even in the same frame.
    int done = 0;
    Tween::moveTo(a, {9, 0, 0}, Timing::over(0).then([&] { ++done; }));
    Tween::value(0, 1, Timing::over(0).then([&] { ++done; }), [](float) {}, a);
    destroy(a);
    step(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tween::count(), 0u);

    // A receiver that has gone takes its call with it.
    int calls = 0;
    Node* c = Node::create("c");
    c->addComponent<Shape>();
    Tween::scaleTo(b, {2, 2, 2}, Timing::over(0.05f).thenCall("CompleteMoveToBoard", c).then([&] { ++calls; }));
    destroy(c);
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayUnscaledTimeAndColour) {
    engine().timeScale = 0;
    float v = 0;
    Tween::value(0, 1, Timing::over(0.1f, Ease::Linear).unscaled(), [&](float x) { v = x; });
    bool scaledRan = false;
    Tween::value(0, 1, Timing::over(0.1f), [&](float) { scaledRan = true; });
    step(6);
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(scaledRan); // updated at progress 0, frozen there
    engine().timeScale = 1;

    // The delay holds the start; start values are taken when it ends.
    Tween::moveTo(b, {0, 6, 0}, Timing::over(0.1f, Ease::Linear).after(0.1f));
    step(3);
    b->setPosition({0, 3, 0});
    step(3);
    EXPECT_NEAR(b->position().y, 3, 1e-3f);
    step(3);
    EXPECT_NEAR(b->position().y, 4.5f, 0.1f);

    // Colour goes through the graphic's colour, never its tint.
    auto* g = b->addComponent<ui::Graphic>();
    g->setColor({1, 1, 1, 1});
    Tween::colorTo(g, {1, 1, 1, 0}, Timing::over(0.1f, Ease::Linear));
    step(3);
    EXPECT_NEAR(g->color().a, 0.5f, 1e-3f);
    step(3);
    EXPECT_EQ(g->color().a, 0);
    EXPECT_EQ(g->tint(), Color::white());
}

TEST_F(TweenTest, DestroyEndsTweensAtOnceForEveryQuery) {
    TweenHandle move = Tween::moveTo(a, {5, 0, 0}, Timing::over(1));
    TweenHandle owned = Tween::value(0, 1, Timing::over(1), [](float) {}, a);
    auto* g = b->addComponent<ui::Graphic>();
    TweenHandle fade = Tween::colorTo(g, {1, 1, 1, 0}, Timing::over(1));
    TweenHandle spin = Tween::rotateTo(b, 90, Timing::over(1));
    step();
    ASSERT_TRUE(move.running() && owned.running() && fade.running() && spin.running());

    // A destroyed node, or a destroyed tweened component, ends its tweens before any update.
    destroy(a);
    destroy(g);
    EXPECT_FALSE(Tween::isTweening(a));
    EXPECT_FALSE(move.running());
    EXPECT_FALSE(owned.running());
    EXPECT_FALSE(fade.running());
    EXPECT_FALSE(Tween::isTweening(b, TweenKind::Colour));
    // The node's other tweens go on.
    EXPECT_TRUE(spin.running());
    EXPECT_TRUE(Tween::isTweening(b));
    EXPECT_EQ(Tween::count(), 1u);
}
