/*
 * Drives UIAnimation tweens through real engine frames and compares the values they write to the
 * node with hand-computed ones. Tweens come either from the static factories, which reuse a live
 * tween of the same property and remove it after its run, or from addComponent, which leaves the
 * tween in place. A test configures the tween, calls Play, steps the runner and reads the panel
 * back. Most expectations follow from 0.5 s being 30 frames, so each frame of a linear run covers
 * 1/30 of the range.
 */
#include "framework/ui_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"

namespace {

using Type = UIAnimation::Type;
using Style = UIAnimation::Style;
using Loop = UIAnimation::LoopType;

// Progress adds up from float frame times, so values reached in the middle of a run are compared
// with this tolerance.
constexpr float kEps = 1e-3f;

// 60 frames a second: a run of 0.5 s takes 30 frames.
class UIAnimationTest : public ::testing::Test {
protected:
    // The panel starts at position (5, 7), values that later tests read back to show that a tween
    // has not written yet. The node "plain" has neither an element rectangle nor a graphic, which
    // the failure test depends on.
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {
            eng::Node* panel = eng::Node::createUI("panel");
            panel->setAnchoredPosition({5, 7});
            panel->setSizeDelta({200, 300});
            panel->addComponent<eng::ui::Image>();
            eng::Node::create("plain");
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        panel = eng::findByName("panel");
        plain = eng::findByName("plain");
        ASSERT_NE(panel, nullptr);
        image = panel->getComponent<eng::ui::Image>();
    }

    // The value a tween of that type writes, read back from the object.
    float read(Type t) const {
        // Alpha needs a CanvasGroup on the panel at the time of reading, even after the tween has
        // gone. Colour is sampled from red alone, the one channel that makeFromTo varies.
        switch (t) {
        case Type::PositionX: return panel->anchoredPosition().x;
        case Type::PositionY: return panel->anchoredPosition().y;
        case Type::ScaleX: return panel->localScale().x;
        case Type::ScaleY: return panel->localScale().y;
        case Type::RotationZ: return panel->localEulerAngles().z;
        case Type::Width: return panel->sizeDelta().x;
        case Type::Height: return panel->sizeDelta().y;
        case Type::Alpha: return panel->getComponent<eng::ui::CanvasGroup>()->alpha;
        case Type::Color: return image->color().r;
        }
        return 0;
    }

    // Counts every tween component on the panel, including stopped ones and ones never played.
    size_t tweenCount() const { return panel->getComponents<UIAnimation>().size(); }

