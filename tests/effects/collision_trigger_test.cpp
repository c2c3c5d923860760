/*
 * Moves a small body through a zone and records, as one line of text per call, what the zone's
 * CollisionTrigger passes to its callbacks. Each test builds the scene, sets callbacks, moves the
 * body and then compares the whole record, so a repeated, extra or misordered call fails just as a
 * lost one does. Build must come first, because the other helpers use the pointers it sets.
 */
#include "effects/collision_trigger.h"

#include <string>
#include <vector>

#include "effects_fixture.h"

namespace {

using eng::phys::Body2D;
using eng::phys::BoxCollider2D;
using eng::phys::CircleCollider2D;
using eng::phys::Collider2D;
using eng::phys::Contact2D;

// A 2 x 2 zone at the origin with a CollisionTrigger, and a small body that starts far left.
class CollisionTriggerTest : public EffectsTest {
protected:
    // The zone reaches from -1 to 1 and the circle at -5 only to -4.5, so nothing touches during
    // the first frames and the record starts empty.
    void Build(bool zoneIsTrigger) {
        Start([=, this] {
            eng::Node* zone = eng::Node::create("zone");
            auto* box = zone->addComponent<BoxCollider2D>();
            box->setSize({2, 2});
            box->isTrigger = zoneIsTrigger;
            trigger = zone->addComponent<CollisionTrigger>();
            eng::Node* mover = eng::Node::create("mover");
            mover->setPosition({-5, 0, 0});
            mover->addComponent<CircleCollider2D>()->radius = 0.5f;
            body = mover->addComponent<Body2D>();
        });
        Frames(2);
    }
    // Moves the body and runs until a physics step has carried the move out.
    void MoveTo(float x) {
        body->movePosition({x, 0});
        Frames(2);
    }
    void Subscribe() {
        trigger->onTriggerEnter = [this](Collider2D& other) { heard.push_back("trigger enter " + other.node().name()); };
        trigger->onTriggerExit = [this](Collider2D& other) { heard.push_back("trigger exit " + other.node().name()); };
        trigger->onCollisionEnter = [this](const Contact2D& c) {
            // Names both sides, the other collider first, so a contact handed over from the
            // mover's side would read "zone on mover" and fail.
            heard.push_back("collision enter " + c.otherCollider->node().name() + " on " + c.collider->node().name());
        };
        trigger->onCollisionExit = [this](const Contact2D& c) {
            heard.push_back("collision exit " + c.otherCollider->node().name());
        };
    }

    // Both are null until Build has run; the fixture never deletes them.
    CollisionTrigger* trigger = nullptr;
    Body2D* body = nullptr;
    std::vector<std::string> heard;
};

TEST_F(CollisionTriggerTest, TriggerContactsReachTheSubscribersWithTheOtherCollider) {
    Build(true);
    Subscribe();
    MoveTo(0);
    // At 0.5 the circle covers 0 to 1 and still overlaps the zone, so a second enter here would be
    // an error; at 5 it is well outside.
    MoveTo(0.5f); // still inside: nothing new
    MoveTo(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"trigger enter mover", "trigger exit mover"}));
}

TEST_F(CollisionTriggerTest, SolidContactsReachTheSubscribersWithTheContactSeenFromTheZone) {
    Build(false);
    Subscribe();
    MoveTo(0);
    MoveTo(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"collision enter mover on zone", "collision exit mover"}));
}

TEST_F(CollisionTriggerTest, CallbacksNobodySetAreSkipped) {
    Build(true);
    trigger->onTriggerExit = [this](Collider2D& other) { heard.push_back("trigger exit " + other.node().name()); };
    MoveTo(0);
    MoveTo(5);
    // Switched while the body is outside at 5, so the second pass makes solid contacts. Neither
    // collision callback is set, just as onTriggerEnter was not in the first pass, so the record
    // keeps its single line.
    trigger->node().getComponent<BoxCollider2D>()->isTrigger = false;
    MoveTo(0);
    MoveTo(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"trigger exit mover"}));
}

} // namespace
