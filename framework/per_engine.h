#pragma once
// State that must not outlive the engine it was made for (sprites, textures, registries of
// components): a T made anew whenever the running engine changes, so a second engine (the next
// test, a restart) never meets the first one's objects.
#include <cstdint>

#include "engine/core/engine.h"

template <class T>
class PerEngine {
public:
    T& get() {
        const uint32_t e = eng::Engine::current() ? eng::Engine::current()->epoch() : 0;
        if (epoch_ != e) {
            value_ = T{};
            epoch_ = e;
        }
        return value_;
    }

private:
    uint32_t epoch_ = 0;
    T value_{};
};
