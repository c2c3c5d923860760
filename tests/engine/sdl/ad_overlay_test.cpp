/*
 * Draws the ads of two simulated networks over a plain game screen and checks single pixels, then
 * sends SDL mouse events through the window. In the first test an ad is loaded, a frame passes, it
 * is shown, and shoot() renders the overlay offscreen. The second test checks who receives a
 * click: the ad panel has to take it before the game's input does. Screen and pixel y grow
 * upwards, while SDL's window y grows downwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/input.h"
#include "engine/platform/ad_network_a.h"
#include "engine/platform/ad_network_b.h"
#include "engine/platform/ad_screen.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/window.h"
#include "engine/test/runner.h"

using namespace eng;
using namespace eng::platform;

namespace {

constexpr int kW = 540, kH = 960;

class AdOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        test::RunnerConfig cfg;
        // The same size as the offscreen target, so positions from AdScreen can be used as pixel
        // positions directly.
        cfg.screenWidth = kW;
        cfg.screenHeight = kH;
        runner = std::make_unique<test::Runner>(cfg);
        runner->scenes().add(0, "ads", [] {});
        runner->start();
        runner->step();
    }
    // The frame as a screenshot shows it: a plain game screen with the overlay on top. The PNG
    // goes to the test's temporary folder so it can be looked at.
    sdl::OffscreenRenderer& shoot(const std::string& name) {
        render::DrawList list;
        list.width = kW;
        list.height = kH;
        render::Command& c = list.add(render::CommandKind::Clear);
        // Comes out as about (242, 230, 204), the colour the banner test looks for above the
        // strip.
        c.clearColor = {0.95f, 0.9f, 0.8f, 1};
        c.viewport = {0, 0, float(kW), float(kH)};
        // Appended after the clear, as commands are drawn in order and the clear would otherwise
        // wipe out the overlay.
        sdl::appendAdOverlay(list);
        off.render(list);
        off.savePNG(::testing::TempDir() + name);
        return off;
    }
    std::unique_ptr<test::Runner> runner;
    sdl::OffscreenRenderer off{kW, kH};
};

// The tolerance leaves room for rounding when float colours become bytes. Alpha is not compared.
bool near(Color32 p, int r, int g, int b) { return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8; }

TEST_F(AdOverlay, PanelsAndBannerStripAreDrawn) {
    ASSERT_TRUE(off.ok());
    AdNetworkA& a = AdNetworkA::get();
    // Far more frames than are run here, so the ad does not end before the screenshot.
    a.script(AdKind::Rewarded).openFrames = 600;
    auto video = a.rewarded("unit-r");
    video->load();
    runner->step();
    video->show();
    runner->runFrames(3);
    shoot("ad_rewarded.png");
    Rect close = AdScreen::closeButton(kW, kH);
    EXPECT_TRUE(near(off.pixel(20, kH / 2), 20, 23, 31)) << "the panel covers the game";
    // Three pixels inside the button's corner, clear of its edge and of anything drawn in its
    // middle.
    EXPECT_TRUE(near(off.pixel(int(close.x + 3), int(close.y + 3)), 230, 230, 230)) << "close button, top right";
    EXPECT_GT(close.y, kH * 0.8f);
    video->destroy();

    a.script(AdKind::Interstitial).openFrames = 600;
    auto inter = a.interstitial("unit-i");
    inter->load();
    runner->step();
    inter->show();
    runner->runFrames(3);
    shoot("ad_interstitial.png");
    EXPECT_TRUE(near(off.pixel(20, kH / 2), 20, 23, 31));
    // Both full-screen ads have to be gone before the banner is drawn, since the last check
    // expects the game's colour above the strip.
    inter->destroy();

    auto strip = AdNetworkB::get().banner("R-M-B", AdNetworkB::stickyWidthDp(kW, 160));
    strip->load();
    strip->show();
    runner->step();
    shoot("ad_banner.png");
    const int stripH = int(std::round(kH * AdScreen::kBannerHeightFraction));
    EXPECT_TRUE(near(off.pixel(5, 5), 140, 140, 140)) << "grey strip at the bottom";
    EXPECT_TRUE(near(off.pixel(5, stripH + 5), 242, 230, 204)) << "the game above it";
}

TEST_F(AdOverlay, WindowClicksReachThePanelAndNotTheGame) {
    sdl::WindowConfig cfg;
    cfg.width = kW;
    cfg.height = kH;
    // One frame is enough: run() returns after it, and from then on the events are fed in by hand
    // through handleEvent.
    cfg.maxFrames = 1;
    cfg.fps = 0;
    sdl::WindowApp app(cfg);
    if (!app.open()) GTEST_SKIP() << "no SDL video driver";
    app.run(runner->engine(), {}); // sets the letterbox and the interactive panel
    AdScreen::get().setInteractive(true);

    std::vector<std::string> events;
    AdNetworkA& a = AdNetworkA::get();
    auto video = a.rewarded("unit-r");
    video->earned.add([&](int, std::string) { events.push_back("earned"); });
    video->closed.add([&] { events.push_back("closed"); });
    video->load();
    runner->step();
    video->show();
    runner->step();

    // Takes a position with y upwards, as AdScreen gives it. A screen y of 900 becomes window y
    // 60. The same event is sent again as the release, so button and position match the press.
    auto click = [&](Vector2 screen) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // The window has the screen's size, so window y is the screen y flipped.
        e.button.x = int(screen.x);
        e.button.y = int(float(kH) - screen.y);
        app.handleEvent(e, runner->engine());
        e.type = SDL_MOUSEBUTTONUP;
        app.handleEvent(e, runner->engine());
    };
    // The middle of the panel lies outside the close button, so the ad stays open and swallows the
    // click.
    click({kW / 2.f, kH / 2.f});
    runner->step();
    EXPECT_FALSE(Input::pointerDown()) << "the game got no press";
    EXPECT_TRUE(AdScreen::get().panel());
    click(AdScreen::closeButton(kW, kH).center());
    runner->runFrames(3);
    EXPECT_FALSE(AdScreen::get().panel());
    EXPECT_EQ(events, (std::vector<std::string>{"closed"})) << "closed before the countdown: no reward";
    // AdScreen is a singleton, so the setting would otherwise carry over into later tests.
    AdScreen::get().setInteractive(false);
}

} // namespace
