/*
 * Checks how ListView arranges a container's children: the container's size, the items' positions,
 * what hiding does and what gets logged. A test first calls Build, which starts a scene and fills
 * owner and root, then hands both to a ListView and sets it up through its chained setters.
 * Positions are read back from the nodes by child index, and delayed hides are observed by running
 * the runner frame by frame.
 */
#include "framework/list_layout_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

// Stands for the screen a list belongs to. Delayed hides need it alive, which the last test checks
// by destroying it.
struct Owner : eng::Component {
    ENG_COMPONENT(Owner, "Test.ListOwner")
};

// A screen with a list container (origin at its top-left, where the list starts) and `count`
// item panels of the given size, pivoted at their centres.
class ListViewTest : public ::testing::Test {
protected:
    void Build(int count, eng::Vector2 itemSize) {
        // The callback runs when the runner starts, so owner and root can be used only after Build
        // returns.
        runner.scenes().add(0, "List", [this, count, itemSize] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            owner = canvas->addComponent<Owner>();
            eng::Node* list = eng::Node::createUI("List", canvas);
            // The 600 by 600 size is what the first test expects back for the side a layout leaves
            // alone.
            UiBuild::Pin(list, {0, 1}, {0, 0}, {600, 600});
            for (int i = 0; i < count; ++i) {
                eng::Node* item = UiBuild::Panel(list, "Item" + std::to_string(i), {0, 0}, itemSize, Theme::kPanel);
                item->setAnchors({0, 1}, {0, 1});
            }
            root = list;
        });
        ASSERT_TRUE(runner.start());
        runner.step();
    }
    eng::Node* Item(int i) const { return root->child(size_t(i)); }
    std::vector<float> Ys(std::vector<int> which) const {
        std::vector<float> out;
        for (int i : which) out.push_back(Item(i)->localPosition().y);
        return out;
    }

    eng::test::Runner runner;
    eng::Ref<Owner> owner;
    eng::Ref<eng::Node> root;
};

TEST_F(ListViewTest, ColumnsAndRowsAtAFixedPitchWithOptionalSnapMargin) {
    Build(3, {100, 80});
    ListView view(owner.get());
    view.SetType(ListView::Type::Verticle).SetSnapScroll(false).SetRoot(root.get()).SetItemSize(100).Build();
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 300);
    EXPECT_FLOAT_EQ(root->sizeDelta().x, 600) << "the other side is kept";
    // Half the item's height, 80 / 2 = 40, puts the first item's top edge at the start of the
    // list; each further centre is one pitch of 100 lower.
    EXPECT_EQ(Ys({0, 1, 2}), (std::vector<float>{-40, -140, -240}));

    // The snap margin is half a pitch at both ends: 3 * 100 + 2 * 50 = 400, and the first centre
    // moves from -40 to -90.
    view.SetSnapScroll(true).Build();
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 400);
    EXPECT_EQ(Ys({0, 1, 2}), (std::vector<float>{-90, -190, -290}));
    // Turning the margin off again takes it away at the next layout.
    view.SetSnapScroll(false).Build();
    EXPECT_EQ(Ys({0, 1, 2}), (std::vector<float>{-40, -140, -240}));

    // A row: two items 100 wide at pitch 120 with the snap margin.
    Item(2)->setActive(false);
    // With item 2 inactive the width is 2 * 120 plus two margins of 60, so 360. The first centre
    // is 60 + 100 / 2 = 110, the second 110 + 120 = 230.
    view.SetType(ListView::Type::Horizontal).SetSnapScroll(true).SetItemSize(120).Build();
    EXPECT_FLOAT_EQ(root->sizeDelta().x, 360);
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 300) << "the height of the last column layout stays";
    EXPECT_FLOAT_EQ(Item(0)->localPosition().x, 110);
    EXPECT_FLOAT_EQ(Item(1)->localPosition().x, 230);
    EXPECT_EQ(view.GetActiveItemsCount(), 2);
}

TEST_F(ListViewTest, HiddenItemsLeaveNoGapAndKeepTheirIndex) {
    Build(5, {100, 50});
    ListView view(owner.get());
    view.SetRoot(root.get()).SetItemSize(60).Build();
    EXPECT_EQ(view.GetActiveItemsCount(), 5);

    // Three items stay active, so the height is 3 * 60 = 180 and items 0, 2 and 4 take the slots
    // at -25, -85 and -145. Item 1 still has -85 from the first layout, the place item 2 has now.
    view.DisappearItems({1, 3});
    EXPECT_EQ(view.GetActiveItemsCount(), 3);
    EXPECT_FALSE(Item(1)->activeSelf());
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 180);
    EXPECT_EQ(Ys({0, 2, 4}), (std::vector<float>{-25, -85, -145}));
    EXPECT_FLOAT_EQ(Item(1)->localPosition().y, -85) << "a hidden item is not moved";

    // Indexes count every item, hidden or not; an empty list only lays out again.
    Item(4)->setActive(false);
    view.DisappearItems({});
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 120);
    // Item 3 is already inactive, so items 0 and 2 remain in the count.
    view.DisappearItems({3});
    EXPECT_EQ(view.GetActiveItemsCount(), 2);
}

