#pragma once
// Keys as the game sees them. Edges are true for exactly one frame; injected or polled events
// take effect at the start of the next frame (the platform poll).
// Typed text is a separate stream: the keyboard's text and backspace presses, in the order they
// came, handed over all at once in the next frame and readable for that frame only.
#include <cstdint>
#include <string>
#include <vector>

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

    // One step of typing: text (UTF-8, as the keyboard composed it) or one backspace.
    struct TextEdit {
        enum Kind { Insert, Backspace } kind = Insert;
        std::string text; // for Insert
    };
    // This frame's typing, in the order it came.
    static const std::vector<TextEdit>& textEdits();
    static void injectText(std::string utf8);
    static void injectBackspace();
    // Whether something on screen takes typing (a focused text field); the window turns the
    // platform's text input (an on-screen keyboard) on and off by it.
    static bool textInputWanted();
    static void setTextInputWanted(bool on);

    // Called by the engine in the platform poll.
    static void beginFrame();
    static void reset();
};

} // namespace eng
