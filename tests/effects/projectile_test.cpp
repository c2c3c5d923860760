/*
 * Checks how a shooter places and arms a projectile, how the projectile moves, and how it reports
 * being off screen. Build creates the region, shooter and bullet and runs one frame, after which
 * Shoot can be called. Movement depends on the projectile's state: STAND holds it in place until
 * Move is called, while the off-screen test runs in both states and leaves the outcome to the
 * onDestroy callback.
 */
#include "effects/projectile.h"

#include <vector>

#include "effects_fixture.h"
#include "framework/ui_camera_extents.h"

namespace {

using eng::Vector3;

class ProjectileTest : public EffectsTest {
protected:
    // A shooter at (1, 2) turned 45 degrees, launching along +x at its default speed 3 into a
    // region scaled by 2.
    void Build(bool autoMove) {
        Start([=, this] {
            region = eng::Node::create("region");
            region->setLocalScale({2, 2, 2});
            shooter = eng::Node::create("shooter")->addComponent<Shooter>();
            shooter->node().setPosition({1, 2, 0});
            shooter->node().setEulerAngles({0, 0, 45});
            shooter->parentRegion = eng::Ref<eng::Node>(region);
            shooter->defaultSpeed = 3;
            shooter->direction = {1, 0, 0};
            shooter->autoMoveProjectile = autoMove;
            bullet = eng::Node::create("bullet")->addComponent<Projectile>();
        });
        Frames(1); // the shooter takes its speed at start
    }
    eng::Node* region = nullptr;
    Shooter* shooter = nullptr;
    Projectile* bullet = nullptr;
};

TEST_F(ProjectileTest, ShootPlacesAndArmsTheProjectile) {
    for (bool autoMove : {false, true}) {
        Build(autoMove);
        shooter->Shoot(bullet);
        eng::Node& b = bullet->node();
        EXPECT_EQ(b.parent(), region);
        ExpectNear(b.position(), {1, 2, 0});
        EXPECT_NEAR(b.eulerAngles().z, 45, 1e-3);
        // The region is scaled by 2 and the bullet's local scale is set to 1 beneath it, whereas
        // its position and rotation are those of the shooter in the world.
        ExpectNear(b.localScale(), {1, 1, 1});
        EXPECT_FLOAT_EQ(bullet->speed, 3);
        ExpectNear(bullet->direction, {1, 0, 0});
        EXPECT_EQ(bullet->state, autoMove ? Projectile::MOVE : Projectile::STAND);

        Seconds(1);
        // Speed 3 along x for one second leads from x = 1 to x = 4. Neither the 45 degree turn nor
        // the region's scale bends or stretches the path.
        ExpectNear(b.position(), autoMove ? Vector3{4, 2, 0} : Vector3{1, 2, 0}, 0.02f);
        if (!autoMove) {
            bullet->Move();
            Seconds(1);
            ExpectNear(b.position(), {4, 2, 0}, 0.02f);
        }
    }
}

TEST_F(ProjectileTest, OffScreenItReportsItselfEveryFrameAndLives) {
    Build(true);
    std::vector<Projectile*> reported;
    bullet->onDestroy = [&](Projectile* p) { reported.push_back(p); };
    // At 6 units per second the bullet is at 5.7 after 0.95 s, short of the edge, and at 6.3 after
    // 1.05 s, beyond it.
    bullet->speed = 6;
    bullet->direction = {1, 0, 0};
    bullet->Move();
    // From x = 0 the edge at width + 0.5 = 5.9 is reached in just under a second.
    Seconds(0.95);
    EXPECT_TRUE(reported.empty());
    Seconds(0.1);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), bullet);
    const size_t soFar = reported.size();
    Frames(5);
    EXPECT_EQ(reported.size(), soFar + 5);
    EXPECT_TRUE(eng::Ref<eng::Node>(&bullet->node()).live()) << "the owner of the callback decides";
}

TEST_F(ProjectileTest, TheScreenTestHoldsForAStandingProjectileAndNoCallbackIsHarmless) {
    Build(false);
    int reports = 0;
    bullet->onDestroy = [&](Projectile*) { ++reports; };
    // The margin is 0.5 beyond the visible height, so 0.6 is just outside, and three frames give
    // three reports without any movement.
    bullet->node().setPosition({0, -(UICameraExtents::height + 0.6f), 0});
    Frames(3);
    EXPECT_EQ(reports, 3);

    bullet->onDestroy = nullptr;
    bullet->speed = 10;
    bullet->direction = {0, -1, 0};
    bullet->Move();
    // Thirty frames at speed 10 cover about 5 units on top of the starting 0.6, which takes the
    // bullet past the limit of 5.
    Frames(30);
    EXPECT_LT(bullet->node().position().y, -(UICameraExtents::height + 5)) << "keeps flying";
}

} // namespace
