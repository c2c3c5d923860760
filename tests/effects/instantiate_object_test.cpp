/*
 * Checks how many copies the spawner makes over time, where they are placed and what ends the
 * sequence. Build creates the spawner and lets the test's configure function set its fields inside
 * the scene builder, before a frame has run. The tests then advance the clock and count live nodes
 * by the name that a copy of the template carries.
 */
#include "effects/instantiate_object.h"

#include "effects_fixture.h"
#include "engine/util/log.h"

namespace {

using eng::Vector3;

class InstantiateObjectTest : public EffectsTest {
protected:
    // configure is copied into the builder along with the other captures, and it runs after the
    // template is set, so a test may override whatever was prepared here.
    void Build(std::function<void(InstantiateObject&)> configure) {
        Start([=, this] {
            spawner = eng::Node::create("spawner");
            spawner->setPosition({2, 1, 0});
            spawner->setEulerAngles({0, 0, 30});
            spawner->setLocalScale({2, 2, 2});
            auto* c = spawner->addComponent<InstantiateObject>();
            // The template's scale of 5 and the spawner's scale of 2 both differ from 1, so a copy
            // at local scale 1 cannot have got it by inheriting either.
            c->gameObj = eng::Template("Star", [](eng::Node& root) { root.setLocalScale({5, 5, 5}); });
            configure(*c);
            copier = c;
        });
    }
    int Copies() const {
        int n = 0;
        eng::forEachLiveNode([&](eng::Node& node) { n += node.name() == "Star(Clone)"; }, true);
        return n;
    }
    eng::Node* spawner = nullptr;
    InstantiateObject* copier = nullptr;
};

TEST_F(InstantiateObjectTest, CountsOfCopiesOverTime) {
    struct Case {
        const char* what;
        bool repeat, infinity;
        int numRepeat;
        int afterDelay, afterTwoGaps, atTheEnd;
    } cases[] = {
        // delay 0.5 s, gap 1 s; readings just after 0.5 s, 2.5 s and at 10 s.
        {"one copy without repeat, whatever infinity says", false, true, 5, 1, 1, 1},
        {"one copy without repeat, infinity off", false, false, 5, 1, 1, 1},
        {"numRepeat 2 makes three", true, false, 2, 1, 3, 3},
        {"infinity keeps going", true, true, 0, 1, 3, 10},
    };
    for (const auto& c : cases) {
        Build([&](InstantiateObject& o) {
            o.delayTime = 0.5f;
            o.gapTime = 1;
            o.repeat = c.repeat;
            o.infinity = c.infinity;
            o.numRepeat = c.numRepeat;
        });
        // The steps add up to readings at 0.45, 0.55, 2.55 and 10 s, each kept clear of the moment
        // a copy is due.
        Seconds(0.45);
        EXPECT_EQ(Copies(), 0) << c.what;
        Seconds(0.1);
        EXPECT_EQ(Copies(), c.afterDelay) << c.what;
        Seconds(2.0);
        EXPECT_EQ(Copies(), c.afterTwoGaps) << c.what;
        Seconds(7.45);
        EXPECT_EQ(Copies(), c.atTheEnd) << c.what;
    }
}

TEST_F(InstantiateObjectTest, TheSequenceEndsOneGapAfterTheLastCopy) {
    Build([](InstantiateObject& o) {
        o.repeat = true;
        o.infinity = false;
        o.numRepeat = 2;
        o.gapTime = 1;
    });
    Seconds(2.1); // copies in the second frame, then 1 s and 2 s later
    EXPECT_EQ(Copies(), 3);
    EXPECT_TRUE(copier->sequenceRunning());
    // The last copy came at about 2 s and the sequence still waits out its final gap, so it is
    // running at 2.1 s and finished at 3.1 s.
    Seconds(1.0);
    EXPECT_FALSE(copier->sequenceRunning());
    EXPECT_EQ(Copies(), 3);
}

TEST_F(InstantiateObjectTest, CopiesStandAtTheSpawnerAtLocalScaleOne) {
    for (bool isChild : {true, false}) {
        Build([&](InstantiateObject& o) { o.isChild = isChild; });
        Frames(2);
        eng::Node* star = eng::findByName("Star(Clone)");
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->parent(), isChild ? spawner : nullptr);
        ExpectNear(star->position(), {2, 1, 0});
        EXPECT_NEAR(star->eulerAngles().z, 30, 1e-3);
        // The scale is local: under the spawner, which is scaled by 2, a child copy therefore
        // appears twice as large as a free one.
        ExpectNear(star->localScale(), {1, 1, 1});
    }
}

TEST_F(InstantiateObjectTest, RepeatWithoutAGapLogsAndCopiesNothing) {
    Build([](InstantiateObject& o) { o.repeat = true; });
    Seconds(2);
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(LogLines("You must set gap time between each repeat."), 1);
}

TEST_F(InstantiateObjectTest, StoppingTheObjectStopsTheSequence) {
    Build([](InstantiateObject& o) {
        o.repeat = true;
        o.gapTime = 0.5f;
    });
    // Copies come at about 0, 0.5 and 1 s, which gives three. The 3 s after deactivation would
    // have room for about six more.
    Seconds(1.2);
    const int made = Copies();
    EXPECT_EQ(made, 3);
    spawner->setActive(false);
    Seconds(3);
    EXPECT_EQ(Copies(), made);
}

} // namespace
