/*
 * Checks the swing of MoveOnLine between two end nodes by reading its x position at chosen times.
 * Build places the ends one unit apart and sets speed 1, so elapsed seconds and distance travelled
 * are the same number. The tolerances leave room for positions changing in whole frames.
 */
#include "effects/line_mover.h"

#include "effects_fixture.h"
#include "engine/anim/tween.h"

namespace {

using eng::Vector3;

class LineMoverTest : public EffectsTest {
protected:
    // Ends at (0, 0) and (1, 0); speed 1, so a leg between them takes one second.
    void Build(Vector3 startAt, bool withEnds = true) {
        Start([=, this] {
            eng::Node* a = eng::Node::create("A");
            eng::Node* b = eng::Node::create("B");
            b->setPosition({1, 0, 0});
            eng::Node* swinger = eng::Node::create("swinger");
            swinger->setPosition(startAt);
            mover = swinger->addComponent<MoveOnLine>();
            mover->speed = 1;
            // Without this step both nodes still exist, but the mover has no reference to them.
            if (withEnds) {
                mover->pointA = eng::Ref<eng::Node>(a);
                mover->pointB = eng::Ref<eng::Node>(b);
            }
        });
    }
    float X() const { return mover->node().position().x; }
    MoveOnLine* mover = nullptr;
};

TEST_F(LineMoverTest, OnPointAItSwingsTowardsPointBAtOnce) {
    Build({0, 0, 0});
    Seconds(0.5);
    EXPECT_NEAR(X(), 0.5f, 0.03f);
    Seconds(0.5);
    EXPECT_NEAR(X(), 1.0f, 0.03f);
    Seconds(0.5);
    EXPECT_NEAR(X(), 0.5f, 0.03f) << "and back";
    Seconds(10);
    EXPECT_TRUE(eng::Tween::isTweening(&mover->node())) << "for ever";
}

TEST_F(LineMoverTest, AwayFromPointAItFirstGoesThere) {
    Build({-1, 0, 0});
    Seconds(0.5);
    EXPECT_NEAR(X(), -0.5f, 0.03f) << "heading for A";
    // Half a second finishes the way from -1 to A at 0, and the other half covers the first half
    // of the swing. One second later it has touched B at 1 and come back to 0.5.
    Seconds(0.5 + 0.5);
    EXPECT_NEAR(X(), 0.5f, 0.05f) << "then swinging towards B";
    Seconds(1.0);
    EXPECT_NEAR(X(), 0.5f, 0.05f) << "back from B";
}

TEST_F(LineMoverTest, WithoutEndsItStaysAndSaysSo) {
    Build({3, 0, 0}, false);
    Seconds(1);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_EQ(LogLines("no pointA"), 1);
}

} // namespace