    eng::test::Runner runner;
    eng::Node* panel = nullptr;
    eng::Node* plain = nullptr;
    eng::ui::Image* image = nullptr;
};

// Picks the factory with explicit start and end values, so useCurrentFrom stays false. Colour is
// applied to a Graphic found on n, with from and to going into red while the other channels stay
// fixed. A type outside the cases gives null.
UIAnimation* makeFromTo(Type t, eng::Node* n, float from, float to, float d) {
    switch (t) {
    case Type::PositionX: return UIAnimation::PositionX(n, from, to, d);
    case Type::PositionY: return UIAnimation::PositionY(n, from, to, d);
    case Type::ScaleX: return UIAnimation::ScaleX(n, from, to, d);
    case Type::ScaleY: return UIAnimation::ScaleY(n, from, to, d);
    case Type::RotationZ: return UIAnimation::RotationZ(n, from, to, d);
    case Type::Width: return UIAnimation::Width(n, from, to, d);
    case Type::Height: return UIAnimation::Height(n, from, to, d);
    case Type::Alpha: return UIAnimation::Alpha(n, from, to, d);
    case Type::Color: {
        auto* g = n->getComponent<eng::ui::Graphic>();
        return UIAnimation::Color(g, eng::Color{from, 0, 0, 1}, eng::Color{to, 0, 0, 1}, d);
    }
    }
    return nullptr;
}

TEST_F(UIAnimationTest, EveryPropertyMovesLinearlyFrameByFrameAndTheTweenRemovesItself) {
    const Type types[] = {Type::PositionX, Type::PositionY, Type::ScaleX, Type::ScaleY, Type::RotationZ,
                          Type::Width,     Type::Height,    Type::Alpha,  Type::Color};
    for (Type t : types) {
        SCOPED_TRACE(UIAnimation::TypeName(t));
        // Colour channels live in 0..1; the others take a range that shows the steps clearly.
        const float from = t == Type::Color ? 0.0f : 30.0f, to = t == Type::Color ? 0.6f : 60.0f;
        const eng::Vector2 posBefore = panel->anchoredPosition(), sizeBefore = panel->sizeDelta();
        const eng::Vector3 scaleBefore = panel->localScale();

        // A group of the object's own, so the value can be read after the tween is gone.
        eng::ui::CanvasGroup* group = t == Type::Alpha ? panel->addComponent<eng::ui::CanvasGroup>() : nullptr;
        std::vector<eng::Node*> finished;
        UIAnimation* a = makeFromTo(t, panel, from, to, 0.5f);
        // The tween destroys itself at the end of its run, so a must not be dereferenced after the
        // loop below; the Ref can still tell whether it is alive.
        eng::Ref<UIAnimation> ref(a);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->type, t);
        EXPECT_TRUE(a->destroyOnFinish);
        EXPECT_FALSE(a->useCurrentFrom);
        a->OnAnimationFinished.add([&](eng::Node* n) { finished.push_back(n); });
        a->Play();
        EXPECT_TRUE(a->IsPlaying());

        // The frame counts are increments, giving totals of 1, 15 and 30. A run from 30 to 60 must
        // therefore read 31, 45 and 60, and the colour run 0.02, 0.3 and 0.6.
        const struct { int frames; float fraction; } marks[] = {{1, 1 / 30.f}, {14, 15 / 30.f}, {15, 30 / 30.f}};
        for (auto m : marks) {
            runner.runFrames(m.frames);
            EXPECT_NEAR(read(t), from + (to - from) * m.fraction, kEps);
        }
        EXPECT_EQ(finished, std::vector<eng::Node*>{panel});
        EXPECT_FALSE(ref.alive()) << "removed at the end of its last frame";
        EXPECT_EQ(tweenCount(), 0u);

        // Only the animated component changed.
        if (t == Type::PositionX) {
            EXPECT_EQ(panel->anchoredPosition().y, posBefore.y);
        }
        if (t == Type::PositionY) {
            EXPECT_EQ(panel->anchoredPosition().x, posBefore.x);
        }
        if (t == Type::Width) {
            EXPECT_EQ(panel->sizeDelta().y, sizeBefore.y);
        }
        if (t == Type::Height) {
            EXPECT_EQ(panel->sizeDelta().x, sizeBefore.x);
        }
        if (t == Type::ScaleX) {
            EXPECT_EQ(panel->localScale().y, scaleBefore.y);
        }
        if (t == Type::ScaleY) {
            EXPECT_EQ(panel->localScale().x, scaleBefore.x);
        }
        if (t == Type::Color) {
            EXPECT_EQ(image->color().b, 0.0f);
        }

        // One more frame shows that the finish event is not raised a second time.
        runner.step();
        EXPECT_EQ(finished.size(), 1u);
        if (group) {
            EXPECT_EQ(panel->getComponent<eng::ui::CanvasGroup>(), group) << "a group it did not add stays";
            eng::destroy(group);
            runner.step();
        }
    }
}

