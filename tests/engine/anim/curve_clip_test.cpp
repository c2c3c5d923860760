/*
 * Pins down curve evaluation, easing functions, clips parsed from JSON and property access by
 * name. The curve and easing tests work on plain values; the others build nodes inside the
 * fixture's begin callback and then sample a clip onto them or set properties directly. Sampling
 * writes each track's value at the given time to the node its path names under the root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "anim_fixture.h"
#include "engine/anim/clip.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"
#include "engine/util/log.h"

using namespace eng;

TEST(Curve, EvaluationTable) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve lin = Curve::linear(0, 0, 2, 10);
    // Flat ends give 3s² − 2s³, so s = 0.25 yields 0.1875 − 0.03125 = 0.15625, and 0.75 mirrors it
    // at 0.84375.
    const Curve eio = Curve::easeInOut(0, 0, 1, 1);
    // A stepped key holds until the next key's exact time: 0.99 still reads 0, and 1 reads 1.
    const Curve step = Curve::stepped({{0, 1}, {0.5f, 0}, {1, 1}});
    // Hermite with explicit tangents: h10·dt·m0 at s = 0.5 is 0.125 · 1 · 4.
    const Curve tan({{0, 0, 0, 4}, {1, 0, 0, 0}});
    // The infinite outgoing tangent marks a hold. It would not give a finite result in the Hermite
    // formula, so evaluation must return the left key's 3 until the next key is reached.
    const Curve hold({{0, 3, 0, inf}, {1, 7, 0, 0}});
    struct Row {
        const Curve* c;
        float t, want;
    } rows[] = {
        {&lin, -1, 0},    {&lin, 0, 0},      {&lin, 1, 5},       {&lin, 2, 10},      {&lin, 9, 10},
        {&eio, 0.5f, 0.5f}, {&eio, 0.25f, 0.15625f}, {&eio, 0.75f, 0.84375f},
        {&step, 0.25f, 1}, {&step, 0.5f, 0}, {&step, 0.99f, 0}, {&step, 1, 1},
        {&tan, 0.5f, 0.5f}, {&hold, 0.999f, 3}, {&hold, 1, 7},
    };
    // Times outside the keys clamp to the end values: lin reads 0 at -1 and 10 at 9.
    for (const Row& r : rows) EXPECT_NEAR(r.c->evaluate(r.t), r.want, 1e-5f) << "t=" << r.t;
    EXPECT_EQ(Curve().evaluate(3), 0);
    EXPECT_EQ(Curve::constant(0, 1, 4).evaluate(0.3f), 4);
    // Keys arrive in any order; one at an existing time replaces it.
    Curve c;
    c.addKey({1, 10, 0, 0});
    c.addKey({0, 0, 0, 0});
    c.addKey({1, 20, 0, 0});
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_EQ(c.evaluate(5), 20);
}

TEST(Ease, EndsAreExactAndShapesDiffer) {
    // Relies on the enumerators running without gaps from Linear to InOutBack.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBack); ++e) {
        EXPECT_EQ(ease(Ease(e), 0), 0) << e;
        EXPECT_EQ(ease(Ease(e), 1), 1) << e;
    }
    EXPECT_FLOAT_EQ(ease(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ease(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ease(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(ease(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0);  // pulls back first
    EXPECT_GT(ease(Ease::OutBack, 0.8f), 1); // overshoots
}

TEST(Clip, JsonClipWritesOnlyWhatItAnimates) {
    animtest::Fixture f;
    Node* root = nullptr;
    f.begin([&] {
        root = Node::createUI("root");
        Node* panel = Node::createUI("Panel", root);
        panel->setAnchoredPosition({5, 6});
        panel->addComponent<ui::Graphic>()->setColor({0.2f, 0.3f, 0.4f, 1});
    });
    // A key may be a [time, value] pair or a t/v object. The first curve names no component and so
    // lands on Transform; an absent loop flag reads as false.
    auto clip = AnimationClip::fromJsonText(R"({
        "name": "hide", "length": 0.5,
        "curves": [
            {"path": "Panel", "property": "scale.x", "keys": [[0, 1], [0.5, 0]]},
            {"path": "Panel", "component": "Graphic", "property": "color.a", "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 0}]}
        ],
        "events": [{"time": 0.5, "call": "Die"}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "hide");
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].component, "Transform");
    ASSERT_EQ(clip->events.size(), 1u);

    clip->sample(*root, 0.25f);
    Node* panel = root->find("Panel");
    auto* g = panel->getComponent<ui::Graphic>();
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(panel->localScale().y, 1);               // not animated
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{5, 6}));    // not animated
    EXPECT_FLOAT_EQ(g->color().a, 0.5f);                      // eased: flat tangents at both keys
    EXPECT_FLOAT_EQ(g->color().r, 0.2f);
    EXPECT_EQ(g->tint(), Color::white());                     // the renderer multiplier is not the colour

    // Drops earlier log lines so that the check below can be met just by these two parses: a key
    // without a value, and malformed JSON.
    log::clearCaptured();
    EXPECT_FALSE(AnimationClip::fromJsonText(R"({"curves": [{"property": "scale.x", "keys": [[0]]}]})"));
    EXPECT_FALSE(AnimationClip::fromJsonText("{nope"));
    EXPECT_TRUE(log::capturedContains("AnimationClip"));
}

TEST(Clip, PropertyTableCoversRectsActiveAndEnabled) {
    animtest::Fixture f;
    Node *ui = nullptr, *plain = nullptr;
    f.begin([&] {
        ui = Node::createUI("ui");
        plain = Node::create("plain");
        plain->setLocalPosition({1, 2, 3});
        plain->addComponent<ui::Graphic>();
    });
    // On a UI node position.x reaches the anchored position; on a plain node position.y reaches
    // the local position.
    EXPECT_TRUE(anim::setProperty(*ui, "Transform", "position.x", 40));
    EXPECT_EQ(ui->anchoredPosition().x, 40);
    EXPECT_TRUE(anim::setProperty(*ui, "Transform", "offsetMin.x", -10));
    EXPECT_EQ(ui->offsetMin().x, -10);
    EXPECT_TRUE(anim::setProperty(*plain, "Transform", "position.y", 9));
    EXPECT_EQ(plain->localPosition(), (Vector3{1, 9, 3}));
    EXPECT_TRUE(anim::setProperty(*plain, "Transform", "rotation.z", 90));
    EXPECT_NEAR(*anim::getProperty(*plain, "Transform", "rotation.z"), 90, 1e-3f);
    // Switches are written as numbers, 0 meaning off. The component may be given by its qualified
    // name too.
    EXPECT_TRUE(anim::setProperty(*plain, "eng::ui::Graphic", "enabled", 0));
    EXPECT_FALSE(plain->getComponent<ui::Graphic>()->enabled());
    EXPECT_TRUE(anim::setProperty(*plain, "Transform", "active", 0));
    EXPECT_FALSE(plain->activeSelf());
    log::clearCaptured();
    EXPECT_FALSE(anim::setProperty(*ui, "Graphic", "color.r", 1)); // no graphic on that node
    EXPECT_FALSE(anim::setProperty(*ui, "Transform", "wobble", 1));
    EXPECT_TRUE(log::capturedContains("wobble"));
}
