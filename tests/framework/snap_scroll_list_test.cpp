#include "framework/snap_scroll_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/test/runner.h"
#include "engine/ui/scroll_view.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

using eng::Vector2;

// On a 1080x1920 screen the design canvas maps one unit to one pixel, so the 1000x500 view
// centred on the screen spans screen x 40..1040.
constexpr Vector2 kCentre{540, 960};

struct ListOptions {
    int pages = 3;
    bool vertical = false;
    bool scale = false;
};

// A paged list as the level screens build it: a view over `pages` page panels side by side
// (or stacked), dots under it, a caption, and the sound object for the page buttons.
class SnapScrollTest : public ::testing::Test {
protected:
    void Build(ListOptions o = {}) {
        runner.scenes().add(0, "Levels", [this, o] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            UiBuild::NewEventSystem();
            eng::Node* audio = eng::Node::create("Audio");
            AddMusicAndSound(*audio);
            audio->getComponent<Sound>()->buttonClips = {eng::AudioClip::make("click", 0.2f)};

            Vector2 viewSize = o.vertical ? Vector2{500, 1000} : Vector2{1000, 500};
            eng::Node* view = UiBuild::Panel(canvas, "View", {0, 0}, viewSize, Theme::kBackgroundLight);
            eng::Node* content = eng::Node::createUI("Content", view);
            if (o.vertical) {
                UiBuild::Pin(content, {0.5f, 1}, {0, 0}, {500, 1000.f * float(o.pages)});
            } else {
                UiBuild::Pin(content, {0, 0.5f}, {0, 0}, {1000.f * float(o.pages), 500});
            }
            UiBuild::AddImage(content, Theme::kBackground);
            for (int i = 0; i < o.pages; ++i) {
                Vector2 pos = o.vertical ? Vector2{0, -1000.f * float(i) - 500} : Vector2{1000.f * float(i) + 500, 0};
                eng::Node* page = UiBuild::Panel(content, "Page" + std::to_string(i), pos, {800, 400}, Theme::kPanel);
                page->setAnchors(o.vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f}, o.vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
            }
            auto* sv = view->addComponent<eng::ui::ScrollView>();
            sv->setContent(content);
            sv->horizontal = !o.vertical;
            sv->vertical = o.vertical;

            auto* snap = view->addComponent<SnapScrollRect>();
            snap->screens = o.pages;
            snap->tabNamePrefix = "Page ";
            snap->tabName = UiBuild::Label(canvas, "Caption", "", {0, 700}, {600, 100}, Theme::kFontHeading, Theme::kText);
            for (int i = 0; i < o.pages; ++i) {
                eng::Node* dot = UiBuild::Panel(canvas, "Dot" + std::to_string(i), {-100.f + 100.f * float(i), -700}, {40, 40},
                                                Theme::kPrimary);
                dot->getComponent<eng::ui::Image>()->setSprite(Theme::Circle());
                snap->indicators.emplace_back(dot);
            }
            snap->scaleItem.enabled = o.scale;
            snap->onPageChanged = [this](int p) { changes.push_back(p); };

            auto* tap = content->addComponent<ScrollViewContent>();
            tap->snapScroll = snap;
            tap->numItems = o.pages;
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        snap = eng::findFirst<SnapScrollRect>();
        ASSERT_TRUE(snap);
        scroll = snap->scroll.get();
        ASSERT_TRUE(scroll);
        content = scroll->content();
    }

    float Pos() const { return scroll->horizontal ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition(); }
    // Frames until the glide ends, or -1.
    int GlideFrames(int max = 1200) {
        for (int i = 1; i <= max; ++i) {
            runner.step();
            if (!snap->lerp) return i;
        }
        return -1;
    }
    // Press at the centre, move past the drag threshold (the drag begins there), then move by
    // `by` in `moves` equal steps, one a frame, and release on the last one.
    void Drag(Vector2 by, int moves, int holdFrames = 0) {
        Vector2 dir = by.magnitude() > 0 ? by.normalized() : Vector2{1, 0};
        Vector2 start = kCentre + dir * 20;
        eng::Input::injectPointerDown(kCentre);
        runner.step();
        eng::Input::injectPointerMove(start);
        runner.step();
        runner.runFrames(holdFrames);
        for (int i = 1; i <= moves; ++i) {
            eng::Input::injectPointerMove(start + by * (float(i) / float(moves)));
            if (i == moves) eng::Input::injectPointerUp(start + by);
            runner.step();
        }
    }
    bool Shown(int dot) const { return snap->indicators[size_t(dot)]->activeSelf(); }
    std::string Caption() const { return snap->tabName->text(); }

    eng::test::Runner runner;
    SnapScrollRect* snap = nullptr;
    eng::ui::ScrollView* scroll = nullptr;
    eng::Node* content = nullptr;
    std::vector<int> changes;
};

TEST(SnapScrollPoints, PagesSpreadEvenlyFromZeroToOne) {
    struct Case {
        int pages;
        std::vector<float> points;
    } cases[] = {{3, {0, 0.5f, 1}}, {5, {0, 0.25f, 0.5f, 0.75f, 1}}, {2, {0, 1}}, {1, {0}}};
    for (const auto& c : cases) {
        SnapScrollRect s;
        s.InitPoints(c.pages);
        EXPECT_EQ(s.screens, c.pages);
        EXPECT_EQ(s.points, c.points) << c.pages << " pages";
    }
}

TEST(SnapScrollSearch, NearestPageAndQuickSwipeWalk) {
    SnapScrollRect s;
    s.InitPoints(3);
    // Slow: nearest page, the lower one on a tie; nothing to search gives 0.
    EXPECT_EQ(s.FindNearest_SlowSwipe(0.6f, s.points), 1);
    EXPECT_EQ(s.FindNearest_SlowSwipe(0.25f, s.points), 0);
    EXPECT_EQ(s.FindNearest_SlowSwipe(0.9f, s.points), 2);
    EXPECT_EQ(s.FindNearest_SlowSwipe(0.3f, {}), 0);

    struct Case {
        int from, direction;
        float at;
        int page;
    } cases[] = {
        {0, 1, 0.05f, 0},  // barely moved: stays
        {0, 1, 0.2f, 1},   // first page above the position
        {0, 1, 0.7f, 2},
        {2, -1, 0.85f, 1}, // walking down: first page below
        {2, -1, 0.95f, 2}, // within a fifth of a step of where it was
        {1, 1, 0.45f, 1},  // close to the page it started on
        {1, -1, 0.2f, 0},
        {2, 1, 1.2f, 2},   // walked off the end: the last page
        {0, -1, -0.3f, 0}, // walked off the start: the first
        {7, 1, 0.3f, 2},   // a page before the swipe that does not exist: fallback
    };
    for (auto c : cases) {
        s.index = c.from;
        s.direction = c.direction;
        EXPECT_EQ(s.FindNearest_FastSwipe(c.at, s.points), c.page) << "from " << c.from << " at " << c.at;
    }
    // One page has no step to measure a swipe by.
    s.index = 0;
    s.direction = 1;
    EXPECT_EQ(s.FindNearest_FastSwipe(0.4f, {0.f}), 0);
    EXPECT_EQ(s.FindNearest_FastSwipe(0.4f, {}), 0);
}

TEST_F(SnapScrollTest, SetPageShowsAtOnceAndMoveToPageGlides) {
    Build({.pages = 2, .scale = true});
    // The dots and caption follow the page only from the first change on.
    EXPECT_EQ(Caption(), "");

    snap->SetPage(5);
    EXPECT_EQ(snap->index, 1);
    EXPECT_FLOAT_EQ(Pos(), 1);
    EXPECT_FALSE(snap->lerp);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(Caption(), "Page 2");
    EXPECT_FLOAT_EQ(content->child(1)->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(content->child(0)->localScale().x, 1.f);
    EXPECT_EQ(changes, (std::vector<int>{1}));

    snap->MoveToPage(-3);
    EXPECT_EQ(snap->index, 0);
    EXPECT_TRUE(snap->lerp);
    EXPECT_EQ(Caption(), "Page 1");
    EXPECT_TRUE(Shown(0));
    // One frame moves elasticity × speed × frame time of the way: 0.1 × 10 / 60.
    runner.step();
    EXPECT_NEAR(Pos(), 1 - 1.f / 60, 1e-4);
    // The enlargement is animated over 0.3 s.
    EXPECT_GT(content->child(1)->localScale().x, 1.f);
    runner.runFrames(20);
    EXPECT_FLOAT_EQ(content->child(0)->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(content->child(1)->localScale().x, 1.f);

    // The glide towards page 0 ends, close enough to it, and nothing moves afterwards.
    EXPECT_GT(GlideFrames(), 0);
    EXPECT_NEAR(Pos(), 0, 2e-4);
    float rest = content->anchoredPosition().x;
    runner.runFrames(10);
    EXPECT_EQ(content->anchoredPosition().x, rest);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(SnapScrollTest, PageButtonsNotifyAndClickEvenAtTheEnds) {
    Build();
    snap->SetPage(2);
    eng::Audio::recording()->clear();
    changes.clear();
    snap->NextPage();
    EXPECT_EQ(snap->index, 2);
    snap->PreviousPage();
    EXPECT_EQ(snap->index, 1);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    EXPECT_EQ(eng::Audio::recording()->entriesFor("click").size(), 2u);
    EXPECT_EQ(Caption(), "Page 2");
}

TEST_F(SnapScrollTest, SlowDragSettlesOnTheNearestPage) {
    Build();
    // 1200 of the 2000 hidden units, over a third of a second: position 0.6, page 1.
    Drag({-1200, 0}, 20);
    EXPECT_EQ(snap->index, 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_TRUE(snap->lerp);
    ASSERT_GT(GlideFrames(), 0);
    EXPECT_NEAR(Pos(), 0.5f, 2e-4);
    EXPECT_NEAR(content->anchoredPosition().x, -1000, 0.5f);
    EXPECT_TRUE(Shown(1));

    // A short slow drag returns to the page it started from, and says so.
    changes.clear();
    Drag({300, 0}, 20);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    ASSERT_GT(GlideFrames(), 0);
    EXPECT_NEAR(Pos(), 0.5f, 2e-4);
}

TEST_F(SnapScrollTest, DraggingStopsTheGlide) {
    Build();
    snap->MoveToPage(2);
    runner.runFrames(5);
    ASSERT_TRUE(snap->lerp);
    eng::Input::injectPointerDown(kCentre);
    runner.step();
    eng::Input::injectPointerMove(kCentre + Vector2{-30, 0});
    runner.step();
    eng::Input::injectPointerMove(kCentre + Vector2{-60, 0});
    runner.step();
    EXPECT_FALSE(snap->lerp);
    float held = Pos();
    runner.runFrames(10);
    EXPECT_FLOAT_EQ(Pos(), held) << "the content stays under the finger";
    eng::Input::injectPointerUp(kCentre + Vector2{-60, 0});
    runner.step();
}

TEST_F(SnapScrollTest, QuickSwipeDecidesATenthOfASecondAfterRelease) {
    Build();
    // The same 200 units that a slow drag would give back go on to the next page when flicked.
    Drag({-200, 0}, 2);
    EXPECT_EQ(snap->direction, 1);
    EXPECT_TRUE(changes.empty());
    runner.runFrames(5);
    EXPECT_TRUE(changes.empty()) << "decided 0.1 s after the release, not before";
    runner.step();
    EXPECT_EQ(changes, (std::vector<int>{1}));
    ASSERT_GT(GlideFrames(), 0);
    EXPECT_NEAR(Pos(), 0.5f, 2e-4);

    // Back to the right from the last page: one page down.
    snap->SetPage(2);
    changes.clear();
    Drag({200, 0}, 2);
    EXPECT_EQ(snap->direction, -1);
    runner.runFrames(6);
    EXPECT_EQ(changes, (std::vector<int>{1}));

    // A flick too small to leave the page's neighbourhood returns to it.
    snap->SetPage(0);
    changes.clear();
    Drag({-40, 0}, 2);
    runner.runFrames(6);
    EXPECT_EQ(changes, (std::vector<int>{0}));
    ASSERT_GT(GlideFrames(), 0);
    EXPECT_NEAR(Pos(), 0.f, 2e-4);

    // The same flick held still for a while first is a slow drag.
    Drag({-200, 0}, 2, 12);
    EXPECT_EQ(changes, (std::vector<int>{0, 0}));
}

TEST_F(SnapScrollTest, PendingSwipeDecisionRunsDespiteANewDrag) {
    Build();
    Drag({-200, 0}, 2);
    eng::Input::injectPointerDown(kCentre);
    runner.step();
    eng::Input::injectPointerMove(kCentre + Vector2{-30, 0});
    runner.runFrames(6);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    eng::Input::injectPointerUp(kCentre + Vector2{-30, 0});
    runner.step();
}

TEST_F(SnapScrollTest, VerticalListTakesTheSwipeWayFromTheVerticalVelocity) {
    Build({.vertical = true});
    // Normalised 0 is the bottom page. Pulling the content down (pointer moving down, y falling)
    // reveals the pages above: upwards in the page order.
    snap->SetPage(0);
    changes.clear();
    Drag({0, -200}, 2);
    EXPECT_EQ(snap->direction, 1);
    runner.runFrames(6);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    ASSERT_GT(GlideFrames(), 0);
    EXPECT_NEAR(Pos(), 0.5f, 2e-4);

    snap->SetPage(2);
    changes.clear();
    Drag({0, 200}, 2);
    EXPECT_EQ(snap->direction, -1);
    runner.runFrames(6);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(SnapScrollTest, TapOnTheContentMovesToThePageUnderIt) {
    Build();
    auto* tap = content->getComponent<ScrollViewContent>();
    // 15 equal items across 3000 units: each 200 wide. The view's left edge is at screen x 40,
    // which is the content's local 0 on page 0.
    tap->numItems = 15;
    auto Tap = [&](float localX) {
        Vector2 at{40 + localX, 960};
        eng::Input::injectPointerDown(at);
        runner.step();
        eng::Input::injectPointerUp(at);
        runner.step();
    };
    Tap(450); // item 2, clamped to the pages there are: page 2
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_TRUE(snap->lerp);
    snap->SetPage(0);
    changes.clear();
    Tap(190); // item 0
    EXPECT_EQ(changes, (std::vector<int>{0}));

    // No items or no width: a warning and no page change.
    changes.clear();
    tap->numItems = 0;
    Tap(450);
    EXPECT_TRUE(eng::log::capturedContains("[ScrollViewContent]"));
    EXPECT_TRUE(changes.empty());
    // A content of no width takes no taps itself; a click delivered to it all the same is refused.
    tap->numItems = 3;
    eng::log::clearCaptured();
    content->setSizeDelta({0, 500});
    eng::ui::PointerEventData click;
    click.position = {490, 960};
    tap->onPointerClick(click);
    EXPECT_TRUE(eng::log::capturedContains("[ScrollViewContent]"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(SnapScrollTest, WithoutTheEffectNoItemIsScaled) {
    Build();
    snap->SetPage(1);
    snap->MoveToPage(2);
    runner.runFrames(30);
    for (eng::Node* page : content->children()) EXPECT_EQ(page->localScale(), (eng::Vector3{1, 1, 1})) << page->name();
}

TEST_F(SnapScrollTest, ListWithoutPagesLogsInsteadOfIndexing) {
    Build();
    snap->InitPoints(0);
    eng::log::clearCaptured();
    snap->MoveToPage(1);
    snap->SetPage(0);
    EXPECT_TRUE(eng::log::capturedContains("[SnapScrollRect]"));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(snap->lerp);
}

} // namespace
