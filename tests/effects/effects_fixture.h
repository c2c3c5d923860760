#pragma once
// One headless engine per test, a scene built by the test, captured logs, and a few readings
// that the motion tests share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "engine/util/math.h"
#include "tests/framework/captured_logs.h"

class EffectsTest : public ::testing::Test {
protected:
    // The builder runs as the first scene's builder; the scene is live after this returns and
    // no frame has run yet.
    void Start(std::function<void()> build) {
        runner.reset(); // one engine at a time
        runner = std::make_unique<eng::test::Runner>();
        runner->scenes().add(0, "Main", std::move(build));
        ASSERT_TRUE(runner->start());
        eng::log::clearCaptured();
    }
    void Frames(int n) { runner->runFrames(n); }
    void Seconds(double s) { runner->runSeconds(s); }

    static int LogLines(const std::string& part) { return CapturedLogs::Lines(part); }

    std::unique_ptr<eng::test::Runner> runner;
};

inline void ExpectNear(eng::Vector3 got, eng::Vector3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}
