/*
 * Checks that a stream sends copies of a template along a path, one gap apart, up to a fixed
 * number. Build sets three copies, a gap of 0.5 s and speed 2, and creates one node per waypoint.
 * The tests start DoTask as a routine themselves, advance the clock and look up the copies by
 * name. The PathEnd component in the template counts how many copies were told that they had
 * arrived.
 */
#include "effects/spawn_and_move.h"

#include <limits>
#include <vector>

#include "effects_fixture.h"

namespace {

using eng::Vector3;

// Part of the copied template: counts the end-of-path calls its copies receive.
class PathEnd : public eng::Component {
    ENG_COMPONENT(PathEnd, "PathEnd")
public:
    // The copies are made by the template and the tests hold no pointer to their components, so
    // the count is shared. It outlives the engine, which is why Build sets it back to 0.
    static inline int arrivals = 0;
    void onCreate() override {
        registerCall("OnMoveComplete", [] { ++arrivals; });
    }
};

class SpawnAndMoveTest : public EffectsTest {
protected:
    void Build(std::vector<Vector3> points, bool withEndHandler = true) {
        PathEnd::arrivals = 0;
        Start([=, this] {
            stream = eng::Node::create("stream")->addComponent<SpawnAndMoveObjects>();
            stream->spawnTemplate = eng::Template("Fish", [withEndHandler](eng::Node& root) {
                if (withEndHandler) root.addComponent<PathEnd>();
            });
            stream->quality = 3;
            stream->gapTime = 0.5f;
            stream->tweenArgs.speed = 2; // the path below is 2 long: one second
            for (size_t i = 0; i < points.size(); ++i) {
                eng::Node* w = eng::Node::create("wp" + std::to_string(i));
                w->setPosition(points[i]);
                stream->path.push_back(eng::Ref<eng::Node>(w));
            }
        });
    }
    std::vector<eng::Node*> Fish() const {
        std::vector<eng::Node*> out;
        eng::forEachLiveNode([&](eng::Node& n) {
            if (n.name() == "Fish(Clone)") out.push_back(&n);
        });
        return out;
    }
    SpawnAndMoveObjects* stream = nullptr;
};

const std::vector<Vector3> kPath{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

TEST_F(SpawnAndMoveTest, CopiesFollowThePathOneGapApart) {
    Build(kPath);
    stream->startRoutine(stream->DoTask());
    // No frame has run since the routine was started, so the first copy is made inside
    // startRoutine.
    ASSERT_EQ(Fish().size(), 1u) << "the first copy at once";
    ExpectNear(Fish()[0]->position(), {0, 0, 0});
    // The first copy has covered 0.55 s × 2 = 1.1 units: one along x and 0.1 up the second leg.
    // The second copy was sent at 0.5 s.
    Seconds(0.55);
    ASSERT_EQ(Fish().size(), 2u);
    ExpectNear(Fish()[0]->position(), {1, 0.1f, 0}, 0.05f); // round the first corner
    Seconds(0.5);
    EXPECT_EQ(Fish().size(), 3u);
    Seconds(3);
    EXPECT_EQ(Fish().size(), 3u) << "quality copies, no more";
    for (eng::Node* f : Fish()) ExpectNear(f->position(), {1, 1, 0});
    EXPECT_EQ(PathEnd::arrivals, 3);
}

TEST_F(SpawnAndMoveTest, SuppliedWaypointsWinAndCopiesNeedNoEndHandler) {
    Build(kPath, false);
    // The scene nodes from Build are still listed in path, so ending at (6, 5) shows that these
    // positions take precedence.
    stream->SetWaypoints({{5, 5, 0}, {6, 5, 0}});
    stream->startRoutine(stream->DoTask());
    Seconds(3);
    ASSERT_EQ(Fish().size(), 3u);
    for (eng::Node* f : Fish()) ExpectNear(f->position(), {6, 5, 0});
    EXPECT_EQ(LogLines("OnMoveComplete"), 0);
}

TEST_F(SpawnAndMoveTest, NoUsablePathSendsNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    for (bool broken : {false, true}) {
        // An infinite coordinate spoils the whole path and is logged, while an empty path is
        // passed over silently.
        Build(broken ? std::vector<Vector3>{{0, 0, 0}, {inf, 0, 0}} : std::vector<Vector3>{});
        stream->startRoutine(stream->DoTask());
        // Starting the task a second time shows that the message is not repeated for each run.
        stream->startRoutine(stream->DoTask());
        Seconds(2);
        EXPECT_TRUE(Fish().empty());
        EXPECT_EQ(LogLines("not a finite position"), broken ? 1 : 0);
    }
}

} // namespace
