/*
 * Turns injected key, pointer and text events into input state that stays steady for a frame. The
 * inject calls only append to queues, and the getters read what the last beginFrame made of them,
 * so nothing injected shows until beginFrame runs again. All of it sits in one function-local
 * static shared by every caller, which reset puts back to defaults.
 */
#include "engine/core/input.h"

#include <vector>

namespace eng {
namespace {
// held lasts from press to release; down and up are edges that the next beginFrame clears.
struct KeyState {
    bool held = false, down = false, up = false;
};
struct PointerEvent {
    enum Kind { Move, Down, Up } kind;
    Vector2 pos;
};
struct State {
    KeyState keys[int(Key::Count)];
    std::vector<std::pair<Key, bool>> queued;
    Vector2 pointer;
    bool pHeld = false, pDown = false, pUp = false;
    std::vector<PointerEvent> pointerQueue;
    std::vector<Input::TextEdit> edits, editQueue;
    bool textWanted = false;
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

Vector2 Input::pointerPosition() { return st().pointer; }
bool Input::pointerDown() { return st().pDown; }
bool Input::pointerHeld() { return st().pHeld; }
bool Input::pointerUp() { return st().pUp; }
void Input::injectPointerMove(Vector2 p) { st().pointerQueue.push_back({PointerEvent::Move, p}); }
void Input::injectPointerDown(Vector2 p) { st().pointerQueue.push_back({PointerEvent::Down, p}); }
void Input::injectPointerUp(Vector2 p) { st().pointerQueue.push_back({PointerEvent::Up, p}); }

const std::vector<Input::TextEdit>& Input::textEdits() { return st().edits; }
void Input::injectText(std::string utf8) {
    if (!utf8.empty()) st().editQueue.push_back({TextEdit::Insert, std::move(utf8)});
}
void Input::injectBackspace() { st().editQueue.push_back({TextEdit::Backspace, {}}); }
bool Input::textInputWanted() { return st().textWanted; }
void Input::setTextInputWanted(bool on) { st().textWanted = on; }

void Input::beginFrame() {
    State& s = st();
    s.edits.clear();
    // The swap leaves editQueue with the list just cleared, so each edit is seen in one frame
    // only.
    s.edits.swap(s.editQueue);
    // Pointer: moves apply at once; a press or a release ends this frame's batch, so a quick
    // tap (down and up queued together) still shows "down" one frame and "up" the next.
    s.pDown = s.pUp = false;
    size_t used = 0;
    for (; used < s.pointerQueue.size(); ++used) {
        const PointerEvent& e = s.pointerQueue[used];
        s.pointer = e.pos;
        if (e.kind == PointerEvent::Down && !s.pHeld) {
            s.pHeld = s.pDown = true;
            // The break skips the loop's own increment, so the press is counted here; otherwise
            // the erase below would leave it queued.
            ++used;
            break;
        }
        if (e.kind == PointerEvent::Up && s.pHeld) {
            s.pHeld = false;
            s.pUp = true;
            ++used;
            break;
        }
    }
    s.pointerQueue.erase(s.pointerQueue.begin(), s.pointerQueue.begin() + long(used));

    for (auto& k : s.keys) k.down = k.up = false;
    // A press and release queued together still give one frame of "down", then "up" the next.
    std::vector<std::pair<Key, bool>> later;
    // Limits each key to one change a frame. With down, up, down queued for one key, three frames
    // show down, up, down; other keys are not held back.
    bool seen[int(Key::Count)] = {};
    for (auto& [k, isDown] : s.queued) {
        KeyState& ks = s.keys[int(k)];
        // Once a key has changed, its later events all wait, which keeps their order.
        if (seen[int(k)]) {
            later.push_back({k, isDown});
            continue;
        }
        // A press while held, or a release while not held, matches neither branch and is dropped
        // without an edge.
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

// Queued events are lost too, and a held key or pointer gives no up edge.
void Input::reset() { st() = State{}; }

} // namespace eng
