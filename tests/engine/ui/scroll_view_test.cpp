#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "widget_fixture.h"

using namespace eng;
using namespace widget_test;

namespace {

// A 1000x500 horizontal strip in the middle of the screen over content three views wide whose
// left edge starts at the view's left edge (anchoredPosition.x = 0).
struct Strip {
    Ref<Node> view, content;
    ui::ScrollView* scroll = nullptr;
    void build(Node& canvas, ui::ScrollView::MovementType type) {
        view = box(&canvas, "View", {}, {1000, 500});
        content = Node::createUI("Content", view.get());
        content->setAnchors({0, 0.5f}, {0, 0.5f});
        content->setPivot({0, 0.5f});
        content->setSizeDelta({3000, 500});
        content->addComponent<ui::Image>();
        scroll = view->addComponent<ui::ScrollView>();
        scroll->setContent(content.get());
        scroll->vertical = false;
        scroll->movementType = type;
    }
    float x() const { return content->anchoredPosition().x; }
};

const float kDt = float(16'666'667 / 1e9);

TEST(ScrollView, SteppedNormalisedPositionMovesContentAndKeepsVelocity) {
    Strip st;
    UiScene s([&](Node& c) { st.build(c, ui::ScrollView::MovementType::Clamped); });
    // Paged list of five pages opening on each page in turn: 0, 0.25, ... of the hidden 2000.
    for (int page = 0; page <= 4; ++page) {
        st.scroll->velocity = {3, 0};
        st.scroll->setHorizontalNormalizedPosition(float(page) / 4);
        EXPECT_FLOAT_EQ(st.x(), -500.f * float(page));
        EXPECT_FLOAT_EQ(st.scroll->horizontalNormalizedPosition(), float(page) / 4);
        EXPECT_EQ(st.scroll->velocity, (Vector2{3, 0}));
    }
    st.scroll->velocity = {};
    // Moving the content directly reads back through the same formula.
    st.content->setAnchoredPosition({-1500, 0});
    EXPECT_FLOAT_EQ(st.scroll->horizontalNormalizedPosition(), 0.75f);

    // Content no larger than the view: 1 when the view starts past the content, else 0.
    st.content->setSizeDelta({800, 500});
    st.content->setAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(st.scroll->horizontalNormalizedPosition(), 0);
    st.content->setPivot({1, 0.5f});
    EXPECT_FLOAT_EQ(st.scroll->horizontalNormalizedPosition(), 1);
}

TEST(ScrollView, InertiaDecaysByTheRatePerSecondAndStops) {
    Strip st;
    UiScene s([&](Node& c) { st.build(c, ui::ScrollView::MovementType::Unrestricted); });
    st.content->setAnchoredPosition({-1000, 0});
    st.scroll->velocity = {-1000, 0};
    s.frames(1);
    float v1 = -1000 * std::pow(0.135f, kDt);
    EXPECT_NEAR(st.scroll->velocity.x, v1, 1e-2);
    EXPECT_NEAR(st.x(), -1000 + v1 * kDt, 1e-3);
    s.frames(400);
    EXPECT_EQ(st.scroll->velocity.x, 0);
    // The glide is a geometric series: Σ v0·r^(k·dt)·dt, cut off once |v| < 1.
    float r = std::pow(0.135f, kDt);
    float glide = 1000 * kDt * r / (1 - r);
    EXPECT_NEAR(st.x(), -1000 - glide, 1.0);
    float rest = st.x();
    s.frames(5);
    EXPECT_EQ(st.x(), rest);

    // Without inertia a velocity is simply dropped.
    st.scroll->inertia = false;
    st.scroll->velocity = {-500, 0};
    s.frames(1);
    EXPECT_EQ(st.scroll->velocity.x, 0);
    EXPECT_EQ(st.x(), rest);
}

TEST(ScrollView, ElasticReturnsWithoutOvershootAndClampedSnaps) {
    Strip st;
    UiScene s([&](Node& c) { st.build(c, ui::ScrollView::MovementType::Elastic); });
    st.content->setAnchoredPosition({300, 0}); // pulled 300 past the left edge
    float last = 300;
    for (int i = 0; i < 30; ++i) {
        s.frames(1);
        EXPECT_LE(st.x(), last) << "frame " << i;
        EXPECT_GE(st.x(), 0) << "frame " << i;
        last = st.x();
    }
    EXPECT_NEAR(st.x(), 0, 0.5);
    // Smooth time 0.1 s: most of the way back after 0.1 s, but not there at once.
    st.content->setAnchoredPosition({-2300, 0}); // 300 past the right end
    s.frames(1);
    EXPECT_LT(st.x(), -2000);
    EXPECT_GT(st.x(), -2300);
    s.frames(5);
    EXPECT_GT(st.x(), -2000 - 300 * 0.5f);
    s.frames(60);
    EXPECT_NEAR(st.x(), -2000, 0.5);

    st.scroll->movementType = ui::ScrollView::MovementType::Clamped;
    st.content->setAnchoredPosition({300, 0});
    s.frames(1);
    EXPECT_FLOAT_EQ(st.x(), 0);
}

TEST(ScrollView, DragFollowsThePointerWithDampedOvershootThenReturns) {
    Strip st;
    ui::Scrollbar* bar = nullptr;
    UiScene s([&](Node& c) {
        st.build(c, ui::ScrollView::MovementType::Elastic);
        Node* b = box(&c, "Bar", {0, -400}, {1000, 40});
        Node* handle = box(b, "Handle", {}, {0, 0});
        bar = b->addComponent<ui::Scrollbar>();
        bar->setHandleRect(handle);
        st.scroll->setHorizontalScrollbar(bar);
    });
    st.content->setAnchoredPosition({-1000, 0});
    s.frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_NEAR(bar->size(), 1.f / 3, 1e-6);

    // Inside the bounds the content follows the pointer from where the drag began.
    Input::injectPointerDown(kCentre);
    s.frames(1);
    Input::injectPointerMove(kCentre + Vector2{-20, 0}); // past the threshold: drag begins here
    s.frames(1);
    Input::injectPointerMove(kCentre + Vector2{-320, 0});
    s.frames(1);
    EXPECT_FLOAT_EQ(st.x(), -1300);
    EXPECT_TRUE(st.scroll->dragging());
    EXPECT_LT(st.scroll->velocity.x, 0);

    // Raw position −1000 − 1700 is past the right end (−2000) by d = 700: shown as (1 − 1/(d·0.55/1000 + 1))·1000.
    Input::injectPointerMove(kCentre + Vector2{-1720, 0});
    s.frames(1);
    float shown = (1 - 1 / (700 * 0.55f / 1000 + 1)) * 1000;
    EXPECT_NEAR(st.x(), -2000 - shown, 1e-3);

    Input::injectPointerUp(kCentre + Vector2{-1720, 0});
    s.frames(90);
    EXPECT_FALSE(st.scroll->dragging());
    EXPECT_NEAR(st.x(), -2000, 0.5);
    EXPECT_NEAR(bar->value(), 1, 1e-3);

    // Moving the bar scrolls the view.
    bar->setValue(0);
    EXPECT_NEAR(st.x(), 0, 1e-3);
}

} // namespace
