/*
 * Resets a simulated network's shared state and answers initialisation on a later frame, setting
 * the flag before the callback so the callback sees it.
 */
#include "engine/platform/sim_network.h"

#include "engine/platform/later.h"

namespace eng::platform {

void SimNetwork::reset() {
    scripts_ = {};
    calls_.clear();
    initialized_ = false;
}

void SimNetwork::initialize(std::function<void()> onComplete) {
    calls_.push_back("initialize");
    later(0, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

} // namespace eng::platform
