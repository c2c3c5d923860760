// The planks aim: which part of a side it heads for, from where it is, with the seeded
// generator, and its run round the track through the frame loop.
#include "picturequiz/aim_handler.h"

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "reveal_fixture.h"

namespace {

const eng::Vector2 kL{-3, -2};
const eng::Vector2 kR{3, 4};
// |R - L| / 1.5 per axis.
constexpr float kHx = 4, kHy = 4;

class AimTest : public RevealTest {
protected:
    AimHandler* Aim(eng::Vector3 at) {
        eng::Node* n = eng::Node::create("aim");
        n->setPosition(at);
        AimHandler* aim = n->addComponent<AimHandler>();
        aim->OnStart(kL, kR, 6);
        return aim;
    }
};

TEST_F(AimTest, EachSideTakesTheHalfNearerTheAimAndATieCountsAsFarther) {
    Start([] {});
    struct Case {
        const char* what;
        int side;
        eng::Vector3 at;
        float lo, hi; // range of the free coordinate
    };
    const Case cases[] = {
        {"bottom, aim near the top", 1, {0, 3.9f, 0}, kR.x - kHx, kR.x},
        {"bottom, aim near the bottom", 1, {0, -1, 0}, kL.x, kL.x + kHx},
        {"top, tie in y", 3, {0, 1, 0}, kL.x, kL.x + kHx},
        {"right, aim near the right", 2, {2, 0, 0}, kL.y, kL.y + kHy},
        {"left, aim near the left", 4, {-2, 0, 0}, kR.y - kHy, kR.y},
        {"left, tie in x", 4, {0, 0, 0}, kR.y - kHy, kR.y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AimHandler* aim = Aim(c.at);
        for (int i = 0; i < 50; ++i) {
            aim->SetMovePoint(c.side);
            const bool horizontal = c.side == 1 || c.side == 3;
            const float free = horizontal ? aim->moveToPoint.x : aim->moveToPoint.y;
            const float fixed = horizontal ? aim->moveToPoint.y : aim->moveToPoint.x;
            EXPECT_GE(free, c.lo);
            EXPECT_LE(free, c.hi);
            EXPECT_EQ(fixed, c.side == 1 ? kL.y : c.side == 2 ? kR.x : c.side == 3 ? kR.y : kL.x);
        }
        eng::destroyImmediate(&aim->node());
    }
}

// Corners the aim turns at in its first laps, for one seed.
std::vector<eng::Vector2> Turns(uint64_t seed) {
    eng::test::RunnerConfig config;
    config.seed = seed;
    eng::test::Runner runner(config);
    AimHandler* aim = nullptr;
    runner.scenes().add(0, "Main", [&] {
        eng::Node* n = eng::Node::create("aim");
        n->setPosition({0.5f, kL.y, 0});
        aim = n->addComponent<AimHandler>();
    });
    EXPECT_TRUE(runner.start());
    aim->OnStart(kL, kR, 6);
    EXPECT_EQ(aim->currentSide, 2) << "heads for the right side first";
    EXPECT_EQ(aim->moveToPoint.x, kR.x);
    std::vector<eng::Vector2> turns{aim->moveToPoint};
    std::vector<int> sides{aim->currentSide};
    for (int frame = 0; frame < 600 && turns.size() < 6; ++frame) {
        runner.step();
        const eng::Vector3 p = aim->node().position();
        EXPECT_EQ(p.z, 0);
        if (aim->moveToPoint.x != turns.back().x || aim->moveToPoint.y != turns.back().y) {
            turns.push_back(aim->moveToPoint);
            sides.push_back(aim->currentSide);
        }
    }
    EXPECT_EQ(sides, (std::vector<int>{2, 3, 4, 1, 2, 3}));
    return turns;
}

TEST(AimRunTest, TheAimGoesRoundTheSidesInTurnAndASeedRepeatsItsPath) {
    const std::vector<eng::Vector2> a = Turns(7), b = Turns(7), c = Turns(8);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(AimTest, TheAimMovesAtItsSpeedPerFrame) {
    AimHandler* aim = nullptr;
    Start([&] {
        eng::Node* n = eng::Node::create("aim");
        n->setPosition({0, kL.y, 0});
        aim = n->addComponent<AimHandler>();
    });
    aim->OnStart(kL, kR, 6);
    const eng::Vector3 before = aim->node().position();
    runner->step();
    const eng::Vector3 after = aim->node().position();
    const float moved = std::sqrt((after.x - before.x) * (after.x - before.x) + (after.y - before.y) * (after.y - before.y));
    EXPECT_NEAR(moved, 6 * eng::Time::delta(), 1e-4f);
}

} // namespace
