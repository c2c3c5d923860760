#pragma once
// Headless runner: one engine with a fixed frame step, a temporary private folder, a fixed
// preference key, a fake wall clock and a seeded generator. Tests and the scripted driver use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace eng::test {

struct RunnerConfig {
    int firstScene = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
    int64_t frameStepNs = 16'666'667;
    uint64_t seed = 1;
    // Fake wall clock: 2026-01-15 12:00:00 UTC by default, no local offset.
    int64_t clockStartUtcTicks = 17'684'784'000'000'000LL;
    int clockOffsetSeconds = 0;
    bool fakeClock = true;
    // Empty: a fresh temporary folder removed when the runner ends.
    std::string privateFolder;
    bool keepPrivateFolder = false;
    // Empty: a fixed test key. Otherwise the per-install key file in the private folder is used.
    bool useInstallKey = false;
    std::string locale = "en";
    bool captureLogs = true;
    bool echoLogs = false;
};

class Runner {
public:
    explicit Runner(RunnerConfig config = {});
    ~Runner();

    Engine& engine() { return *engine_; }
    SceneRegistry& scenes() { return engine_->scenes(); }
    const RunnerConfig& config() const { return config_; }
    const std::string& privateFolder() const { return privateFolder_; }

    bool start();                 // loads the first scene
    void step();                  // one frame
    void runFrames(int n);
    void runSeconds(double s);    // frames until s seconds of unscaled time have passed
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 6000);

    void pause();
    void resume();
    void resize(int w, int h);
    void quit();                  // requests quit and runs the frame that carries it out
    void jumpClock(double seconds);
    bool quitRequested() const { return engine_->quitRequested() || engine_->hasQuit(); }
    SceneInfo activeScene() const { return engine_->activeScene(); }

private:
    RunnerConfig config_;
    std::string privateFolder_;
    bool ownsFolder_ = false;
    std::unique_ptr<Engine> engine_;
};

} // namespace eng::test
