/*
 * Hooks audio polling, tweens and component animation into an engine's frame phases, and keeps the
 * list of animated components and the history. That state sits in a World from perEngine, so a
 * change of running engine starts it empty and uninstalled. Registering a component installs the
 * hooks first; the animation phase then advances the active, enabled ones and drops dead
 * references.
 */
#include "engine/anim/system.h"

#include <algorithm>

#include "engine/anim/properties.h"

namespace eng::anim {

namespace {

struct World {
    bool installed = false;
    std::vector<Ref<Component>> animated;
    std::vector<HistoryEntry> history;
};

World& world() { return perEngine<World>(); }

void runAnimation() {
    World& w = world();
    // A copy: an event may create or destroy animated components.
    std::vector<Ref<Component>> list = w.animated;
    const float dt = Engine::get().delta();
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<detail::Animated*>(c)) a->animate(dt);
    }
    std::erase_if(w.animated, [](const Ref<Component>& r) { return !r.alive(); });
}

} // namespace

void install(Engine& engine) {
    World& w = world();
    if (w.installed) return;
    w.installed = true;
    registerUiBindings();
    engine.addPhaseHook(Phase::PlatformPoll, [&engine] { detail::pollAudio(engine); });
    engine.addPhaseHook(Phase::Tweens, [] { detail::runTweens(); });
    engine.addPhaseHook(Phase::Animation, [] { runAnimation(); });
}

bool installed(const Engine& engine) {
    Engine* cur = Engine::current();
    // world() answers for the current engine only, so any other engine reads as not installed.
    return cur == &engine && world().installed;
}

const std::vector<HistoryEntry>& history() { return world().history; }
void clearHistory() { world().history.clear(); }

void recordHistory(Node& node, HistoryEntry::Kind kind, const std::string& name) {
    Engine* e = Engine::current();
    // The name is copied so the entry stays readable after the node is gone.
    world().history.push_back({e ? e->frameCount() : 0, Ref<Node>(&node), node.name(), kind, name});
}

namespace detail {
void registerAnimated(Component* c) {
    if (Engine* e = Engine::current()) install(*e);
    World& w = world();
    Ref<Component> r(c);
    // A second entry would animate the component twice a frame.
    if (std::find(w.animated.begin(), w.animated.end(), r) == w.animated.end()) w.animated.push_back(r);
}
} // namespace detail

} // namespace eng::anim
