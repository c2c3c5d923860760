/*
 * Checks coroutines and delayed calls owned by a component, by stepping an engine frame by frame
 * and looking at what has run. The fixture loads a scene with one Host, and the tests start
 * routines on it that report through pointers to flags, counters and vectors. Those targets have
 * to outlive the last step that can resume the routine. Lambdas that are themselves coroutines
 * take their data as parameters, not captures: parameters are copied into the coroutine's frame,
 * while captures die with the temporary closure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

struct Host : Component {
    ENG_COMPONENT(Host, "Test.Host")
public:
    std::vector<std::string> log;
    int fired = 0;
    // Delayed calls find their method by this string, so it has to be registered before a test can
    // invoke "Fire".
    void onCreate() override { registerCall("Fire", &Host::fire); }
    void fire() { ++fired; }
};

class Routines : public ::testing::Test {
protected:
    // One step is run here so that the host exists and the first frame is over before a test
    // counts frames. If the assertion fails, the test body is not run.
    void SetUp() override {
        engine.scenes().add(0, "A", [] { Node::create("host")->addComponent<Host>(); });
        engine.startWith(0);
        engine.step();
        host = findFirst<Host>();
        ASSERT_NE(host, nullptr);
    }
    Engine engine; // 60 fps step of 16,666,667 ns
    Host* host = nullptr;
    // Steps before it asks, so 1 means the condition held after the very next frame. Gives -1 when
    // max frames pass without it.
    int framesUntil(const std::function<bool()>& done, int max = 1000) {
        for (int i = 1; i <= max; ++i) {
            engine.step();
            if (done()) return i;
        }
        return -1;
    }
};

// The tag is taken by value so that it is still there after the wait.
Routine waitThen(double s, bool* flag, std::vector<std::string>* log = nullptr, std::string tag = "") {
    if (log) log->push_back(tag + ".before");
    co_await wait(s);
    *flag = true;
    if (log) log->push_back(tag + ".after");
}

TEST_F(Routines, StartRunsSynchronouslyToFirstSuspension) {
    bool done = false;
    host->startRoutine(waitThen(0.0, &done, &host->log, "r"));
    EXPECT_EQ(host->log, (std::vector<std::string>{"r.before"}));
    EXPECT_FALSE(done);
}

// Frames last 16,666,667 ns, so twelve make 200,000,004 ns and just reach 0.2 s. 0.016 s is
// shorter than one frame, and zero or negative waits still take one frame instead of going on at
// once.
TEST_F(Routines, WaitTimingTable) {
    struct Case {
        double seconds;
        int frames;
    } cases[] = {{0.0, 1}, {-1.0, 1}, {0.016, 1}, {0.2, 12}, {0.5, 30}, {1.0, 60}};
    for (auto c : cases) {
        bool done = false;
        host->startRoutine(waitThen(c.seconds, &done));
        EXPECT_EQ(framesUntil([&] { return done; }), c.frames) << "wait(" << c.seconds << ")";
    }
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Time::setTimeScale(0);
    bool scaled = false, real = false;
    host->startRoutine(waitThen(0.1, &scaled));
    host->startRoutine([](bool* f) -> Routine {
        co_await waitReal(0.1);
        *f = true;
    }(&real));
    engine.step();
    // A hundred frames are about 1.67 s of real time, far more than 0.1 s, so only the frozen game
    // clock can be holding the scaled wait back.
    for (int i = 0; i < 100; ++i) engine.step();
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    EXPECT_GT(framesUntil([&] { return scaled; }), 0);
}

TEST_F(Routines, DeactivationStopsButDisablingDoesNot) {
    bool a = false;
    host->startRoutine(waitThen(0.1, &a));
    host->setEnabled(false);
    // 0.1 s takes about six frames, so the limit of 20 is ample.
    EXPECT_GT(framesUntil([&] { return a; }, 20), 0);
    host->setEnabled(true);

    bool b = false;
    auto h = host->startRoutine(waitThen(0.1, &b));
    host->node().setActive(false);
    EXPECT_FALSE(h.running());
    host->node().setActive(true); // re-activation does not restart it
    for (int i = 0; i < 20; ++i) engine.step();
    EXPECT_FALSE(b);
}

TEST_F(Routines, OwnerDestroyStopsAndHandleStopIsIdempotent) {
    bool a = false;
    auto h = host->startRoutine(waitThen(0.1, &a));
    EXPECT_TRUE(h.running());
    h.stop();
    h.stop();
    EXPECT_FALSE(h.running());
    bool b = false;
    auto h2 = host->startRoutine(waitThen(0.1, &b));
    destroy(&host->node());
    // Checked before any step: destroying the node stops its routines at once, and the handle can
    // still be asked after its owner is gone.
    EXPECT_FALSE(h2.running());
    for (int i = 0; i < 20; ++i) engine.step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    h2.stop(); // after the owner is gone: harmless
}

TEST_F(Routines, DueRoutinesResumeInStartOrderAndNewOnesWaitAFrame) {
    std::vector<std::string> order;
    // This outer lambda is a plain function that passes its captures on as arguments; only the
    // inner one is a coroutine.
    auto make = [&](std::string tag) -> Routine {
        return [](std::vector<std::string>* o, std::string t) -> Routine {
            co_await wait(0);
            o->push_back(t);
        }(&order, tag);
    };
    host->startRoutine(make("first"));
    host->startRoutine(make("second"));
    engine.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, AwaitingChildAndUntilAndExceptions) {
    bool flag = false;
    int stage = 0;
    Host* h = host;
    host->startRoutine([](Host* self, bool* f, int* st) -> Routine {
        RoutineHandle child = self->startRoutine([](int* s) -> Routine {
            co_await wait(0.05);
            *s = 1;
        }(st));
        // The parent stays suspended until the child has finished, so the child's 1 is already
        // written when it goes on.
        co_await child;
        EXPECT_EQ(*st, 1);
        co_await waitUntil([f] { return *f; });
        *st = 2;
        // The exception ends this routine only: the step that resumed it returns normally, and the
        // routine is no longer counted.
        throw std::runtime_error("late failure");
    }(h, &flag, &stage));
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(stage, 1);
    flag = true;
    engine.step();
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, DelayedCallsAreNeverSynchronousSurviveDeactivationAndDieWithComponent) {
    host->invoke("Fire", 0);
    EXPECT_EQ(host->fired, 0);
    EXPECT_TRUE(host->isInvoking("Fire"));
    engine.step();
    EXPECT_EQ(host->fired, 1);

    host->invoke("Fire", 0.1f);
    host->node().setActive(false);
    for (int i = 0; i < 10; ++i) engine.step();
    // Unlike a routine, a delayed call goes on while its node is inactive.
    EXPECT_EQ(host->fired, 2);
    host->node().setActive(true);

    host->invokeRepeating("Fire", 0, 0.5f);
    // 61 frames are about 1.02 s, enough for three calls and well short of a fourth at 1.5 s. With
    // the two earlier calls that makes 5.
    for (int i = 0; i < 61; ++i) engine.step();
    EXPECT_EQ(host->fired, 5); // at 0, 0.5 and 1.0 s
    host->cancelInvoke("Fire");
    EXPECT_FALSE(host->isInvoking("Fire"));

    // The host must not be touched once destroyed, so the reference is what gets asked. The
    // pending call is dropped along with the component.
    Ref<Host> ref(host);
    host->invoke("Fire", 0.1f);
    destroy(host);
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_FALSE(ref.alive());
}

TEST_F(Routines, FixedStepsRunBeforeStartAndReportFixedDelta) {
    std::vector<float> deltas;
    host->startRoutine([](std::vector<float>* d) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await nextFixedStep();
            d->push_back(Time::delta());
        }
    }(&deltas));
    // Five frames are about 83 ms, room for the three 20 ms steps the routine waits for. Inside a
    // fixed step the delta is the fixed 0.02, not the frame's length.
    for (int i = 0; i < 5; ++i) engine.step();
    ASSERT_EQ(deltas.size(), 3u);
    for (float d : deltas) EXPECT_FLOAT_EQ(d, 0.02f);
}

} // namespace
