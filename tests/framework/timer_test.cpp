/*
 * Steps an engine runner frame by frame to pin down when Timer::Schedule runs a task and what
 * cancels it. Each wait belongs to an owner component: destroying or deactivating the owner's node
 * ends it, while disabling just the component does not. The fixture starts a scene with two
 * owners, and the tests count frames until their callbacks fire. Timer::behaviour is shared static
 * state that holds the owner of the last accepted call.
 */
#include "framework/timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"

namespace {

struct Owner : eng::Component {
    ENG_COMPONENT(Owner, "Test.TimerOwner")
};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {
            eng::Node::create("a")->addComponent<Owner>();
            eng::Node::create("b")->addComponent<Owner>();
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        auto all = eng::findAll<Owner>();
        ASSERT_EQ(all.size(), 2u);
        // The test needs two different owners; which node each one sits on does not matter.
        a = all[0];
        b = all[1];
    }
    // Frames stepped until `done`, or -1.
    int framesUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 1; i <= max; ++i) {
            runner.step();
            if (done()) return i;
        }
        return -1;
    }
    eng::test::Runner runner;
    Owner* a = nullptr;
    Owner* b = nullptr;
};

TEST_F(TimerTest, TaskRunsAfterTheDelayNeverInsideSchedule) {
    // 60 fps: a wait of s seconds ends after ceil(s * 60) frames; 0 means the next frame.
    struct Case {
        float delay;
        int frames;
    } cases[] = {{0.f, 1}, {-1.f, 1}, {0.1f, 6}, {0.2f, 12}, {0.5f, 30}};
    for (auto c : cases) {
        int calls = 0;
        Timer::Schedule(a, c.delay, [&] { ++calls; });
        EXPECT_EQ(calls, 0) << c.delay;
        EXPECT_EQ(framesUntil([&] { return calls > 0; }), c.frames) << c.delay;
        // 40 more frames outlast the longest delay, 30 frames, so a timer that repeated would be
        // caught.
        runner.runFrames(40);
        EXPECT_EQ(calls, 1) << "called once only, delay " << c.delay;
    }
    EXPECT_EQ(Timer::behaviour.get(), a);
}

TEST_F(TimerTest, WaitsAreIndependentAndShorterOnesEndFirst) {
    std::vector<std::string> order;
    Timer::Schedule(a, 0.5f, [&] { order.push_back("long"); });
    Timer::Schedule(a, 0.1f, [&] { order.push_back("short"); });
    Timer::Schedule(b, 0.3f, [&] { order.push_back("other owner"); });
    EXPECT_EQ(Timer::behaviour.get(), b);
    // The waits end after 6, 18 and 30 frames, in an order unlike the one they were scheduled in.
    runner.runFrames(31);
    EXPECT_EQ(order, (std::vector<std::string>{"short", "other owner", "long"}));
}

TEST_F(TimerTest, GameSpeedZeroFreezesTheWait) {
    bool done = false;
    eng::Time::setTimeScale(0);
    Timer::Schedule(a, 0.05f, [&] { done = true; });
    runner.runFrames(300);
    EXPECT_FALSE(done);
    eng::Time::setTimeScale(1);
    // 0.05 s is 3 frames at 60 fps, so the 300 frozen frames counted for nothing towards the wait.
    EXPECT_EQ(framesUntil([&] { return done; }), 3);
}

TEST_F(TimerTest, LosingTheOwnerCancelsTheTask) {
    bool destroyedFired = false, deactivatedFired = false, survivorFired = false;
    Timer::Schedule(a, 0.2f, [&] { destroyedFired = true; });
    Timer::Schedule(b, 0.2f, [&] { deactivatedFired = true; });
    // Only 5 of the 12 frames pass, so both waits are still pending when their owners go.
    runner.runFrames(5);
    eng::destroy(&a->node());
    b->node().setActive(false);
    runner.runFrames(60);
    EXPECT_FALSE(destroyedFired);
    EXPECT_FALSE(deactivatedFired);

    // Reactivating does not bring the old wait back, but new ones run.
    b->node().setActive(true);
    runner.runFrames(60);
    EXPECT_FALSE(deactivatedFired);
    Timer::Schedule(b, 0.f, [&] { survivorFired = true; });
    runner.step();
    EXPECT_TRUE(survivorFired);
}

TEST_F(TimerTest, DisablingTheComponentAloneDoesNotCancel) {
    bool fired = false;
    Timer::Schedule(a, 0.1f, [&] { fired = true; });
    a->setEnabled(false);
    runner.runFrames(6);
    EXPECT_TRUE(fired);
}

TEST_F(TimerTest, MissingOwnerOrTaskLogsAndSchedulesNothing) {
    // This accepted call makes a the last owner, which the final check relies on. The log is
    // cleared after it, so the two captured entries belong to the two refused calls.
    Timer::Schedule(a, 0.f, [] {});
    eng::log::clearCaptured();
    bool fired = false;
    Timer::Schedule(nullptr, 0.f, [&] { fired = true; });
    Timer::Schedule(b, 0.f, Timer::Task());
    runner.runFrames(2);
    EXPECT_FALSE(fired);
    EXPECT_EQ(eng::log::captured().size(), 2u);
    EXPECT_EQ(Timer::behaviour.get(), a) << "a refused call does not move the last owner";
}

TEST_F(TimerTest, AFailingTaskIsLoggedNotRetriedAndSparesOthers) {
    int failing = 0, other = 0;
    // Both tasks are due in the same frame, so the exception has to be caught per task for the
    // second one to run. Ten frames leave room for a retry to show up.
    Timer::Schedule(a, 0.f, [&] {
        ++failing;
        throw std::runtime_error("boom");
    });
    Timer::Schedule(a, 0.f, [&] { ++other; });
    runner.runFrames(10);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(eng::log::capturedContains("boom"));
}

TEST_F(TimerTest, ATaskMayScheduleTheNextOne) {
    std::vector<int64_t> frames;
    Timer::Schedule(a, 0.f, [&] {
        frames.push_back(eng::Time::frameCount());
        // Even with delay 0 the inner task waits for the following frame, so a task that
        // reschedules itself cannot loop within one frame.
        Timer::Schedule(a, 0.f, [&] { frames.push_back(eng::Time::frameCount()); });
    });
    runner.runFrames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

} // namespace
