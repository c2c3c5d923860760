#pragma once
// Per-engine wiring of animation, tweens and audio, and the animation history tests read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace eng::anim {

// Adds the per-frame work to the engine: tweens (Phase::Tweens), animators and clip players
// (Phase::Animation), audio pause and backend poll (Phase::PlatformPoll). Idempotent per
// engine; components and tweens also call it when first used, but a runner should call it
// right after making the engine so no hook is added while another phase is running.
void install(Engine& engine);
bool installed(const Engine& engine);

// What animators and clip players started, in order: headless tests read this.
struct HistoryEntry {
    enum class Kind { State, Clip };
    int64_t frame = 0;
    Ref<Node> node;
    std::string nodeName;
    Kind kind = Kind::State;
    std::string name;
};
const std::vector<HistoryEntry>& history();
void clearHistory();
void recordHistory(Node& node, HistoryEntry::Kind kind, const std::string& name);

// State that lives as long as one engine: a fresh T whenever the running engine changes.
template <class T>
T& perEngine() {
    static uint32_t epoch = 0;
    static std::unique_ptr<T> value;
    Engine* e = Engine::current();
    uint32_t now = e ? e->epoch() : 0;
    if (!value || now != epoch) {
        value = std::make_unique<T>();
        epoch = now;
    }
    return *value;
}

namespace detail {
// Something the animation phase advances (animators, clip players).
class Animated {
public:
    virtual ~Animated() = default;
    virtual void animate(float scaledDelta) = 0;
};
void registerAnimated(Component* c);
// Hooks the other parts of this module supply.
void runTweens();
void pollAudio(Engine& engine);
} // namespace detail

} // namespace eng::anim
