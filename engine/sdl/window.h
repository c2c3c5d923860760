#pragma once
// The window build's main loop: an SDL2 window (portrait, resizable) showing the engine's screen
// letterboxed, the mouse as the primary pointer, Esc and AC_BACK as the back key, the keyboard's
// text and backspace as typing (text input on only while a field wants it), pause on focus
// loss, quit on close, and a frame cap. The engine itself stays backend-free: this only feeds it
// input and the real frame time, and draws what the callback puts in the draw list.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/sdl/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {
class Engine;
}

namespace eng::sdl {

struct WindowConfig {
    std::string title = "menagerie";
    // Window size; 0 = half the engine's screen (smaller still when that does not fit the
    // desktop), so the default 1080x1920 screen opens a 540x960 window.
    int width = 0, height = 0;
    // A resized window resizes the engine's screen to its own shape, at the screen pixels per
    // window pixel it opened with, so layouts follow the window; off, the screen keeps its size
    // and is letterboxed into the window.
    bool screenFollowsWindow = true;
    int fps = 60;                  // frame cap when the engine sets no targetFrameRate
    bool pauseOnFocusLoss = true;
    bool vsync = false;            // the cap sleeps instead, so timing is the same on any display
    int64_t maxFrames = 0;         // stop after this many frames (tests); 0 = until quit
    float toastSeconds = 2;
};

// Window pixels (origin top left, as SDL reports them) → engine screen pixels (origin bottom
// left), through the letterbox; `pixelRatio` is output pixels per window unit (high-DPI).
Vector2 windowToScreen(Vector2 windowPos, const OutputTransform& t, int screenH, float pixelRatio = 1);

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
// The window that shows a screen: half its size, shrunk in its shape to the room when it does not
// fit (the desktop's usable area; 0 = unknown, no limit), never below 1 pixel.
Size windowSizeFor(Size screen, Size room);
// The screen a resized window asks for: the output's size times the screen pixels per output
// pixel (`density`), rounded, at least 1 by 1.
Size screenSizeFor(Size output, float density);

class WindowApp {
public:
    using BuildDrawList = std::function<void(render::DrawList&)>;

    explicit WindowApp(WindowConfig config = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Opens the window (if not yet open), then loops until the engine has quit: poll events,
    // step the engine with the real frame time, build the draw list, draw, present, sleep to
    // the cap. Returns 0, or 1 when no window could be opened.
    int run(Engine& engine, const BuildDrawList& build);

    bool open();
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // One event as the loop handles it (tests push synthetic ones through here or SDL_PushEvent).
    void handleEvent(const SDL_Event& e, Engine& engine);

    // A short label near the bottom of the screen for a few seconds (the native bridge's toasts).
    void showToast(std::string text);

    SDL_Window* window() const { return window_; }
    Renderer* renderer() const { return renderer_.get(); }
    const OutputTransform& letterbox() const { return letterbox_; }
    int64_t framesRun() const { return frames_; }
    const render::DrawList& lastDrawList() const { return list_; }

private:
    void updateLetterbox(int screenW, int screenH);
    void appendOverlays(render::DrawList& list);

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    OutputTransform letterbox_;
    float pixelRatio_ = 1;
    float density_ = 0; // screen pixels per output pixel, taken when the loop first draws
    int screenW_ = 0, screenH_ = 0;
    bool videoInit_ = false;
    int64_t frames_ = 0;
    render::DrawList list_;
    struct Toast {
        std::string text;
        double until;
    };
    std::deque<Toast> toasts_;
    double clock_ = 0;
};

} // namespace eng::sdl