TEST_F(UIAnimationTest, RotationKeepsTheOtherAnglesAndColourBlendIsClamped) {
    panel->setLocalEulerAngles({10, 20, 0});
    auto* r = UIAnimation::RotationZ(panel, 0, 90, 0.5f);
    r->Play();
    // Half of the 30 frames gives half of 90 degrees, and the x and y angles set beforehand must
    // survive the write.
    runner.runFrames(15);
    EXPECT_NEAR(panel->localEulerAngles().x, 10, kEps);
    EXPECT_NEAR(panel->localEulerAngles().y, 20, kEps);
    EXPECT_NEAR(panel->localEulerAngles().z, 45, kEps);

    // A curve above 1 overshoots plain values but not colours.
    auto* c = UIAnimation::Color(image, eng::Color{0, 0, 0, 1}, eng::Color{1, 1, 1, 1}, 0.5f);
    c->style = Style::Custom;
    // The curve is the straight line from (0, 0) to (1, 2). After 20 of 30 frames it yields about
    // 1.33, which would push each channel past 1, yet the colour must read exactly white.
    c->animationCurve = eng::Curve::linear(0, 0, 1, 2);
    c->Play();
    runner.runFrames(20);
    EXPECT_EQ(image->color(), (eng::Color{1, 1, 1, 1}));

    auto* w = UIAnimation::Width(panel, 100, 200, 0.5f);
    w->style = Style::Custom;
    w->animationCurve = eng::Curve::linear(0, 0, 1, 2);
    w->Play();
    // At the end of the run the curve gives 2, so the width lands at 100 + (200 - 100) * 2 = 300,
    // beyond the nominal end value.
    runner.runFrames(30);
    EXPECT_NEAR(panel->sizeDelta().x, 300, kEps);
}

TEST_F(UIAnimationTest, StylesAtTheHalfwayPointAndTheEnd) {
    struct Case {
        Style style;
        bool withCurve;
        float half;
    } cases[] = {
        {Style::Linear, false, 0.5f},
        {Style::EaseIn, false, 0.125f},
        {Style::EaseOut, false, 0.875f},
        {Style::Custom, true, 0.25f},  // a curve through (0,0) (0.5,0.25) (1,1)
        {Style::Custom, false, 0.5f},  // no curve: linear, with a warning
    };
    for (auto c : cases) {
        // The trace number packs the case into one integer: the style's value times ten, plus 1
        // when a curve is set.
        SCOPED_TRACE(int(c.style) * 10 + c.withCurve);
        // Clearing on each pass keeps a warning from one case from satisfying the log check of
        // another.
        eng::log::clearCaptured();
        auto* a = UIAnimation::PositionX(panel, 0, 100, 0.5f);
        a->style = c.style;
        if (c.withCurve)
            a->animationCurve = eng::Curve::smooth({{0, 0}, {0.5f, 0.25f}, {1, 1}});
        else
            a->animationCurve.reset();
        a->Play();
        runner.runFrames(15);
        // The cubics give 0.5^3 = 0.125 for EaseIn and 1 - 0.5^3 = 0.875 for EaseOut, so x should
        // be 12.5 and 87.5 here.
        EXPECT_NEAR(panel->anchoredPosition().x, 100 * c.half, 0.05f);
        runner.runFrames(15);
        EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 100);
        EXPECT_EQ(eng::log::capturedContains(
                      "[UIAnimation] PositionX animation on panel has the Custom style but no curve; it runs linear"),
                  c.style == Style::Custom && !c.withCurve);
        runner.step();
    }
}

// The eases come from the engine's tweens; they must stay the exact cubics the screens were
// tuned with (t^3 in, 1-(1-t)^3 out), bit for bit.
TEST_F(UIAnimationTest, EaseStylesAreExactlyTheCubics) {
    // This tween is never played: GetLerpT turns a fraction of the run into a blend factor from
    // the current style, so one instance serves all 241 samples. The comparison is exact, so even
    // a change in the order of the float operations could fail it.
    auto* a = UIAnimation::PositionX(panel, 0, 100, 1.0f);
    for (int i = 0; i <= 240; ++i) {
        const float t = float(i) / 240.0f, u = 1.0f - t;
        a->style = Style::EaseIn;
        EXPECT_EQ(a->GetLerpT(t), t * t * t) << t;
        a->style = Style::EaseOut;
        EXPECT_EQ(a->GetLerpT(t), 1.0f - u * u * u) << t;
    }
}

