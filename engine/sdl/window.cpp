/*
 * Opens an SDL window and runs an engine in it until it quits or a frame limit is reached. Each
 * loop pass refits the letterbox, turns SDL events into engine input, steps the engine by the real
 * time of the previous pass, then draws a list made of the caller's commands with ads and toasts
 * on top. The letterbox state ties the two directions together: the renderer maps design pixels to
 * output with it, and presses are mapped back through the same transform. It must therefore be
 * current before events are handled.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/ad_screen.h"
#include "engine/platform/bridge.h"
#include "engine/platform/url_opener.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/util/log.h"

namespace eng::sdl {

// Undoes the output transform. Offsets are in output pixels, so window units are multiplied by
// pixelRatio first, and y is flipped to a bottom-left origin. With ratio 2, scale 2, offset (40,
// 0) and screenH 800, window (100, 50) becomes output (200, 100) and screen (80, 750). Nothing is
// clamped: a point on the bars gives coordinates outside the screen. A scale of zero or less
// counts as 1, which avoids dividing by zero.
Vector2 windowToScreen(Vector2 windowPos, const OutputTransform& t, int screenH, float pixelRatio) {
    float s = t.scale > 0 ? t.scale : 1;
    float ox = windowPos.x * pixelRatio, oy = windowPos.y * pixelRatio;
    return {(ox - t.offsetX) / s, float(screenH) - (oy - t.offsetY) / s};
}

WindowApp::WindowApp(WindowConfig config) : config_(std::move(config)) {}

WindowApp::~WindowApp() { close(); }

// Does nothing when a window already exists. A failure after the video init goes through close(),
// so a failed call leaves nothing half open and can be repeated.
bool WindowApp::open() {
    if (window_) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log::error(std::string("Window: SDL video init failed: ") + SDL_GetError());
            return false;
        }
        // Set only when this object started the subsystems, so close() does not shut down video
        // that someone else initialised.
        videoInit_ = true;
    }
    // Without this hint a phone-style back key arrives only as a key event; both map to back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // High DPI lets the output have more pixels than the window has units, hence pixelRatio_.
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config_.width), std::max(1, config_.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log::error(std::string("Window: cannot open a window: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 135, 240);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdl_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        log::error(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        close();
        return false;
    }
    auto fonts = FontSet::shared();
    // Must come before the move on the next line, which empties the local pointer.
    installFontMeasurer(fonts);
    renderer_ = std::make_unique<Renderer>(sdl_, std::move(fonts));
    return true;
}

// The order matters: the Renderer frees its textures while the SDL_Renderer still exists, and that
// goes before its window. Each handle is cleared, so a second call, such as the destructor's after
// a failed open(), does nothing.
void WindowApp::close() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInit_ = false;
}

void WindowApp::updateLetterbox(int screenW, int screenH) {
    // Kept so that a resize event can refit the same design size to the new output.
    screenW_ = screenW;
    screenH_ = screenH;
    int ow = 0, oh = 0, ww = 0, wh = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // An output 2560 wide in a window 1280 wide gives 2; a zero window width gives 1.
    pixelRatio_ = ww > 0 ? float(ow) / float(ww) : 1.f;
    letterbox_ = fitLetterbox(ow, oh, screenW, screenH);
    if (renderer_) renderer_->setOutputTransform(letterbox_);
}

void WindowApp::handleEvent(const SDL_Event& e, Engine& engine) {
    auto toScreen = [&](int x, int y) { return windowToScreen({float(x), float(y)}, letterbox_, screenH_, pixelRatio_); };
    switch (e.type) {
    case SDL_QUIT:
        // A paused engine runs only the platform poll, and a quit acts at the end of a frame.
        engine.setPaused(false);
        engine.requestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        // A full-screen ad takes every press; the game underneath sees none of them.
        if (platform::AdScreen::get().press(toScreen(e.button.x, e.button.y), screenW_, screenH_)) {
            // The ad took this press while an earlier one was still held, so that one is ended
            // where it last was.
            if (Input::pointerHeld()) Input::injectPointerUp(Input::pointerPosition());
            break;
        }
        Input::injectPointerDown(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        // Under an ad a release passes only if the pointer is held, so a press begun before the ad
        // still ends.
        if (platform::AdScreen::get().panel() && !Input::pointerHeld()) break;
        Input::injectPointerUp(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (platform::AdScreen::get().panel()) break;
        Input::injectPointerMove(toScreen(e.motion.x, e.motion.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key counts as one press.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            if (e.type == SDL_KEYDOWN) Input::injectKeyDown(Key::Back);
            else Input::injectKeyUp(Key::Back);
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        engine.setPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine.setPaused(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (config_.pauseOnFocusLoss) engine.setPaused(true);
            // A press cut short by the focus change must not leave the pointer held for ever.
            if (Input::pointerHeld()) Input::injectPointerUp(Input::pointerPosition());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (config_.pauseOnFocusLoss) engine.setPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.setPaused(false);
            engine.requestQuit();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done at once, so later events in the same poll are mapped with the new size.
            updateLetterbox(screenW_, screenH_);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void WindowApp::showToast(std::string text) {
    if (text.empty()) return;
    // At most three wait; the oldest gives way.
    if (toasts_.size() >= 3) toasts_.pop_front();
    // Deadlines are added in clock order, which lets appendOverlays expire toasts from the front
    // and stop at the first live one.
    toasts_.push_back({std::move(text), clock_ + std::max(0.1f, config_.toastSeconds)});
}

void WindowApp::appendOverlays(render::DrawList& list) {
    appendAdOverlay(list);
    while (!toasts_.empty() && toasts_.front().until <= clock_) toasts_.pop_front();
    if (toasts_.empty()) return;
    // The newest toast only, as a phone shows it: a dark bubble at the lower part of the screen.
    const std::string& text = toasts_.back().text;
    // A height of 1280 gives 26; heights below 576 keep the minimum of 12.
    const int size = std::max(12, list.height / 48);
    float w = render::textMeasurer().advance(text, size, false);
    float padX = float(size), padY = float(size) * 0.6f;
    float bw = std::min(float(list.width) * 0.9f, w + 2 * padX), bh = float(size) * 1.2f + 2 * padY;
    float x0 = (float(list.width) - bw) / 2, y0 = float(list.height) * 0.12f;
    render::Command bg;
    bg.kind = render::CommandKind::Geometry;
    Color c{0.1f, 0.1f, 0.1f, 0.85f};
    bg.vertices = {{{x0, y0}, c, {}}, {{x0 + bw, y0}, c, {}}, {{x0 + bw, y0 + bh}, c, {}}, {{x0, y0 + bh}, c, {}}};
    bg.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back(std::move(bg));
    render::Command t;
    t.kind = render::CommandKind::TextRun;
    t.text.text = text;
    t.text.fontSize = size;
    // Text too wide for the bubble starts at its left padding and is cut by the clip. With width
    // 720, size 26 and text 700 wide, bw is 648, x0 is 36 and the text starts at (720 − 596) / 2 =
    // 62, which is x0 + padX.
    t.text.origin = {(float(list.width) - std::min(w, bw - 2 * padX)) / 2, y0 + padY + float(size) * 0.3f};
    t.clip = Rect{x0, y0, bw, bh};
    list.commands.push_back(std::move(t));
}

// Returns 1 if no window could be opened, otherwise 0. The window stays open afterwards. The
// launch and ad settings are saved here and put back at the end.
int WindowApp::run(Engine& engine, const BuildDrawList& build) {
    if (!open()) return 1;
    using Clock = std::chrono::steady_clock;
    bool launched = platform::UrlOpener::launching();
    platform::UrlOpener::setLaunch(true);
    const bool interactiveAds = platform::AdScreen::get().interactive();
    platform::AdScreen::get().setInteractive(true);
    platform::NativeBridge::get().setToastHook([this](const std::string& text) { showToast(text); });

    auto last = Clock::now();
    auto deadline = last;
    // No pass has been timed yet, so the first step uses the engine's own length.
    int64_t stepNs = engine.frameStepNs();
    SDL_Event e;
    while (!engine.hasQuit()) {
        updateLetterbox(engine.screenWidth(), engine.screenHeight());
        while (SDL_PollEvent(&e)) handleEvent(e, engine);

        engine.step(stepNs);
        ++frames_;
        if (engine.hasQuit()) break;

        list_.clear();
        list_.width = engine.screenWidth();
        list_.height = engine.screenHeight();
        if (build) build(list_);
        appendOverlays(list_);
        // The build callback may have changed the list's size, so the fit is redone for what is
        // really drawn.
        updateLetterbox(list_.width, list_.height);
        renderer_->draw(list_);
        SDL_RenderPresent(sdl_);
        if (config_.maxFrames > 0 && frames_ >= config_.maxFrames) break;

        // Sleep to the cap; a paused game only needs to notice events.
        int fps = engine.isPaused() ? 10 : (engine.targetFrameRate > 0 ? engine.targetFrameRate : config_.fps);
        if (fps > 0) {
            auto period = std::chrono::nanoseconds(1'000'000'000LL / fps);
            // Advancing the deadline, not the current time, keeps the average rate: a late wake-up
            // shortens the next sleep. At 60 fps the period is 16,666,666 ns.
            deadline += period;
            auto now = Clock::now();
            if (deadline < now - period) deadline = now; // fell behind: do not rush to catch up
            std::this_thread::sleep_until(deadline);
        }
        auto now = Clock::now();
        // Covers the whole pass including the sleep, with no upper cap, and is never zero.
        stepNs = std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count());
        // Runs on while the engine is paused, so toasts still expire.
        clock_ += double(stepNs) / 1e9;
        last = now;
    }
    // The hook captures this object, so it must not outlive the run.
    platform::NativeBridge::get().setToastHook(nullptr);
    platform::UrlOpener::setLaunch(launched);
    platform::AdScreen::get().setInteractive(interactiveAds);
    return 0;
}

} // namespace eng::sdl
