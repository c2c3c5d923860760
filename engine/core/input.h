#pragma once
// Keys as the game sees them. Edges are true for exactly one frame; injected or polled events
// take effect at the start of the next frame (the platform poll).
#include <cstdint>

#include "engine/util/math.h"

namespace eng {

enum class Key { Back, Count };

class Input {
public:
    static bool getKeyDown(Key k);
    static bool getKey(Key k);
    static bool getKeyUp(Key k);

    // Backends and tests report raw key changes; they are applied in the next platform poll.
    static void injectKeyDown(Key k);
    static void injectKeyUp(Key k);
    static void injectKeyPress(Key k) { injectKeyDown(k); injectKeyUp(k); }

    // The primary pointer (mouse or first touch), in screen pixels with the origin at the
    // bottom left. Edges follow the same one-frame rule as keys.
    static Vector2 pointerPosition();
    static bool pointerDown();  // pressed this frame
    static bool pointerHeld();
    static bool pointerUp();    // released this frame
    static void injectPointerMove(Vector2 screenPos);
    static void injectPointerDown(Vector2 screenPos);
    static void injectPointerUp(Vector2 screenPos);

    // Called by the engine in the platform poll.
    static void beginFrame();
    static void reset();
};

} // namespace eng