TEST_F(UIAnimationTest, LoopModes) {
    struct Case {
        Loop loop;
        bool useCurrentFrom;
        // Value after 1, 30, 31, 60 and 61 frames of a 0-to-30 run of 0.5 s.
        float at[5];
    } cases[] = {
        {Loop::Repeat, false, {1, 30, 1, 30, 1}},
        {Loop::Repeat, true, {1, 30, 30, 30, 30}}, // every repeat starts from the end value
        {Loop::Reverse, false, {1, 30, 29, 0, 1}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(int(c.loop) * 10 + c.useCurrentFrom);
        // The useCurrentFrom case takes its start from the panel and ignores fromValue, so x must
        // be put back to 0 before every case.
        panel->setAnchoredPosition({0, 0});
        // A hand-placed tween, as a scene would configure it.
        auto* a = panel->addComponent<UIAnimation>();
        a->type = Type::PositionX;
        a->loopType = c.loop;
        a->useCurrentFrom = c.useCurrentFrom;
        a->fromValue = 0;
        a->toValue = 30;
        a->duration = 0.5f;
        int finished = 0;
        a->OnAnimationFinished.add([&](eng::Node*) { ++finished; });
        a->Play();
        // These are the gaps between the marks: 1, 30, 31, 60 and 61 frames in total.
        const int steps[] = {1, 29, 1, 29, 1};
        for (int i = 0; i < 5; ++i) {
            runner.runFrames(steps[i]);
            EXPECT_NEAR(panel->anchoredPosition().x, c.at[i], kEps) << "mark " << i;
        }
        // A looping tween neither ends nor raises the finish event, so it has to be removed
        // explicitly before the next case adds its own.
        runner.runFrames(200);
        EXPECT_TRUE(a->IsPlaying());
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(tweenCount(), 1u);
        a->DestroyAnimation();
        runner.step();
        EXPECT_EQ(tweenCount(), 0u);
    }
}

TEST_F(UIAnimationTest, ZeroDurationAndStartOnFirstFrame) {
    // Without startOnFirstFrame the value waits for the first update, which already advances.
    auto* a = UIAnimation::PositionY(panel, 0, 60, 0.5f);
    a->Play();
    // Play leaves y at the fixture's 7. The first update then writes 60 / 30 = 2, so the start
    // value 0 is never shown.
    EXPECT_EQ(panel->anchoredPosition().y, 7);
    runner.step();
    EXPECT_NEAR(panel->anchoredPosition().y, 2, kEps);
    // This lets the run finish and the tween remove itself, so the next factory call does not pick
    // it up while it is still running.
    runner.runFrames(40);

    a = UIAnimation::PositionY(panel, 0, 60, 0.5f);
    a->startOnFirstFrame = true;
    a->Play();
    EXPECT_EQ(panel->anchoredPosition().y, 0);
    runner.runFrames(40);

    // Duration 0: every value is the end value.
    int finished = 0;
    // In this shorter form the arguments are the end value 4 and the duration 0; the start comes
    // from the current scale. Play writes nothing, and the next frame both sets the end value and
    // finishes.
    a = UIAnimation::ScaleX(panel, 4, 0);
    a->OnAnimationFinished.add([&](eng::Node*) { ++finished; });
    a->Play();
    EXPECT_EQ(panel->localScale().x, 1);
    runner.step();
    EXPECT_EQ(panel->localScale().x, 4);
    EXPECT_EQ(finished, 1);

    runner.step();
    a = UIAnimation::ScaleY(panel, 3, 0);
    // With this flag Play itself writes the first value, which for a zero duration is already the
    // end value, so no frame is needed.
    a->startOnFirstFrame = true;
    a->Play();
    EXPECT_EQ(panel->localScale().y, 3);
}

TEST_F(UIAnimationTest, StartDelayWaitsEveryRunAndStopDoesNotCancelIt) {
    auto* a = UIAnimation::PositionX(panel, 0, 30, 0.5f);
    a->startDelay = 0.2f; // 12 frames
    a->Play();
    a->Stop();
    // After 11 of the 12 waiting frames x is still the fixture's 5. The 12th frame only starts the
    // run, and the one after it makes the first step of 30 / 30 = 1.
    runner.runFrames(11);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(panel->anchoredPosition().x, 5);
    runner.step();
    EXPECT_TRUE(a->IsPlaying()) << "the pending start survives Stop";
    runner.step();
    EXPECT_NEAR(panel->anchoredPosition().x, 1, kEps);
    // Once the run is going, Stop does halt it. The component stays because the run did not
    // finish, so it can be played again below.
    a->Stop();
    runner.runFrames(5);
    EXPECT_NEAR(panel->anchoredPosition().x, 1, kEps) << "stopped where it was";
    EXPECT_EQ(tweenCount(), 1u);

    // A repeat waits again before each run.
    a->loopType = Loop::Repeat;
    a->startDelay = 0.1f; // 6 frames
    a->Play();
    // 6 frames of waiting and 30 of running end the first run. The tween is then in its second
    // wait, where IsPlaying is false, and another 6 frames start the next run.
    runner.runFrames(6 + 30);
    EXPECT_FALSE(a->IsPlaying());
    runner.runFrames(6);
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(UIAnimationTest, FactoriesReuseTheLiveTweenOfTheSameProperty) {
    auto* first = UIAnimation::PositionX(panel, 0, 100, 0.5f);
    first->id = "slide";
    first->style = Style::EaseIn;
    first->Play();
    runner.runFrames(10);
    // A second call reconfigures the same component; Play restarts from zero, keeping its style.
    auto* second = UIAnimation::PositionX(panel, 50, 0.5f);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->useCurrentFrom);
    EXPECT_EQ(second->id, std::optional<std::string>("slide"));
    const float reached = panel->anchoredPosition().x;
    second->Play();
    // Play resets the clock and captures the start value at once, before any frame is stepped.
    EXPECT_EQ(second->elapsedTime, 0);
    EXPECT_EQ(second->fromValue, reached);
    runner.runFrames(15);
    // The kept EaseIn style gives 0.125 halfway through, so x has covered an eighth of the way
    // from the captured start to 50.
    EXPECT_NEAR(panel->anchoredPosition().x, reached + (50 - reached) * 0.125f, 0.05f);

    // Other properties get their own component.
    auto* scale = UIAnimation::ScaleX(panel, 2, 0.5f);
    EXPECT_NE(scale, first);
    EXPECT_EQ(tweenCount(), 2u);

    // A tween marked for removal is never handed out again, but lookups still see it.
    first->DestroyAnimation();
    auto* fresh = UIAnimation::PositionX(panel, 1, 2, 0.5f);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(UIAnimation::GetAnimation(panel, Type::PositionX), first);
    EXPECT_EQ(UIAnimation::GetAnimationsById(panel, "slide").size(), 1u);
    runner.step();
    EXPECT_EQ(UIAnimation::GetAnimation(panel, Type::PositionX), fresh);

    // A "to" form of Height starts from the current height.
    panel->setSizeDelta({200, 300});
    auto* h = UIAnimation::Height(panel, 500, 0.5f);
    h->Play();
    runner.runFrames(15);
    // Halfway from the current height 300 to 500 is 400.
    EXPECT_NEAR(panel->sizeDelta().y, 400, kEps);

    // The panel now holds a tween in the middle of its run as well as tweens that were never
    // played; all of them must go.
    UIAnimation::DestroyAllAnimations(panel);
    runner.step();
    EXPECT_EQ(tweenCount(), 0u);
}

TEST_F(UIAnimationTest, PlacedTweensPlayOnStartAndById) {
    eng::Node* item = eng::Node::createUI("item");
    auto* onStart = item->addComponent<UIAnimation>();
    onStart->type = Type::ScaleX;
    onStart->fromValue = 0;
    onStart->toValue = 1;
    onStart->duration = 0.5f;
    onStart->playOnStart = true;
    auto* pulse = item->addComponent<UIAnimation>();
    pulse->id = "pulse";
    pulse->type = Type::ScaleY;
    pulse->fromValue = 1;
    pulse->toValue = 2;
    pulse->duration = 0.5f;
    auto* other = item->addComponent<UIAnimation>();
    // This id differs from "pulse" only in case, so the lookups below must pass it over.
    other->id = "Pulse";
    other->type = Type::PositionY;
    other->duration = 0.5f;

    // Starting and the first update happen in the same frame, so one step already moves the scale
    // by 1/30.
    runner.step();
    EXPECT_TRUE(onStart->IsPlaying());
    EXPECT_NEAR(item->localScale().x, 1 / 30.f, kEps);

    UIAnimation::PlayAllById(item, "pulse");
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_FALSE(other->IsPlaying()) << "ids are case-sensitive";
    // Three frames add 3/30 to the scale. Stopping by id freezes it at 1.1, and the 40 frames that
    // follow must not change that.
    runner.runFrames(3);
    UIAnimation::StopAllById(item, "pulse");
    EXPECT_FALSE(pulse->IsPlaying());
    EXPECT_TRUE(onStart->IsPlaying());
    runner.runFrames(40);
    // Placed tweens (no factory) stay after their run.
    EXPECT_EQ(item->getComponents<UIAnimation>().size(), 3u);
    EXPECT_NEAR(item->localScale().y, 1 + 3 / 30.f, kEps);
}

TEST_F(UIAnimationTest, AlphaTweenAddsAPassThroughGroupOrUsesTheOneThere) {
    auto* a = UIAnimation::Alpha(panel, 0, 0.5f);
    a->Play();
    // The panel had no group, so the tween brings its own. Its alpha of 1 becomes the start of the
    // fade.
    auto* group = panel->getComponent<eng::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts) << "taps pass through during the fade";
    EXPECT_TRUE(a->canvasGroupAdded);
    EXPECT_EQ(a->fromValue, 1) << "the 'to' form reads the current alpha";
    runner.runFrames(15);
    EXPECT_NEAR(group->alpha, 0.5f, kEps);
    // 15 frames finish the fade and one more follows. The group the tween added must be gone by
    // then, which gives the panel back its normal look and input.
    runner.runFrames(16);
    EXPECT_EQ(panel->getComponent<eng::ui::CanvasGroup>(), nullptr);

    // A group that was there already stays, with its settings.
    auto* own = panel->addComponent<eng::ui::CanvasGroup>();
    a = UIAnimation::Alpha(panel, 1, 0, 0.5f);
    a->Play();
    // This flag records who owns the group: when it is false, the end of the tween must leave the
    // group alone, here with alpha still at the final 0.
    EXPECT_FALSE(a->canvasGroupAdded);
    EXPECT_TRUE(own->blocksRaycasts);
    runner.runFrames(31);
    EXPECT_EQ(panel->getComponent<eng::ui::CanvasGroup>(), own);
    EXPECT_EQ(own->alpha, 0);
}

