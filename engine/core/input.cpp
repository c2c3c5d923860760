#include "engine/core/input.h"

#include <vector>

namespace eng {
namespace {
struct KeyState {
    bool held = false, down = false, up = false;
};
struct State {
    KeyState keys[int(Key::Count)];
    std::vector<std::pair<Key, bool>> queued;
};
State& st() {
    static State s;
    return s;
}
} // namespace

bool Input::getKeyDown(Key k) { return st().keys[int(k)].down; }
bool Input::getKey(Key k) { return st().keys[int(k)].held; }
bool Input::getKeyUp(Key k) { return st().keys[int(k)].up; }
void Input::injectKeyDown(Key k) { st().queued.push_back({k, true}); }
void Input::injectKeyUp(Key k) { st().queued.push_back({k, false}); }

void Input::beginFrame() {
    State& s = st();
    for (auto& k : s.keys) k.down = k.up = false;
    // A press and release queued together still give one frame of "down", then "up" the next.
    std::vector<std::pair<Key, bool>> later;
    bool seen[int(Key::Count)] = {};
    for (auto& [k, isDown] : s.queued) {
        KeyState& ks = s.keys[int(k)];
        if (seen[int(k)]) {
            later.push_back({k, isDown});
            continue;
        }
        if (isDown && !ks.held) {
            ks.held = ks.down = true;
            seen[int(k)] = true;
        } else if (!isDown && ks.held) {
            ks.held = false;
            ks.up = true;
            seen[int(k)] = true;
        }
    }
    s.queued = std::move(later);
}

void Input::reset() { st() = State{}; }

} // namespace eng
