#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "widget_fixture.h"

using namespace eng;
using namespace widget_test;

namespace {

float worldCentreY(const Node& n) { return n.localToWorld(Vector3(n.rect().center())).y; }

// A full-screen column: content that takes what is left, and a 130-high banner strip at the
// bottom. Force-expanding the height would hand the banner half the surplus.
TEST(WidgetLayout, BannerStripTakesExactly130AndContentTheRest) {
    struct Case {
        bool forceExpandHeight;
        int screenHeight;
        float content, banner;
    } cases[] = {
        {false, 1920, 1790, 130},
        {false, 2340, 2210, 130},
        {true, 1920, 895, 1025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expand " << c.forceExpandHeight << " height " << c.screenHeight);
        Ref<Node> content, banner;
        UiScene s(
            [&](Node& canvas) {
                auto* g = canvas.addComponent<ui::VerticalLayoutGroup>();
                g->forceExpandHeight = c.forceExpandHeight;
                content = box(&canvas, "Content", {}, {10, 10});
                content->addComponent<ui::LayoutElement>()->flexibleHeight = 1;
                banner = box(&canvas, "Banner", {}, {10, 10});
                auto* le = banner->addComponent<ui::LayoutElement>();
                le->minHeight = 130;
                le->preferredHeight = 130;
            },
            screen(1080, c.screenHeight));
        EXPECT_FLOAT_EQ(content->rectHeight(), c.content);
        EXPECT_FLOAT_EQ(banner->rectHeight(), c.banner);
        EXPECT_FLOAT_EQ(content->rectWidth(), 1080);
        EXPECT_FLOAT_EQ(banner->rectWidth(), 1080);
        // Stacked from the top edge: the banner ends at the bottom of the screen.
        EXPECT_FLOAT_EQ(worldCentreY(*content), float(c.screenHeight) - c.content / 2);
        EXPECT_FLOAT_EQ(worldCentreY(*banner), c.banner / 2);
    }
}

// A group and its element are found however their nodes came to be (a template, a copy of a
// live node), and a node that loses its element is laid out as plain content again.
TEST(WidgetLayout, GroupsAndElementsFromTemplatesAndCopiesAreLaidOut) {
    Template strip("Strip", [](Node& root) {
        root.makeUIRect();
        root.addComponent<ui::LayoutElement>()->preferredHeight = 130;
    });
    Ref<Node> column, made, copied;
    UiScene s([&](Node& canvas) {
        column = box(&canvas, "Column", {}, {1080, 1920});
        column->setAnchors({0, 0}, {1, 1});
        column->setSizeDelta({0, 0});
        column->addComponent<ui::VerticalLayoutGroup>()->forceExpandHeight = false;
        made = instantiate(strip, column.get());
        copied = clone(*made, column.get());
    });
    ASSERT_TRUE(made && copied);
    EXPECT_FLOAT_EQ(made->rectHeight(), 130);
    EXPECT_FLOAT_EQ(copied->rectHeight(), 130);
    EXPECT_FLOAT_EQ(made->rectWidth(), 1080);
    // A copy of the column lays out its own copies of the strips.
    Node* second = clone(*column, column->parent());
    s.frames(1);
    ASSERT_EQ(second->childCount(), 2u);
    EXPECT_FLOAT_EQ(second->child(1)->rectHeight(), 130);
    EXPECT_FLOAT_EQ(worldCentreY(*second->child(1)), 1920 - 130 - 65);
    eng::destroy(copied->getComponent<ui::LayoutElement>());
    s.frames(1);
    EXPECT_EQ(copied->getComponent<ui::LayoutElement>(), nullptr);
    EXPECT_FLOAT_EQ(copied->rectHeight(), 0);
    EXPECT_FLOAT_EQ(made->rectHeight(), 130);
}

TEST(WidgetLayout, ScreenResizeRelaysTheStripNextFrame) {
    Ref<Node> content;
    UiScene s([&](Node& canvas) {
        canvas.addComponent<ui::VerticalLayoutGroup>()->forceExpandHeight = false;
        content = box(&canvas, "Content", {}, {10, 10});
        content->addComponent<ui::LayoutElement>()->flexibleHeight = 1;
        box(&canvas, "Banner", {}, {10, 10})->addComponent<ui::LayoutElement>()->preferredHeight = 130;
    });
    s.runner.resize(1080, 2400);
    s.frames(1);
    EXPECT_FLOAT_EQ(content->rectHeight(), 2270);
}

// Grids fill row by row from the upper left. Cells 100 with spacing 10 and padding 5, sized to
// content by a fitter so the block sits exactly inside.
TEST(WidgetLayout, FixedRowAndFixedColumnGrids) {
    using C = ui::GridLayoutGroup::Constraint;
    struct Case {
        C constraint;
        int count, children;
        int cols, rows;
    } cases[] = {
        {C::FixedColumnCount, 3, 7, 3, 3}, // word board: 3 columns
        {C::FixedRowCount, 2, 5, 3, 2},    // letter tiles: 2 rows, columns = ceil(5 / 2)
        {C::FixedRowCount, 3, 7, 3, 3},
        {C::FixedColumnCount, 3, 2, 3, 1}, // fewer tiles than columns still reserves the columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " children " << c.children);
        Ref<Node> grid;
        std::vector<Ref<Node>> tiles;
        UiScene s([&](Node& canvas) {
            grid = box(&canvas, "Grid", {}, {10, 10}, false);
            auto* g = grid->addComponent<ui::GridLayoutGroup>();
            g->constraint = c.constraint;
            g->constraintCount = c.count;
            g->cellSize = {100, 100};
            g->spacing = {10, 10};
            g->padding = {5, 5, 5, 5};
            auto* f = grid->addComponent<ui::ContentSizeFitter>();
            f->horizontalFit = f->verticalFit = ui::ContentSizeFitter::Fit::PreferredSize;
            for (int i = 0; i < c.children; ++i) tiles.push_back(box(grid.get(), "T" + std::to_string(i), {}, {1, 1}));
        });
        EXPECT_FLOAT_EQ(grid->rectWidth(), float(c.cols) * 100 + float(c.cols - 1) * 10 + 10);
        EXPECT_FLOAT_EQ(grid->rectHeight(), float(c.rows) * 100 + float(c.rows - 1) * 10 + 10);
        int perRow = c.constraint == C::FixedColumnCount ? c.count : (c.children + c.count - 1) / c.count;
        for (int i = 0; i < c.children; ++i) {
            Node& t = *tiles[i];
            EXPECT_EQ(t.sizeDelta(), (Vector2{100, 100}));
            EXPECT_EQ(t.anchoredPosition(), (Vector2{5 + 110.f * float(i % perRow) + 50, -5 - 110.f * float(i / perRow) - 50}))
                << "tile " << i;
        }
    }
}

TEST(WidgetLayout, GapTileWithDisabledImageKeepsItsCellButInactiveTileDoesNot) {
    std::vector<Ref<Node>> tiles;
    UiScene s([&](Node& canvas) {
        Node* grid = box(&canvas, "Grid", {}, {330, 220}, false);
        auto* g = grid->addComponent<ui::GridLayoutGroup>();
        g->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 3;
        g->cellSize = {110, 110};
        for (int i = 0; i < 5; ++i) tiles.push_back(box(grid, "T" + std::to_string(i), {}, {1, 1}));
    });
    auto cellOf = [](const Node& t) { return t.anchoredPosition(); };
    Vector2 cell[5];
    for (int i = 0; i < 5; ++i) cell[i] = cellOf(*tiles[i]);

    tiles[1]->getComponent<ui::Image>()->setEnabled(false); // a gap tile
    s.frames(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cellOf(*tiles[i]), cell[i]) << "tile " << i;

    tiles[1]->setActive(false); // gone: the rest move up one cell
    s.frames(1);
    EXPECT_EQ(cellOf(*tiles[2]), cell[1]);
    EXPECT_EQ(cellOf(*tiles[4]), cell[3]);
}

// Records where its group's children are in late update, before the layout phase of the frame.
struct LateProbe : Component {
    ENG_COMPONENT(LateProbe, "Test.LateProbe")
public:
    Ref<Node> group;
    int addInUpdate = 0;
    std::vector<float> seenInLate;
    void onUpdate() override {
        for (; addInUpdate > 0; --addInUpdate) box(group.get(), "Added", {}, {10, 10});
    }
    void onLateUpdate() override {
        seenInLate.clear();
        for (Node* c : group->children()) seenInLate.push_back(c->anchoredPosition().x);
    }
};

TEST(WidgetLayout, ResolvesOncePerFrameAfterLateUpdateAndAtOnceOnForceLayout) {
    Ref<Node> row;
    LateProbe* probe = nullptr;
    UiScene s([&](Node& canvas) {
        row = box(&canvas, "Row", {}, {600, 100}, false);
        auto* g = row->addComponent<ui::HorizontalLayoutGroup>();
        g->forceExpandWidth = false;
        g->spacing = 10;
        box(row.get(), "First", {}, {10, 10})->addComponent<ui::LayoutElement>()->preferredWidth = 50;
        probe = Node::create("Probe")->addComponent<LateProbe>();
        probe->group = row;
    });
    uint64_t before = ui::layoutRebuildCount();
    s.frames(3);
    EXPECT_EQ(ui::layoutRebuildCount(), before) << "nothing changed, nothing rebuilt";

    // Three children added in one update: late update still sees them unplaced; one rebuild
    // places them all.
    probe->addInUpdate = 3;
    s.frames(1);
    ASSERT_EQ(probe->seenInLate.size(), 4u);
    EXPECT_EQ(probe->seenInLate[1], 0);
    EXPECT_EQ(ui::layoutRebuildCount(), before + 1);
    // Controlled widths: a sprite-less image has no preferred width, so the new ones are 0 wide.
    EXPECT_FLOAT_EQ(row->child(1)->anchoredPosition().x, 50 + 10);
    EXPECT_FLOAT_EQ(row->child(3)->anchoredPosition().x, 50 + 30);

    // A settled group leaves positions written into it alone until something changes.
    row->child(3)->setAnchoredPosition({400, -50});
    s.frames(1);
    EXPECT_FLOAT_EQ(row->child(3)->anchoredPosition().x, 400);

    // forceLayout: at once, before any frame.
    row->child(0)->getComponent<ui::LayoutElement>()->preferredWidth = 100;
    ui::forceLayout(*row);
    EXPECT_FLOAT_EQ(row->child(1)->anchoredPosition().x, 100 + 10);
    EXPECT_FLOAT_EQ(row->child(3)->anchoredPosition().x, 100 + 30);
}

// Content sizes: a toast bubble is its text's preferred width plus 30 of padding; the text
// measures with the headless stub (0.5·size per code point, 1.2·size per line).
TEST(WidgetLayout, FitterSizesABubbleToItsText) {
    Ref<Node> bubble;
    Ref<ui::Text> text;
    UiScene s([&](Node& canvas) {
        bubble = box(&canvas, "Bubble", {}, {10, 10});
        auto* g = bubble->addComponent<ui::HorizontalLayoutGroup>();
        g->padding = {15, 15, 0, 0};
        auto* f = bubble->addComponent<ui::ContentSizeFitter>();
        f->horizontalFit = f->verticalFit = ui::ContentSizeFitter::Fit::PreferredSize;
        Node* label = Node::createUI("Label", bubble.get());
        text = label->addComponent<ui::Text>();
        text->setFontSize(20);
        text->setText("Saved!");
    });
    EXPECT_FLOAT_EQ(bubble->rectWidth(), 6 * 10 + 30);
    EXPECT_FLOAT_EQ(bubble->rectHeight(), 24);
    text->setText("Saved again");
    s.frames(1);
    EXPECT_FLOAT_EQ(bubble->rectWidth(), 11 * 10 + 30);
    EXPECT_FLOAT_EQ(text->node().rectWidth(), 110);
}

} // namespace
