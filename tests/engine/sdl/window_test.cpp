// The window loop under SDL's dummy video driver: input conversion, back key, pause on focus
// loss and quit on close all reach the engine through its normal frame loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/platform/bridge.h"
#include "engine/sdl/window.h"
#include "engine/test/runner.h"

using namespace eng;

TEST(Letterbox, FitsTheDesignAreaAndMapsThePointerBack) {
    struct Case {
        int ow, oh;
        float scale, ox, oy;
    } cases[] = {
        {540, 960, 0.5f, 0, 0},     // the default window
        {1000, 960, 0.5f, 230, 0},  // wider: bars left and right
        {540, 1200, 0.5f, 0, 120},  // taller: bars above and below
        {1080, 1920, 1, 0, 0},
    };
    for (const Case& c : cases) {
        sdl::OutputTransform t = sdl::fitLetterbox(c.ow, c.oh, 1080, 1920);
        EXPECT_FLOAT_EQ(t.scale, c.scale) << c.ow << "x" << c.oh;
        EXPECT_FLOAT_EQ(t.offsetX, c.ox);
        EXPECT_FLOAT_EQ(t.offsetY, c.oy);
        // The design area's top-left window corner is screen (0, 1920); its bottom right (1080, 0).
        Vector2 tl = sdl::windowToScreen({c.ox, c.oy}, t, 1920);
        Vector2 br = sdl::windowToScreen({c.ow - c.ox, c.oh - c.oy}, t, 1920);
        EXPECT_NEAR(tl.x, 0, 1e-3);
        EXPECT_NEAR(tl.y, 1920, 1e-3);
        EXPECT_NEAR(br.x, 1080, 1e-3);
        EXPECT_NEAR(br.y, 0, 1e-3);
    }
    // High-DPI: window units are half the output pixels.
    sdl::OutputTransform hi = sdl::fitLetterbox(1080, 1920, 1080, 1920);
    Vector2 p = sdl::windowToScreen({270, 480}, hi, 1920, 2);
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
}

namespace {
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
} // namespace

TEST(WindowApp, LoopFeedsInputPauseAndQuitToTheEngine) {
    test::Runner runner;
    runner.scenes().add(0, "Main", [] {});
    ASSERT_TRUE(runner.start());
    Engine& engine = runner.engine();

    struct Seen {
        int64_t frame;
        bool down, up, back, backUp;
        Vector2 pos;
    };
    std::vector<Seen> seen;
    engine.addPhaseHook(Phase::PointerDispatch, [&] {
        seen.push_back({engine.frameCount(), Input::pointerDown(), Input::pointerUp(), Input::getKeyDown(Key::Back),
                        Input::getKeyUp(Key::Back), Input::pointerPosition()});
    });

    sdl::WindowConfig cfg;
    cfg.width = 540;
    cfg.height = 960;
    cfg.maxFrames = 3;
    cfg.fps = 0; // no sleeping in tests
    sdl::WindowApp app(cfg);
    if (!app.open()) GTEST_SKIP() << "no SDL video driver (tests set SDL_VIDEODRIVER=dummy)";

    int builds = 0;
    auto build = [&](render::DrawList& list) {
        ++builds;
        EXPECT_EQ(list.width, 1080);
        EXPECT_EQ(list.height, 1920);
        render::Command c;
        c.kind = render::CommandKind::Clear;
        c.clearColor = {0, 0.5f, 0, 1};
        list.commands.push_back(c);
    };

    // The window centre is the screen centre; a press and a release in one poll give "down"
    // in the first frame and "up" in the next, as the engine's input rule says.
    SDL_Event e = mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    SDL_PushEvent(&e);
    e = mouse(SDL_MOUSEBUTTONUP, 270, 240);
    SDL_PushEvent(&e);
    e = key(SDL_KEYDOWN, SDLK_AC_BACK);
    SDL_PushEvent(&e);
    EXPECT_EQ(app.run(engine, build), 0);
    EXPECT_EQ(app.framesRun(), 3);
    EXPECT_EQ(builds, 3);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen[0].down);
    EXPECT_TRUE(seen[0].back);
    EXPECT_NEAR(seen[0].pos.x, 540, 1);
    EXPECT_NEAR(seen[0].pos.y, 960, 1);
    EXPECT_TRUE(seen[1].up);
    EXPECT_NEAR(seen[1].pos.y, 1440, 1);
    EXPECT_TRUE(Input::getKey(Key::Back));

    // Esc is the back key too; auto-repeat is not a new press.
    seen.clear();
    e = key(SDL_KEYUP, SDLK_AC_BACK);
    app.handleEvent(e, engine);
    e = key(SDL_KEYDOWN, SDLK_ESCAPE);
    e.key.repeat = 1;
    app.handleEvent(e, engine);
    runner.step();
    runner.step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].backUp);
    EXPECT_FALSE(seen[1].back);
    e = key(SDL_KEYDOWN, SDLK_ESCAPE);
    app.handleEvent(e, engine);
    runner.step();
    EXPECT_TRUE(seen.back().back);

    // Focus loss pauses, focus gain resumes.
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine);
    runner.step();
    EXPECT_TRUE(engine.isPaused());
    size_t frozen = seen.size();
    runner.step();
    EXPECT_EQ(seen.size(), frozen); // paused: no UI dispatch
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
    runner.step();
    EXPECT_FALSE(engine.isPaused());

    // Closing the window quits, even while paused, and ends the loop.
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(app.run(engine, build), 0);
    EXPECT_TRUE(engine.hasQuit());
}

