/*
 * Checks which waypoint the mover heads for after each leg, where it comes to rest and how it
 * treats empty, single, non-finite and out-of-range paths. Build creates a walker on the first
 * waypoint and supplies the path either as positions or as scene nodes. A LegLog on the same
 * walker records each completed leg, and the tests compare that record with the expected order of
 * waypoints.
 */
#include "effects/path_mover.h"

#include <cmath>
#include <limits>
#include <vector>

#include "effects_fixture.h"
#include "engine/anim/tween.h"

namespace {

using eng::Vector3;

// Sits after the mover on the same object and hears the same completion call: by then the
// mover has chosen its next waypoint, and the object stands where the finished leg ended.
class LegLog : public eng::Component {
    ENG_COMPONENT(LegLog, "LegLog")
public:
    eng::Ref<MoveOnPath> mover;
    std::vector<int> targets;
    std::vector<Vector3> arrivals;
    void onCreate() override {
        registerCall("MoveToPointComplete", [this] {
            arrivals.push_back(node().position());
            // currentIndex is already the next target here, so targets[i] is the waypoint chosen
            // after leg i and not the one just reached.
            targets.push_back(mover->currentIndex);
        });
    }
};

const std::vector<Vector3> kThree{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

class PathMoverTest : public EffectsTest {
protected:
    void Build(std::vector<Vector3> points, MoveOnPath::LoopType loop, bool supplied = true) {
        Start([=, this] {
            eng::Node* walker = eng::Node::create("walker");
            walker->setPosition(points.empty() ? Vector3{} : points.front());
            mover = walker->addComponent<MoveOnPath>();
            mover->speed = 10; // legs of length 1 take six frames
            mover->loopType = loop;
            // Positions go straight to SetWaypoints, while the other branch fills paths with
            // nodes, which the mover has to read for itself.
            if (supplied) {
                mover->SetWaypoints(points);
            } else {
                for (size_t i = 0; i < points.size(); ++i) {
                    eng::Node* w = eng::Node::create("wp" + std::to_string(i));
                    w->setPosition(points[i]);
                    mover->paths.push_back(eng::Ref<eng::Node>(w));
                }
            }
            // The log must be added after the mover. The other way round it would hear the
            // completion first and record the old index.
            log = walker->addComponent<LegLog>();
            log->mover = eng::Ref<MoveOnPath>(mover);
        });
    }
    MoveOnPath* mover = nullptr;
    LegLog* log = nullptr;
};

TEST_F(PathMoverTest, LoopTypesChooseTheNextWaypoint) {
    struct Case {
        MoveOnPath::LoopType loop;
        std::vector<int> firstTargets; // the target after start, then after each leg
    } cases[] = {
        {MoveOnPath::LoopType::pingPong, {1, 2, 1, 0, 1, 2, 1}},
        {MoveOnPath::LoopType::loop, {1, 2, 0, 1, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        Build(kThree, c.loop);
        Frames(1);
        // The first target is chosen at start without a completed leg, so it is missing from the
        // log and has to be read here, before the first leg ends.
        std::vector<int> seen{mover->currentIndex};
        Seconds(3);
        seen.insert(seen.end(), log->targets.begin(), log->targets.end());
        ASSERT_GE(seen.size(), c.firstTargets.size()) << int(c.loop);
        seen.resize(c.firstTargets.size());
        EXPECT_EQ(seen, c.firstTargets) << int(c.loop);
        // Each leg ends on the waypoint it was heading for.
        for (size_t i = 0; i + 1 < c.firstTargets.size(); ++i)
            ExpectNear(log->arrivals[i], kThree[size_t(c.firstTargets[i])]);
    }
}

TEST_F(PathMoverTest, WithoutLoopItComesToRestOnTheLastWaypoint) {
    Build(kThree, MoveOnPath::LoopType::none, false);
    Frames(3);
    const Vector3 midway = mover->node().position();
    EXPECT_GT(midway.x, 0.1f);
    EXPECT_LT(midway.x, 0.9f) << "a leg takes time";
    Seconds(2);
    ExpectNear(mover->node().position(), kThree.back());
    EXPECT_EQ(mover->currentIndex, 2);
    // Reaching waypoint 1 selects 2, and reaching 2 leaves the index at 2. That makes two entries
    // for two legs.
    EXPECT_EQ(log->targets, (std::vector<int>{2, 2})) << "the last completion starts nothing";
    EXPECT_FALSE(eng::Tween::isTweening(&mover->node()));
}

TEST_F(PathMoverTest, ThePathIsTakenFromTheSceneObjectsOnce) {
    Build(kThree, MoveOnPath::LoopType::none, false);
    // One frame is enough for the mover to start and copy the node positions, so moving wp2
    // afterwards has no influence on where the walk ends.
    Frames(1);
    eng::findByName("wp2")->setPosition({5, 5, 0}); // too late: the path is fixed
    Seconds(2);
    ExpectNear(mover->node().position(), kThree.back());
}

TEST_F(PathMoverTest, OneWaypointStaysAtIndexZero) {
    struct Case {
        MoveOnPath::LoopType loop;
        bool keepsTweening;
    } cases[] = {
        {MoveOnPath::LoopType::none, false},
        {MoveOnPath::LoopType::loop, true},
        {MoveOnPath::LoopType::pingPong, true},
    };
    for (const auto& c : cases) {
        Build({{2, 3, 0}}, c.loop);
        Frames(30);
        EXPECT_EQ(mover->currentIndex, 0) << int(c.loop);
        ExpectNear(mover->node().position(), {2, 3, 0});
        // Zero-length legs complete one per frame, never several in one.
        if (c.keepsTweening) {
            // In 30 frames, one completion per frame gives at most 30, and the lower bound of 28
            // leaves a little room for starting up. Completing within the starting call would run
            // away instead.
            EXPECT_GE(log->targets.size(), 28u) << int(c.loop);
            EXPECT_LE(log->targets.size(), 30u) << int(c.loop);
        } else {
            EXPECT_TRUE(log->targets.empty());
        }
    }
}

TEST_F(PathMoverTest, AZeroLengthLegCompletesInALaterFrame) {
    Build({{1, 1, 0}, {1, 1, 0}}, MoveOnPath::LoopType::none);
    mover->currentIndex = 0; // before its start, so the call below is its first leg
    // Called by hand, this picks index 1 and starts a leg between two equal points. The log must
    // stay empty until a frame has run, which shows that the leg did not end inside the call.
    mover->MoveToPointComplete();
    EXPECT_EQ(mover->currentIndex, 1);
    EXPECT_TRUE(log->targets.empty()) << "not inside the starting call";
    Frames(1);
    EXPECT_FALSE(log->targets.empty());
}

TEST_F(PathMoverTest, AnEmptyPathDoesNothing) {
    Build({}, MoveOnPath::LoopType::pingPong);
    Frames(10);
    EXPECT_EQ(mover->currentIndex, 0);
    EXPECT_FALSE(eng::Tween::isTweening(&mover->node()));
}

TEST_F(PathMoverTest, ANonFiniteWaypointIsLoggedOnceAndIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Build({{0, 0, 0}, {nan, 1, 0}, {1, 1, 0}}, MoveOnPath::LoopType::loop);
    Frames(10);
    // Two more attempts to set off must neither move the walker nor log the message again.
    mover->MoveToPointComplete();
    mover->MoveToPointComplete();
    Frames(10);
    // The walker does not skip ahead to the valid third waypoint either; it stays at its starting
    // place.
    ExpectNear(mover->node().position(), {0, 0, 0});
    EXPECT_FALSE(eng::Tween::isTweening(&mover->node()));
    EXPECT_EQ(LogLines("not a finite position"), 1);
}

TEST_F(PathMoverTest, AnIndexOutsideThePathStopsWithAWarning) {
    Start([this] {
        mover = eng::Node::create("walker")->addComponent<MoveOnPath>();
        mover->SetWaypoints(kThree);
        mover->loopType = MoveOnPath::LoopType::pingPong;
        // The index is set in the builder so that it is already wrong when the mover starts. The
        // path has three points, so valid values are 0 to 2.
        mover->currentIndex = 7;
    });
    Frames(5);
    EXPECT_EQ(LogLines("outside the path"), 1);
    EXPECT_FALSE(eng::Tween::isTweening(&mover->node()));
}

} // namespace
