/*
 * Checks that a follower copies its target's x and y and keeps its own z, and that a missing
 * target, a missing body or a non-finite target leaves it where it was. Build starts a new engine
 * with a goal node and a follower. The tests then move the goal, run frames so that physics steps
 * happen, and read the follower's position through At.
 */
#include "effects/follow_target.h"

#include <cmath>

#include "effects/collision_trigger.h"
#include "effects_fixture.h"
#include "engine/physics/collider.h"

namespace {

using eng::Vector3;

class FollowTargetTest : public EffectsTest {
protected:
    // A follower with a body (or without) at (-3, -3, 2) and a target at (1, 2, 0).
    void Build(bool withBody = true, bool withTarget = true) {
        Start([=, this] {
            goal = eng::Node::create("goal");
            goal->setPosition({1, 2, 0});
            eng::Node* n = eng::Node::create("follower");
            n->setPosition({-3, -3, 2});
            if (withBody) n->addComponent<eng::phys::Body2D>();
            follow = n->addComponent<Rb2DFollowTarget>();
            // The goal node exists in both cases; withTarget decides whether the follower knows
            // about it.
            if (withTarget) follow->target = eng::Ref<eng::Node>(goal);
        });
    }
    Vector3 At() const { return follow->node().position(); }

    eng::Node* goal = nullptr;
    Rb2DFollowTarget* follow = nullptr;
};

TEST_F(FollowTargetTest, TheBodyTakesTheTargetsXAndYAtEachPhysicsStep) {
    Build();
    Frames(3);
    EXPECT_EQ(follow->rb.get(), follow->node().getComponent<eng::phys::Body2D>()) << "taken at start";
    // x and y come from the goal at (1, 2, 0), while z stays at the follower's own 2. The second
    // move repeats this with a goal z of 9, which must not be copied either.
    ExpectNear(At(), {1, 2, 2}, 1e-6f);
    goal->setPosition({-4, 0.5f, 9});
    Frames(2);
    ExpectNear(At(), {-4, 0.5f, 2}, 1e-6f);
}

TEST_F(FollowTargetTest, ContactsFindTheBodyWhereItFollowed) {
    std::vector<float> enteredAt;
    Build();
    eng::Node* zone = eng::Node::create("zone");
    zone->setPosition({10, 0, 0});
    zone->addComponent<eng::phys::BoxCollider2D>()->isTrigger = true;
    auto* trigger = zone->addComponent<CollisionTrigger>();
    follow->node().addComponent<eng::phys::CircleCollider2D>()->radius = 0.1f;
    // Records where the follower stood at the moment of contact. A single entry of 10 shows that
    // the contact was found at the new place and was entered once.
    trigger->onTriggerEnter = [&](eng::phys::Collider2D& other) { enteredAt.push_back(other.node().position().x); };
    Frames(3);
    goal->setPosition({10, 0, 0});
    Frames(2);
    EXPECT_EQ(enteredAt, (std::vector<float>{10}));
}

TEST_F(FollowTargetTest, WithoutATargetOrABodyNothingMoves) {
    Build(true, false);
    Frames(5);
    ExpectNear(At(), {-3, -3, 2});

    // Building again replaces the engine and clears the captured log, so the single line counted
    // below belongs to the scene without a body.
    Build(false, true);
    Frames(5);
    ExpectNear(At(), {-3, -3, 2});
    EXPECT_EQ(LogLines("no Body2D"), 1);
}

TEST_F(FollowTargetTest, ATargetAtANonFinitePlaceIsSkippedWithOneWarning) {
    Build();
    Frames(2);
    goal->setPosition({NAN, 0, 0});
    // Twenty frames with the same bad target give a repeated warning the chance to show up, and
    // the count must still be one.
    Frames(20);
    ExpectNear(At(), {1, 2, 2}, 1e-6f);
    EXPECT_EQ(LogLines("not at a finite position"), 1);
    EXPECT_EQ(LogLines("non-finite"), 0) << "the body is never told to go there";
    goal->setPosition({0, 0, 0});
    Frames(2);
    ExpectNear(At(), {0, 0, 2}, 1e-6f); // and it follows again
}

} // namespace