TEST_F(ListViewTest, OutOfRangeIndexLogsAndStopsBeforeTheLayout) {
    Build(4, {100, 50});
    ListView view(owner.get());
    view.SetRoot(root.get()).SetItemSize(50).Build();
    eng::log::clearCaptured();
    // Indexes are handled in the order given, and 9 ends the call. The height therefore stays 4 *
    // 50 = 200, and item 1 keeps its old centre, 50 + 25 below the start.
    view.DisappearItems({0, 9, 2});
    EXPECT_TRUE(eng::log::capturedContains("[ListView] DisappearItems: index 9 is out of range (4 items)"));
    EXPECT_FALSE(Item(0)->activeSelf()) << "hidden before the bad index";
    EXPECT_TRUE(Item(2)->activeSelf()) << "not reached";
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 200) << "no new layout";
    EXPECT_FLOAT_EQ(Item(1)->localPosition().y, -75);

    view.DisappearItems({-1});
    EXPECT_TRUE(eng::log::capturedContains("index -1 is out of range"));

    // Build without a container logs instead of laying out nothing.
    ListView empty(owner.get());
    eng::log::clearCaptured();
    empty.Build();
    EXPECT_TRUE(eng::log::capturedContains("[ListView] Build before SetRoot"));
}

TEST_F(ListViewTest, SecondRootAppendsItsChildren) {
    Build(2, {100, 50});
    eng::Node* more = eng::Node::createUI("More", root->parent());
    for (int i = 0; i < 2; ++i) eng::Node::createUI("Extra" + std::to_string(i), more)->setSizeDelta({100, 50});
    ListView view(owner.get());
    // A second SetRoot adds to the item list instead of replacing it, so the extras get indexes 2
    // and 3. The last one lands at -(3 * 50 + 25) = -175, although it is only the second child of
    // its own container.
    view.SetRoot(root.get()).SetRoot(more).SetItemSize(50);
    ASSERT_EQ(view.Items().size(), 4u);
    EXPECT_EQ(view.Items()[2]->name(), "Extra0");
    view.Build();
    // The layout sizes the last container given and places all four items at their list places.
    EXPECT_FLOAT_EQ(more->sizeDelta().y, 200);
    EXPECT_FLOAT_EQ(more->child(1)->localPosition().y, -175);
}

TEST_F(ListViewTest, DelayedHidesRunInGameTimeIndependently) {
    Build(4, {100, 50});
    ListView view(owner.get());
    view.SetRoot(root.get()).SetItemSize(50).Build();
    // The shorter delay is started second and must still fire first, so neither call may cancel or
    // wait for the other.
    view.DisappearItemsAfterTime(0.5f, {0});
    view.DisappearItemsAfterTime(0.2f, {3});
    EXPECT_EQ(view.GetActiveItemsCount(), 4) << "returns at once";
    runner.runFrames(11);
    EXPECT_TRUE(Item(3)->activeSelf());
    runner.step(); // 0.2 s = 12 frames
    EXPECT_FALSE(Item(3)->activeSelf());
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 150);
    EXPECT_TRUE(Item(0)->activeSelf());
    runner.runFrames(18); // 0.5 s = 30 frames
    EXPECT_FALSE(Item(0)->activeSelf());
    EXPECT_FLOAT_EQ(Item(1)->localPosition().y, -25) << "the list closed up";
}

TEST_F(ListViewTest, PendingHideEndsWithItsOwnerOrTheView) {
    Build(3, {100, 50});
    {
        // Held by pointer so it can be dropped while the owner lives on. The delay of 0.1 s is 6
        // frames, so the 10 frames run below would show a hide that outlived its view.
        auto view = std::make_unique<ListView>(owner.get());
        view->SetRoot(root.get()).SetItemSize(50).Build();
        view->DisappearItemsAfterTime(0.1f, {0});
        view.reset(); // the screen dropped its view
    }
    runner.runFrames(10);
    EXPECT_TRUE(Item(0)->activeSelf());

    ListView view(owner.get());
    view.SetRoot(root.get()).SetItemSize(50);
    view.DisappearItemsAfterTime(0.1f, {1});
    eng::destroy(owner.get());
    runner.runFrames(10);
    EXPECT_TRUE(Item(1)->activeSelf());
    // No owner left to run a delay on.
    eng::log::clearCaptured();
    view.DisappearItemsAfterTime(0.1f, {1});
    EXPECT_TRUE(eng::log::capturedContains("[ListView] DisappearItemsAfterTime needs a live behaviour"));
}

} // namespace
