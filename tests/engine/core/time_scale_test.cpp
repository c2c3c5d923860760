// Scaled time under fractional and large time scales: routine waits and delayed destroys end on
// the frame their exact scaled sum says, as unscaled ones do.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"

using namespace eng;

namespace {

struct Owner : Component {
    ENG_COMPONENT(Owner, "Test.TimeScaleOwner")
};

Routine waitThen(double seconds, bool* done) {
    co_await wait(seconds);
    *done = true;
}

// Frames stepped until `done` holds, from a scene that has run one frame at scale 1.
int framesUntil(Engine& e, const std::function<bool()>& done, int max = 600) {
    for (int i = 1; i <= max; ++i) {
        e.step();
        if (done()) return i;
    }
    return -1;
}

struct Case {
    float scale;
    float seconds;
    int frames; // at the 16,666,667 ns headless step
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "scale " << c.scale << ", " << c.seconds << " s, " << c.frames << " frames";
}

class ScaledTiming : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine.scenes().add(0, "A", [] { Node::create("owner")->addComponent<Owner>(); });
        engine.startWith(0);
        engine.step();
        engine.timeScale = GetParam().scale;
    }
    Engine engine;
};

TEST_P(ScaledTiming, RoutineWait) {
    bool done = false;
    findFirst<Owner>()->startRoutine(waitThen(GetParam().seconds, &done));
    EXPECT_EQ(framesUntil(engine, [&] { return done; }), GetParam().frames);
}

TEST_P(ScaledTiming, DelayedDestroy) {
    Node* n = Node::create("doomed");
    Ref<Node> ref(n);
    destroy(n, GetParam().seconds);
    EXPECT_EQ(framesUntil(engine, [&] { return !ref.alive(); }), GetParam().frames);
}

// 0.2 s is 12 frames unscaled: half speed doubles it exactly, double speed halves it.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledTiming,
                         ::testing::Values(Case{1.f, 0.2f, 12}, Case{0.5f, 0.2f, 24}, Case{0.25f, 0.2f, 48},
                                           Case{2.f, 0.2f, 6}, Case{0.5f, 1.f, 120}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return "scale" + std::to_string(int(i.param.scale * 100)) + "_ms" +
                                    std::to_string(int(i.param.seconds * 1000 + 0.5f));
                         });

} // namespace
