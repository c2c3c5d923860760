// onRectChanged comes on the frame after a UI node's size changed, however the change came
// about, also after frames in which nothing moved (the pass skips those).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

// Names in the order the callbacks ran, shared by all watchers. Tests clear it just before the
// frame they check, so reports from earlier frames don't mix in.
std::vector<std::string> changed;

struct SizeWatcher : Component {
    ENG_COMPONENT(SizeWatcher, "Test.SizeWatcher")
public:
    std::function<void()> onChange;
    // The name is logged before the hook runs, so a resize made by the hook can only add reports
    // after this one. The hook lets a case change sizes in the middle of the pass.
    void onRectChanged() override {
        changed.push_back(node().name());
        if (onChange) onChange();
    }
};

struct Tree {
    Node *parent, *child, *other;
    SizeWatcher* parentWatcher;
};

// The child starts at 200 - 10 by 100 - 10, or 190 by 90, and changes with the parent; the other
// root has a fixed size of its own.
Tree build() {
    Tree t;
    t.parent = Node::createUI("parent");
    t.parent->setSizeDelta({200, 100});
    t.child = Node::createUI("child", t.parent);
    t.child->setAnchors({0, 0}, {1, 1}); // stretched: follows the parent's size
    t.child->setSizeDelta({-10, -10});
    t.other = Node::createUI("other");
    t.other->setSizeDelta({50, 50});
    t.parentWatcher = t.parent->addComponent<SizeWatcher>();
    for (Node* n : {t.child, t.other}) n->addComponent<SizeWatcher>();
    return t;
}

// A sixtieth of a second in nanoseconds, rounded up.
constexpr int64_t kFrame = 16666667;

} // namespace

TEST(RectChange, ReportedTheFrameAfterEveryKindOfSizeChange) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        // Both lists are compared whole, so order and repeated reports matter as well as the
        // names.
        std::vector<std::string> next;  // reported on the next frame
        std::vector<std::string> after; // on the frame after that
    };
    // Expected sizes follow from the anchors. A parent 300 wide makes the child 290, so both
    // report; anchors ending at 0.5 make the child 200 * 0.5 - 10 = 90 wide. The reparented node
    // keeps its fixed 50 by 50 whatever its new parent's size, so it reports nothing.
    const Case cases[] = {
        {"nothing", [](Tree&) {}, {}, {}},
        {"same size again", [](Tree& t) { t.other->setSizeDelta({50, 50}); }, {}, {}},
        {"moved, same size", [](Tree& t) { t.other->setAnchoredPosition({30, 0}); }, {}, {}},
        {"own size", [](Tree& t) { t.other->setSizeDelta({60, 50}); }, {"other"}, {}},
        {"parent's size", [](Tree& t) { t.parent->setSizeDelta({300, 100}); }, {"parent", "child"}, {}},
        {"anchors", [](Tree& t) { t.child->setAnchors({0, 0}, {0.5f, 1}); }, {"child"}, {}},
        {"reparented under a stretched parent", [](Tree& t) { t.other->setParent(t.child, false); }, {}, {}},
        {"resized while inactive",
         [](Tree& t) {
             t.other->setActive(false);
             t.other->setSizeDelta({70, 70});
         },
         {}, {}},
        {"a callback resizes a node the pass has already passed",
         [](Tree& t) {
             Node* parent = t.parent;
             // The parent comes before this node in the pass, so its new size waits for the next
             // frame, where the stretched child reports too.
             t.other->getComponent<SizeWatcher>()->onChange = [parent] { parent->setSizeDelta({250, 100}); };
             t.other->setSizeDelta({80, 80});
         },
         {"other"}, {"parent", "child"}},
        {"a callback resizes a node still ahead",
         [](Tree& t) {
             Node* other = t.other;
             // Here the resized node comes later in the same pass, so its report arrives in this
             // frame and nothing is left for the next.
             t.parentWatcher->onChange = [other] { other->setSizeDelta({80, 80}); };
             t.parent->setSizeDelta({250, 100});
         },
         {"parent", "child", "other"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Tree t{};
        engine.scenes().add(0, "S", [&] { t = build(); });
        ASSERT_TRUE(engine.startWith(0));
        // These frames use up the reports of the first layout and then run idle, so the change
        // also has to wake a pass that had nothing to do.
        for (int i = 0; i < 5; ++i) engine.step(kFrame);
        changed.clear();
        c.change(t);
        engine.step(kFrame);
        EXPECT_EQ(changed, c.next);
        changed.clear();
        engine.step(kFrame);
        EXPECT_EQ(changed, c.after);
    }
}

TEST(RectChange, AResizeWhileInactiveIsReportedOnReturn) {
    Engine engine;
    Tree t{};
    engine.scenes().add(0, "S", [&] { t = build(); });
    ASSERT_TRUE(engine.startWith(0));
    for (int i = 0; i < 3; ++i) engine.step(kFrame);
    t.other->setActive(false);
    t.other->setSizeDelta({70, 70});
    for (int i = 0; i < 3; ++i) engine.step(kFrame);
    // Clearing after the inactive frames limits the check to the frame of the return. The size
    // went from 50 to 70 while the node was off, and that difference must still be noticed then.
    changed.clear();
    t.other->setActive(true);
    engine.step(kFrame);
    EXPECT_EQ(changed, std::vector<std::string>{"other"});
}
