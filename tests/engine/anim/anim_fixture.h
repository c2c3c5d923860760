#pragma once
// A runner with the animation module installed and one scene built by the test.
#include <functional>
#include <memory>

#include "engine/anim/system.h"
#include "engine/test/runner.h"

namespace animtest {

struct Fixture {
    std::unique_ptr<eng::test::Runner> runner;
    void begin(std::function<void()> build) {
        runner = std::make_unique<eng::test::Runner>();
        eng::anim::install(runner->engine());
        runner->scenes().add(0, "Test", std::move(build));
        runner->start();
    }
    eng::Engine& engine() { return runner->engine(); }
    int64_t frame() { return runner->engine().frameCount(); }
    void step(int n = 1) { runner->runFrames(n); }
};

// A component that runs test code in chosen callbacks.
struct Probe : eng::Component {
    ENG_COMPONENT(Probe, "Test.Probe")
public:
    std::function<void()> enable, update, late;
    void onEnable() override {
        if (enable) enable();
    }
    void onUpdate() override {
        if (update) update();
    }
    void onLateUpdate() override {
        if (late) late();
    }
};

} // namespace animtest
