#pragma once
// Keys as the game sees them. Edges are true for exactly one frame; injected or polled events
// take effect at the start of the next frame (the platform poll).
#include <cstdint>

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

    // Called by the engine in the platform poll.
    static void beginFrame();
    static void reset();
};

} // namespace eng
