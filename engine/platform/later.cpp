/*
 * Delays a callback by re-posting it to the engine once per frame until its count runs out.
 */
#include "engine/platform/later.h"

#include <memory>

#include "engine/core/engine.h"

namespace eng::platform {
namespace {

void postCounting(std::shared_ptr<std::function<void()>> fn, int remaining) {
    Engine* e = Engine::current();
    if (!e) return;
    // With frames = 2 the count goes 2, 1, 0 over three posts. The shared pointer lets every hop
    // use the same callable instead of copying it.
    e->post([fn, remaining] {
        if (remaining <= 0) (*fn)();
        else postCounting(fn, remaining - 1);
    });
}

} // namespace

void later(int frames, std::function<void()> fn) {
    postCounting(std::make_shared<std::function<void()>>(std::move(fn)), frames);
}

} // namespace eng::platform
