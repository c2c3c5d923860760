/*
 * Builds a complete engine run and drives it frame by frame. The constructor brings process-wide
 * services (input, files, clock, preferences, platform services, HTTP) to a known state, then
 * creates the engine and installs the modules' hooks on it. Much of that state is static rather
 * than held by the object, so a second host built while one is alive would reset it under the
 * first. The loops over frames stop once the engine has quit.
 */
#include "engine/host/host.h"

#include "engine/anim/system.h"
#include "engine/core/input.h"
#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/physics/world.h"
#include "engine/platform/ad_network_a.h"
#include "engine/platform/ad_network_b.h"
#include "engine/platform/ad_screen.h"
#include "engine/platform/app_info.h"
#include "engine/platform/bridge.h"
#include "engine/platform/localisation.h"
#include "engine/platform/store.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/webview.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"

namespace eng {

// The folder string is moved out of config here, so the body must read privateFolder_ and not
// config.privateFolder.
Host::Host(HostConfig config) : firstScene_(config.firstScene), privateFolder_(std::move(config.privateFolder)) {
    runResets();
    Input::reset();
    log::setEcho(config.echoLogs);
    files::createDir(privateFolder_, 0700);
    files::setPrivatePath(privateFolder_);
    if (config.fakeClock)
        WallClock::setFake(config.clockStartUtcTicks, config.clockOffsetSeconds);
    else
        WallClock::useSystem();
    Prefs::open(privateFolder_);
    platform::Localisation::get().reset();
    platform::NativeBridge::get().reset();
    platform::UrlOpener::reset();
    platform::WebView::reset();
    platform::AppInfo::reset();
    platform::AdNetworkA::get().reset();
    platform::AdNetworkB::get().reset();
    platform::AdScreen::get().reset();
    platform::Store::get().reset();
    // Headless runs, tests and scripts never reach a network; the window build may replace this.
    net::Http::useScripted();
    net::Hosts::reset();

    EngineConfig ec;
    ec.frameStepNs = config.frameStepNs;
    ec.screenWidth = config.screenWidth;
    ec.screenHeight = config.screenHeight;
    ec.dpi = config.dpi;
    ec.seed = config.seed;
    engine_ = std::make_unique<Engine>(ec);
    engine_->onQuitSave = [] { Prefs::save(); };
    // Fixed hook order: canvas sizing, then pointer dispatch and layout, then tweens and
    // animation, then the physics step and the pointer's world hits.
    ui::installRenderModule(*engine_);
    ui::installWidgets(*engine_);
    anim::install(*engine_);
    phys::install(*engine_);
    // Service polls: transfers that completed, then the ad panel's countdown.
    net::install(*engine_);
    platform::installAdScreen(*engine_);
}

Host::~Host() {
    // The engine goes first, so that whatever its destruction runs still finds the preferences
    // open and the run's clock in place.
    engine_.reset();
    Prefs::close();
    // The clock choice is process-wide, so a fake one would otherwise outlive this host.
    WallClock::useSystem();
    runResets();
}

bool Host::start() { return engine_->startWith(firstScene_); }
void Host::step() { engine_->step(); }
void Host::runFrames(int n) {
    for (int i = 0; i < n && !engine_->hasQuit(); ++i) engine_->step();
}
// Overshoots by part of a frame when s is no multiple of the step: at 16,666,667 ns a frame, 1 s
// takes 60 frames, because 59 reach only 983,333,353 ns.
void Host::runSeconds(double s) {
    int64_t target = engine_->realNs() + int64_t(s * 1e9);
    while (engine_->realNs() < target && !engine_->hasQuit()) engine_->step();
}
// Tests the predicate before each frame, so one that already holds costs no frame, and one that
// came true in the quitting frame still counts.
bool Host::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (engine_->hasQuit()) return false;
        engine_->step();
    }
    // The last frame may have made the predicate true, so it gets one more test.
    return pred();
}
void Host::pause() { engine_->setPaused(true); }
void Host::resume() { engine_->setPaused(false); }
void Host::resize(int w, int h) { engine_->setScreenSize(w, h); }
void Host::quit() {
    engine_->requestQuit();
    engine_->step();
}

} // namespace eng
