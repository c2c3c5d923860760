/*
 * Drives two-collider contacts through physics steps and compares what the nodes hear, text for
 * text and in order. The fixture puts a trigger box without a body at the origin and a circle with
 * a body to its left. A test moves the circle through its body, steps the scene, then reads the
 * shared `heard` list that the listeners append to. Since the list keeps growing, a test clears it
 * before the phase it wants to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace eng::phys;

namespace {

// Shared by the listeners of both nodes, so the order between nodes can be checked too. It
// outlives a test, which is why SetUp empties it.
std::vector<std::string> heard;

// Writes every contact it hears as "<own node> <event> <other node>".
struct Listener : Component, TriggerHandler2D, CollisionHandler2D {
    ENG_COMPONENT(Listener, "Test.ContactListener")
public:
    // Tells two listeners on one node apart: with "#2" the second writes "mover#2 trigger-enter
    // zone".
    std::string tag;
    void say(const char* what, const Collider2D& other) { heard.push_back(node().name() + tag + " " + what + " " + other.node().name()); }
    void onTriggerEnter(Collider2D& other) override { say("trigger-enter", other); }
    void onTriggerExit(Collider2D& other) override { say("trigger-exit", other); }
    // The contact is seen from the receiver's side: `collider` belongs to this node and
    // `otherCollider` to the partner.
    void onCollisionEnter(const Contact2D& c) override {
        EXPECT_EQ(&c.collider->node(), &node());
        say("collision-enter", *c.otherCollider);
    }
    void onCollisionExit(const Contact2D& c) override { say("collision-exit", *c.otherCollider); }
};

struct Fixture : ::testing::Test {
    phystest::Scene scene;
    Node* zone = nullptr;
    Node* mover = nullptr;
    Body2D* body = nullptr;
    void SetUp() override {
        heard.clear();
        zone = Node::create("zone");
        auto* trigger = zone->addComponent<BoxCollider2D>();
        trigger->setSize({2, 2});
        trigger->isTrigger = true;
        zone->addComponent<Listener>();
        mover = Node::create("mover");
        // The circle reaches x = -4.5 and the zone starts at x = -1, so the step below finds them
        // apart and the tests start with no pair.
        mover->setPosition({-5, 0, 0});
        mover->addComponent<CircleCollider2D>()->radius = 0.5f;
        body = mover->addComponent<Body2D>();
        mover->addComponent<Listener>();
        mover->addComponent<Listener>()->tag = "#2";
        scene.physicsStep();
    }
};

} // namespace

TEST_F(Fixture, EnterAndExitOnBothNodesInAFixedOrder) {
    body->movePosition({0, 0});
    EXPECT_EQ(mover->position().x, -5); // applied at the next physics step, not at once
    scene.physicsStep();
    EXPECT_EQ(mover->position().x, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"zone trigger-enter mover", "mover trigger-enter zone", "mover#2 trigger-enter zone"}));

    heard.clear();
    // The circle now spans x 0 to 1, still inside the zone's -1 to 1.
    body->movePosition({0.5f, 0});
    scene.physicsStep();
    EXPECT_TRUE(heard.empty()); // still touching: no second enter

    body->movePosition({5, 0});
    scene.physicsStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"zone trigger-exit mover", "mover trigger-exit zone", "mover#2 trigger-exit zone"}));
}

// Two pairs touch the mover, and its two listeners plus the partner's one make three entries per
// pair, six in total.
TEST_F(Fixture, SolidPairsRaiseCollisionsAndPairsWithoutABodyNothing) {
    zone->getComponent<BoxCollider2D>()->isTrigger = false;
    Node* wall = Node::create("wall");
    // The wall covers y 0 to 1 and x -0.5 to 0.5, so it overlaps both the zone and the mover's
    // target.
    wall->setPosition({0, 0.5f, 0});
    wall->addComponent<BoxCollider2D>()->setSize({1, 1});
    wall->addComponent<Listener>();
    body->movePosition({0, 0});
    scene.physicsStep();
    // zone and wall overlap each other too, but neither has a body.
    EXPECT_EQ(heard, (std::vector<std::string>{"zone collision-enter mover", "mover collision-enter zone",
                                               "mover#2 collision-enter zone", "mover collision-enter wall",
                                               "mover#2 collision-enter wall", "wall collision-enter mover"}));
    heard.clear();
    body->movePosition({9, 9});
    scene.physicsStep();
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0], "zone collision-exit mover");
}

TEST_F(Fixture, DestroyedOrDisabledCollidersDropTheirPairsWithoutAnExit) {
    body->movePosition({0, 0});
    scene.physicsStep();
    ASSERT_EQ(heard.size(), 3u);

    heard.clear();
    mover->getComponent<CircleCollider2D>()->setEnabled(false);
    scene.physicsStep();
    EXPECT_TRUE(heard.empty());
    // The pair was forgotten while the collider was off, so touching again counts as new although
    // nothing moved.
    mover->getComponent<CircleCollider2D>()->setEnabled(true);
    scene.physicsStep();
    EXPECT_EQ(heard.size(), 3u); // a fresh enter

    heard.clear();
    destroy(zone);
    scene.physicsStep();
    EXPECT_TRUE(heard.empty());
    // A second step shows that no exit turns up late.
    scene.physicsStep();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Fixture, AHandlerThatDestroysTheOtherSideStopsTheRestOfThatPair) {
    struct Destroyer : Component, TriggerHandler2D {
        ENG_COMPONENT(Destroyer, "Test.Destroyer")
    public:
        void onTriggerEnter(Collider2D& other) override { destroy(&other.node()); }
    };
    // Added after the zone's Listener, so that one writes its entry before the mover is destroyed.
    zone->addComponent<Destroyer>();
    body->movePosition({0, 0});
    scene.physicsStep();
    // zone's own listener hears it, then zone's destroyer removes the mover: the mover hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"zone trigger-enter mover"}));
}