TEST(WindowApp, ToastsAreDrawnOverTheGame) {
    test::Runner runner;
    runner.scenes().add(0, "Main", [] {});
    ASSERT_TRUE(runner.start());
    sdl::WindowConfig cfg;
    cfg.maxFrames = 2;
    cfg.fps = 0;
    sdl::WindowApp app(cfg);
    if (!app.open()) GTEST_SKIP() << "no SDL video driver";
    int frame = 0;
    app.run(runner.engine(), [&](render::DrawList&) {
        if (++frame == 1) platform::NativeBridge::get().showToast("Copied to clipboard");
    });
    bool found = false;
    for (const auto& c : app.lastDrawList().commands)
        if (c.kind == render::CommandKind::TextRun && c.text.text == "Copied to clipboard") found = true;
    EXPECT_TRUE(found);
    EXPECT_GT(app.renderer()->lastFrame().textRuns, 0u);
}

TEST(WindowApp, KeyboardTextAndBackspaceBecomeTypingInOrder) {
    test::Runner runner;
    runner.scenes().add(0, "Main", [] {});
    ASSERT_TRUE(runner.start());
    sdl::WindowApp app;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xC3\xA9t\xC3\xA9", sizeof(e.text.text));
    app.handleEvent(e, runner.engine());
    // A held backspace repeats: each repeat is one more backspace; other keys type nothing.
    e = key(SDL_KEYDOWN, SDLK_BACKSPACE);
    app.handleEvent(e, runner.engine());
    e.key.repeat = 1;
    app.handleEvent(e, runner.engine());
    app.handleEvent(key(SDL_KEYUP, SDLK_BACKSPACE), runner.engine());
    app.handleEvent(key(SDL_KEYDOWN, SDLK_a), runner.engine());
    runner.step();
    const auto& edits = Input::textEdits();
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].kind, Input::TextEdit::Insert);
    EXPECT_EQ(edits[0].text, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(edits[1].kind, Input::TextEdit::Backspace);
    EXPECT_EQ(edits[2].kind, Input::TextEdit::Backspace);
    runner.step();
    EXPECT_TRUE(Input::textEdits().empty()); // readable for one frame only
}

TEST(WindowSize, HalfTheScreenThatFitsTheDesktopAndAScreenThatFollowsTheWindow) {
    struct Case {
        sdl::Size screen, room, window;
    } cases[] = {
        {{1080, 1920}, {0, 0}, {540, 960}},        // the default, no desktop known
        {{1080, 2400}, {1920, 1040}, {468, 1040}}, // a tall phone shrunk to the desktop's height
        {{1536, 2048}, {700, 0}, {700, 933}},      // or to its width
        {{1536, 2048}, {2560, 1400}, {768, 1024}},
        {{1, 1}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::windowSizeFor(c.screen, c.room), c.window) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(sdl::screenSizeFor({540, 1200}, 2), (sdl::Size{1080, 2400}));
    EXPECT_EQ(sdl::screenSizeFor({333, 500}, 1.5f), (sdl::Size{500, 750}));
    EXPECT_EQ(sdl::screenSizeFor({0, 0}, 2), (sdl::Size{1, 1}));
}

TEST(WindowApp, AResizedWindowResizesTheScreenToItsShape) {
    test::RunnerConfig rc;
    rc.screenWidth = 1080;
    rc.screenHeight = 2400;
    test::Runner runner(rc);
    runner.scenes().add(0, "Main", [] {});
    ASSERT_TRUE(runner.start());
    sdl::WindowConfig cfg;
    cfg.width = 540;
    cfg.height = 1200;
    cfg.maxFrames = 1;
    cfg.fps = 0;
    sdl::WindowApp app(cfg);
    if (!app.open()) GTEST_SKIP() << "no SDL video driver";
    int w = 0, h = 0;
    SDL_GetWindowSize(app.window(), &w, &h);
    std::vector<std::pair<int, int>> drawn;
    auto build = [&](render::DrawList& list) { drawn.push_back({list.width, list.height}); };
    app.run(runner.engine(), build);
    SDL_SetWindowSize(app.window(), w * 3 / 2, h);
    SDL_PumpEvents();
    int ow = 0, oh = 0;
    SDL_GetWindowSize(app.window(), &ow, &oh);
    if (ow != w * 3 / 2) GTEST_SKIP() << "this video driver does not resize windows";
    cfg.maxFrames = 2;
    app.run(runner.engine(), build);
    // A window half as wide again: the screen grows by half its width, the height stays.
    EXPECT_EQ(runner.engine().screenWidth(), 1620);
    EXPECT_EQ(runner.engine().screenHeight(), 2400);
    EXPECT_EQ(drawn.back(), (std::pair{1620, 2400}));
    EXPECT_NEAR(app.letterbox().offsetX, 0, 1);
}
