/*
 * Checks the rate at which a spawner fires and the flight of a single shot to its destination. The
 * spawner tests count live shots by the name that copies of the template carry. The flight tests
 * create a shot directly, hand it a target and a speed through Initalize, and then ask whether its
 * node still exists. A shot removes itself on arrival, so the tests watch it through a Ref.
 */
#include "effects/pathed_projectile.h"

#include "effects_fixture.h"

namespace {

using eng::Vector3;

class PathedProjectileTest : public EffectsTest {
protected:
    static int Shots() {
        int n = 0;
        eng::forEachLiveNode([&](eng::Node& node) { n += node.name() == "Shot(Clone)"; });
        return n;
    }
    // The template adds the component without a destination or speed; the spawner has to fill in
    // both for each copy.
    static eng::Template Shot() {
        return eng::Template("Shot", [](eng::Node& root) { root.addComponent<PathedProjectile>(); });
    }
};

TEST_F(PathedProjectileTest, TheSpawnerFiresOncePerFireRate) {
    PathedProjectileSpawner* gun = nullptr;
    Start([&] {
        eng::Node* target = eng::Node::create("target");
        target->setPosition({100, 0, 0}); // far: the shots stay in flight
        gun = eng::Node::create("gun")->addComponent<PathedProjectileSpawner>();
        gun->node().setPosition({0, 3, 0});
        gun->Projectile = Shot();
        gun->destination = eng::Ref<eng::Node>(target);
        gun->speed = 1;
        gun->fireRate = 1;
    });
    Seconds(0.97);
    EXPECT_EQ(Shots(), 0);
    Seconds(0.05);
    ASSERT_EQ(Shots(), 1) << "the first shot one second after start";
    eng::Node* shot = eng::findByName("Shot(Clone)");
    EXPECT_EQ(shot->parent(), nullptr);
    auto* flight = shot->getComponent<PathedProjectile>();
    EXPECT_EQ(flight->destination.get(), eng::findByName("target"));
    EXPECT_FLOAT_EQ(flight->speed, 1);
    // Shots fall at about 1, 2 and 3 s and the clock now stands at 3.12 s, so three have been
    // fired.
    Seconds(2.1); // the countdown restarts at fireRate: no catching up
    EXPECT_EQ(Shots(), 3);
}

TEST_F(PathedProjectileTest, AZeroFireRateFiresOneShotPerFrame) {
    Start([&] {
        auto* gun = eng::Node::create("gun")->addComponent<PathedProjectileSpawner>();
        gun->Projectile = Shot();
        gun->destination = eng::Ref<eng::Node>(eng::Node::create("target"));
        // The distance keeps the new shots from counting as arrived, so that each of the ten is
        // still there to be counted.
        gun->node().setPosition({50, 0, 0});
    });
    Frames(10);
    EXPECT_EQ(Shots(), 10);
}

TEST_F(PathedProjectileTest, AShotFliesStraightAndVanishesOnItsDestination) {
    PathedProjectile* flight = nullptr;
    eng::Node* target = nullptr;
    Start([&] {
        target = eng::Node::create("target");
        target->setPosition({3, 4, 0});
        flight = eng::Node::create("Shot(Clone)")->addComponent<PathedProjectile>();
        // The offset (3, 4) has length 5, so at speed 5 the flight takes one second and is at
        // (1.5, 2) halfway.
        flight->Initalize(target, 5); // five units away: one second
    });
    // The Ref can still be asked about the node after it has been destroyed, which the plain
    // flight pointer cannot.
    eng::Ref<eng::Node> shot(&flight->node());
    Seconds(0.5);
    ASSERT_TRUE(shot.live());
    ExpectNear(shot->position(), {1.5f, 2, 0}, 0.05f);
    Seconds(0.52);
    EXPECT_FALSE(shot.alive()) << "no overshoot, then gone";
}

TEST_F(PathedProjectileTest, AShotStartingOnItsDestinationGoesInItsFirstFrame) {
    eng::Ref<eng::Node> shot;
    Start([&] {
        eng::Node* target = eng::Node::create("target");
        target->setPosition({1, 1, 0});
        eng::Node* n = eng::Node::create("Shot(Clone)");
        // The shot starts 0.005 from the target and has speed 0, so it can vanish only because
        // being that close counts as having arrived.
        n->setPosition({1, 1.005f, 0});
        n->addComponent<PathedProjectile>()->Initalize(target, 0);
        shot = eng::Ref<eng::Node>(n);
    });
    Frames(1);
    EXPECT_FALSE(shot.alive());
}

TEST_F(PathedProjectileTest, WithoutADestinationItLogsOnceAndStays) {
    PathedProjectile* flight = nullptr;
    Start([&] {
        flight = eng::Node::create("Shot(Clone)")->addComponent<PathedProjectile>();
        flight->node().setPosition({2, 2, 0});
        // The speed is not zero, so the shot stays put because it lacks a destination.
        flight->speed = 3;
    });
    Frames(20);
    ExpectNear(flight->node().position(), {2, 2, 0});
    EXPECT_EQ(LogLines("no destination"), 1);
}

} // namespace
