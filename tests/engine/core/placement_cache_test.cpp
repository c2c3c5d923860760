// Cached world matrices and rects: a tree whose placement was read before a change must give
// bit for bit what a tree that never cached gives after the same change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

struct Tree {
    Node *root, *other, *mid, *leaf;
};

// Mid is a fixed 40 by 30 box pinned to the root's far corner, and the leaf stretches over it: 40
// - 4 by 30 - 4 gives 36 by 26, drawn at twice the scale. The second root has another size and is
// turned 15 degrees, so moving mid under it changes both its placement and its orientation. Nodes
// are made in the current engine, so one has to exist before this is called.
Tree makeTree() {
    Tree t;
    t.root = Node::createUI("root");
    t.root->setSizeDelta({200, 100});
    t.root->setLocalPosition({10, 20, 0});
    t.other = Node::createUI("other");
    t.other->setSizeDelta({50, 300});
    t.other->setLocalEulerAngles({0, 0, 15});
    t.mid = Node::createUI("mid", t.root);
    t.mid->setAnchors({1, 1}, {1, 1});
    t.mid->setSizeDelta({40, 30});
    t.leaf = Node::createUI("leaf", t.mid);
    t.leaf->setAnchors({0, 0}, {1, 1});
    t.leaf->setSizeDelta({-4, -4});
    t.leaf->setLocalScale({2, 2, 1});
    return t;
}

// Everything a reader can get from the leaf's placement, as raw bits.
std::vector<uint32_t> readings(const Node& n) {
    // Seven floats for position and rect, twelve for the corners and sixteen for the matrix make
    // 35 values. Comparing their bits is stricter than comparing floats: 0 and -0 count as
    // different, and a NaN equals a NaN with the same bits.
    std::vector<float> f;
    Vector3 p = n.position();
    Rect r = n.rect();
    Vector3 c[4];
    n.worldCorners(c);
    Matrix4 m = n.localToWorldMatrix();
    f.insert(f.end(), {p.x, p.y, p.z, r.x, r.y, r.width, r.height});
    for (auto& v : c) f.insert(f.end(), {v.x, v.y, v.z});
    f.insert(f.end(), m.m, m.m + 16);
    std::vector<uint32_t> bits(f.size());
    std::memcpy(bits.data(), f.data(), f.size() * sizeof(float));
    return bits;
}

TEST(PlacementCache, ReadsAfterAChangeMatchATreeThatNeverCached) {
    // Each change takes the tree as a parameter instead of capturing one, because the same
    // function has to run on two separate trees.
    const std::vector<std::pair<std::string, std::function<void(Tree&)>>> changes = {
        {"root moved", [](Tree& t) { t.root->setLocalPosition({-7, 3, 1}); }},
        {"root scaled", [](Tree& t) { t.root->setLocalScale({0.5f, 3, 1}); }},
        {"root turned", [](Tree& t) { t.root->setLocalEulerAngles({0, 0, 33}); }},
        {"root resized", [](Tree& t) { t.root->setSizeDelta({120, 80}); }},
        {"root pivot", [](Tree& t) { t.root->setPivot({0, 1}); }},
        {"mid offsets", [](Tree& t) { t.mid->setOffsetMin({-30, -12}); }},
        {"mid anchors", [](Tree& t) { t.mid->setAnchors({0, 0}, {0.5f, 1}); }},
        {"mid sized on an axis", [](Tree& t) { t.mid->setSizeWithCurrentAnchors(0, 77); }},
        {"mid world placement", [](Tree& t) { t.mid->setPosition({1, 2, 3}); }},
        {"mid reparented", [](Tree& t) { t.mid->setParent(t.other, false); }},
        {"mid reparented keeping world", [](Tree& t) { t.mid->setParent(t.other, true); }},
        {"mid made a root", [](Tree& t) { t.mid->setParent(nullptr, false); }},
    };
    for (const auto& [name, change] : changes) {
        Engine e;
        Tree cached = makeTree();
        (void)readings(*cached.leaf); // fills every cache on the path
        (void)readings(*cached.mid);
        // The change lands on a tree whose caches are full, so a setter that fails to mark a node
        // or its descendants stale shows up as an old value below. The fresh tree must not be read
        // before its own change, or both sides could be wrong in the same way.
        change(cached);
        Tree fresh = makeTree();
        change(fresh);
        EXPECT_EQ(readings(*cached.leaf), readings(*fresh.leaf)) << name;
        // Mid is compared as well as the leaf, since a change to mid must refresh its own values
        // and not just those of its child.
        EXPECT_EQ(readings(*cached.mid), readings(*fresh.mid)) << name;
    }
}

// 0.f == -0.f is true, so a setter that skips equal values with a plain comparison would drop this
// change. The sign has to reach both the stored scale and the matrix that was already read once
// with +0.
TEST(PlacementCache, MinusZeroOverZeroIsAChange) {
    Engine e;
    Node* n = Node::create("n");
    n->setLocalScale({0, 1, 1});
    (void)n->localToWorldMatrix();
    n->setLocalScale({-0.f, 1, 1});
    EXPECT_TRUE(std::signbit(n->localScale().x));
    EXPECT_TRUE(std::signbit(n->localToWorldMatrix().m[0]));
}

// Interfaces at different offsets inside their components.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
struct Sized {
    virtual ~Sized() = default;
    double size = 0;
};
// Tagged comes before Sized here, while OnlySized has Sized directly after Component, so the same
// interface lies at a different offset in each type. Neither interface derives from Component, so
// getting from a Component pointer to one depends on the object's real type.
struct Both : Component, Tagged, Sized {
    ENG_COMPONENT(Both, "Test.Both")
};
struct OnlySized : Component, Sized {
    ENG_COMPONENT(OnlySized, "Test.OnlySized")
};
struct Neither : Component {
    ENG_COMPONENT(Neither, "Test.Neither")
};

TEST(ComponentCast, FindsEachInterfaceAtItsOwnPlaceEveryTime) {
    Engine e;
    Node* n = Node::create("n");
    auto* neither = n->addComponent<Neither>();
    auto* both = n->addComponent<Both>();
    auto* only = n->addComponent<OnlySized>();
    for (int round = 0; round < 2; ++round) { // the first round fills the tables, the second reads them
        // Neither was added first and has to be passed over; the first component that does have
        // the interface is the one returned.
        EXPECT_EQ(n->getComponent<Sized>(), static_cast<Sized*>(both));
        EXPECT_EQ(n->getComponent<Tagged>(), static_cast<Tagged*>(both));
        std::vector<Sized*> sized = n->getComponents<Sized>();
        ASSERT_EQ(sized.size(), 2u);
        // The static_cast gives the true address of the Sized part inside this object. An offset
        // remembered for the interface alone, without the component's type, would be right for one
        // of the two components and wrong for the other.
        EXPECT_EQ(sized[1], static_cast<Sized*>(only));
        EXPECT_EQ(componentCast<Tagged>(static_cast<Component*>(only)), nullptr);
        EXPECT_EQ(componentCast<Sized>(static_cast<Component*>(neither)), nullptr);
        EXPECT_EQ(n->getComponent<Both>(), both);
    }
}

} // namespace
