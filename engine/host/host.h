#pragma once
// The host: what the shipped game runs in. One engine with the UI, animation and physics modules
// installed, the private data folder with its preferences, the wall clock and the seeded
// generator. The window loop and the executable's headless and scripted modes drive it; the
// test runner is a host with test fixtures added.
//
// Set-up, in this order:
//   statics  - game-static resets (`runResets`), the injected input, the log echo;
//   folder   - the private folder is created (0700) when missing and becomes `privatePath`;
//   clock    - the system clock, or a fake one from `clockStartUtcTicks` that moves only with
//              the frame step, so a run repeats exactly;
//   prefs    - opened from the private folder with the preference key already chosen (the
//              per-install key file unless a caller fixed a key before);
//   services - the simulated platform services are reset (ad networks, store, ad screen) and
//              the scripted HTTP fake is installed;
//   engine   - built with the screen, dpi, frame step and seed; quit saves the preferences;
//              hooks in this order: canvas sizing, pointer dispatch and layout, tweens and
//              animation, then the physics step and the pointer's world hits, then the HTTP
//              poll and the ad panel's countdown (platform phase).
// Teardown runs the other way: engine, preferences, back to the system clock, resets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace eng {

struct HostConfig {
    int firstScene = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
    // 1/60 s rounded up, so 12 frames make at least 0.2 s.
    int64_t frameStepNs = 16'666'667;
    uint64_t seed = 1;
    // Saves and preferences; created when missing.
    std::string privateFolder;
    bool fakeClock = false;
    int64_t clockStartUtcTicks = 0;
    int clockOffsetSeconds = 0;
    bool echoLogs = true;
};

class Host {
public:
    explicit Host(HostConfig config);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Engine& engine() { return *engine_; }
    SceneRegistry& scenes() { return engine_->scenes(); }
    const std::string& privateFolder() const { return privateFolder_; }

    bool start();                 // loads the first scene
    void step();                  // one frame of the fixed step
    void runFrames(int n);
    void runSeconds(double s);    // frames until s seconds of unscaled time have passed
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 6000);

    void pause();
    void resume();
    void resize(int w, int h);
    void quit();                  // requests quit and runs the frame that carries it out
    bool quitRequested() const { return engine_->quitRequested() || engine_->hasQuit(); }
    SceneInfo activeScene() const { return engine_->activeScene(); }

private:
    int firstScene_;
    std::string privateFolder_;
    std::unique_ptr<Engine> engine_;
};

} // namespace eng
