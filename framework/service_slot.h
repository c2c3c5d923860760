#pragma once
// One implementation of a game-wide interface at a time, registered by the component that
// provides it (the ad layer, the running game's coin balance). The slot holds the provider
// weakly: once the provider is destroyed, or in a later engine, the slot reads as empty, so a
// caller never reaches a freed implementation and nothing needs clearing between scenes.
//
// Registration is last-wins; `clear` by a provider that was already replaced does nothing, so a
// scene change that creates the new provider before the old one's onDestroy keeps the new one.
#include "engine/core/node.h"
#include "framework/per_engine.h"

template <class Interface>
class ServiceSlot {
public:
    // `owner` is the component whose lifetime bounds `impl` (usually the same object).
    void set(eng::Component* owner, Interface* impl) {
        State& s = state_.get();
        s.owner = owner;
        s.impl = owner ? impl : nullptr;
    }
    void clear(const Interface* impl) {
        State& s = state_.get();
        if (s.impl == impl) s = State{};
    }
    // The registered implementation while its owner lives; null otherwise.
    Interface* get() {
        State& s = state_.get();
        return s.owner.get() ? s.impl : nullptr;
    }

private:
    struct State {
        eng::Ref<eng::Component> owner;
        Interface* impl = nullptr;
    };
    PerEngine<State> state_;
};