TEST_F(UIAnimationTest, MissingTargetLogsAndDoesNotPlay) {
    struct Case {
        Type type;
        std::string log;
    } cases[] = {
        {Type::PositionX, "[UIAnimation] Cannot play PositionX animation on plain because it has no element rectangle"},
        {Type::Height, "[UIAnimation] Cannot play Height animation on plain because it has no element rectangle"},
        {Type::Color, "[UIAnimation] Cannot play Color animation on plain because it has no graphic"},
    };
    for (const auto& c : cases) {
        eng::log::clearCaptured();
        auto* a = plain->addComponent<UIAnimation>();
        a->type = c.type;
        a->duration = 1;
        // With this flag a successful Play would write to the target immediately, so the check for
        // a missing target has to come before that first write.
        a->startOnFirstFrame = true;
        a->Play();
        EXPECT_FALSE(a->IsPlaying());
        // Exactly one entry is expected for each refused Play, which holds only because the log is
        // cleared at the top of the loop.
        ASSERT_EQ(eng::log::captured().size(), 1u);
        EXPECT_EQ(eng::log::captured()[0].level, eng::log::Level::Error);
        EXPECT_EQ(eng::log::captured()[0].text, c.log);
    }
    // Scale and rotation need only the transform.
    auto* s = UIAnimation::ScaleX(plain, 0, 2, 0.5f);
    s->Play();
    runner.runFrames(15);
    EXPECT_NEAR(plain->localScale().x, 1, kEps);
}

} // namespace
