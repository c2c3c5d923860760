/*
 * Holds the one open ad panel and the name of the network whose banner shows. A press only sets a
 * flag; the platform-phase poll acts on it and on the countdown, then reports the result through
 * the panel's callback.
 */
#include "engine/platform/ad_screen.h"

#include <cmath>

#include "engine/core/engine.h"

namespace eng::platform {
namespace {

int64_t nowNs() {
    Engine* e = Engine::current();
    return e ? e->unscaledNs() : 0;
}

constexpr int64_t toNs(double s) { return int64_t(s * 1e9); }

} // namespace

AdScreen& AdScreen::get() {
    static AdScreen s;
    return s;
}

// Drops an open panel without calling its onClose, and turns interactive mode off again.
void AdScreen::reset() { *this = AdScreen(); }

bool AdScreen::openPanel(std::string network, AdKind kind, std::function<void(bool)> onClose) {
    if (panel_) return false;
    panel_ = Panel{std::move(network), kind, nowNs(), std::move(onClose)};
    closeRequested_ = false;
    return true;
}

void AdScreen::closePanel(bool completed) {
    if (!panel_) return;
    // The callback is moved out and the panel cleared before the call, so onClose can open the
    // next panel at once.
    auto onClose = std::move(panel_->onClose);
    panel_.reset();
    closeRequested_ = false;
    if (onClose) onClose(completed);
}

int AdScreen::secondsLeft() const {
    if (!panel_) return 0;
    double left = kPanelSeconds - double(nowNs() - panel_->openedNs) / 1e9;
    // With 1.2 s left this shows 2. The tiny subtraction keeps rounding noise just above a whole
    // second from showing one too many.
    return left <= 0 ? 0 : int(std::ceil(left - 1e-9));
}

Rect AdScreen::closeButton(int screenWidth, int screenHeight) {
    // Engine screen coordinates: y grows upwards, so the top right corner is at high y.
    float side = std::round(std::min(screenWidth, screenHeight) * 0.1f);
    // On a 1080 x 1920 screen the side is 108 and the margin 32, giving a button at x 940, y 1780.
    float margin = std::round(side * 0.3f);
    return Rect{float(screenWidth) - margin - side, float(screenHeight) - margin - side, side, side};
}

bool AdScreen::press(Vector2 p, int screenWidth, int screenHeight) {
    if (!panel_) return false;
    if (closeButton(screenWidth, screenHeight).contains(p)) closeRequested_ = true;
    return true;
}

void AdScreen::setBanner(const std::string& network, bool visible) {
    if (visible) bannerNetwork_ = network;
    else if (bannerNetwork_ == network) bannerNetwork_.clear();
}

void AdScreen::poll() {
    if (!panel_ || !interactive_) return;
    const bool ranOut = nowNs() - panel_->openedNs >= toNs(kPanelSeconds);
    if (ranOut || closeRequested_) closePanel(ranOut);
}

void installAdScreen(Engine& engine) {
    engine.addPhaseHook(Phase::PlatformPoll, [] { AdScreen::get().poll(); });
}

} // namespace eng::platform
