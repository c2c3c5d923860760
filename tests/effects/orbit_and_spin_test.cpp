/*
 * Checks the position of an orbiting node and the angle of a spinning one after known times. Each
 * test builds its own scene through Start and keeps a pointer to the component so that it can read
 * the node afterwards. Expected positions follow from centre plus radius times the cosine and sine
 * of the angle.
 */
#include "effects/orbit_and_spin.h"

#include <cmath>

#include "effects_fixture.h"

namespace {

using eng::Vector3;

class OrbitAndSpinTest : public EffectsTest {};

TEST_F(OrbitAndSpinTest, AnOrbitAtSpeedOneTakesTwoPiSeconds) {
    MoveOnCircle* orbit = nullptr;
    Start([&] {
        eng::Node* centre = eng::Node::create("centre");
        centre->setPosition({1, 2, 5});
        eng::Node* moon = eng::Node::create("moon");
        moon->setPosition({0, 0, 7});
        orbit = moon->addComponent<MoveOnCircle>();
        orbit->radius = 2;
        orbit->center = eng::Ref<eng::Node>(centre);
    });
    // A quarter turn gives (1 + 2 cos 90°, 2 + 2 sin 90°) = (1, 4). The remaining three quarters
    // end at angle 2π, at (3, 2).
    Seconds(M_PI / 2);
    ExpectNear(orbit->node().position(), {1, 4, 0}, 0.05f); // a quarter round, z replaced by 0
    Seconds(3 * M_PI / 2);
    ExpectNear(orbit->node().position(), {3, 2, 0}, 0.05f);
    // The angle keeps growing and is not wrapped back to 0 after a full turn.
    EXPECT_NEAR(orbit->currentAngle, 2 * M_PI, 0.04);
}

TEST_F(OrbitAndSpinTest, TheOrbitFollowsAMovingCentre) {
    MoveOnCircle* orbit = nullptr;
    eng::Node* centre = nullptr;
    Start([&] {
        centre = eng::Node::create("centre");
        orbit = eng::Node::create("moon")->addComponent<MoveOnCircle>();
        orbit->center = eng::Ref<eng::Node>(centre);
        // At speed 0 the angle stays at 0, one unit to the right of the centre, so a change of
        // position can come only from the centre moving.
        orbit->speed = 0;
    });
    Frames(2);
    ExpectNear(orbit->node().position(), {1, 0, 0});
    centre->setPosition({-4, 1, 0});
    Frames(1);
    ExpectNear(orbit->node().position(), {-3, 1, 0});
}

TEST_F(OrbitAndSpinTest, SpinTurnsAboutTheForwardAxis) {
    CRotate* spin = nullptr;
    Start([&] {
        eng::Node* n = eng::Node::create("wheel");
        n->setLocalEulerAngles({0, 0, 10});
        spin = n->addComponent<CRotate>();
        spin->speed = 90;
    });
    Seconds(1);
    // The spin adds to the starting angle: 10 + 90 degrees per second for 1 s = 100.
    EXPECT_NEAR(spin->node().localEulerAngles().z, 100, 0.5f);
    spin->node().setActive(false);
    Seconds(1);
    EXPECT_NEAR(spin->node().localEulerAngles().z, 100, 0.5f) << "only while active";
}

} // namespace
