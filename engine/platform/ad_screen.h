#pragma once
// What the simulated ad networks put on screen, kept apart from any backend so the window and
// the screenshot path draw the same thing: the banner strip at the bottom and the full-screen
// panel of an interstitial or rewarded ad with its countdown and close button. (Toasts come
// through the native bridge's toast hook.)
//
// Rules:
//   - one panel at a time; it lasts kPanelSeconds of unscaled time;
//   - interactive (the window build): the panel closes itself when the countdown runs out
//     (completed) or when the close button is pressed (completed only if the countdown had
//     run out); headless, the ad's script closes it;
// Times are read from the running engine's unscaled clock; `poll` runs in its platform phase.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/ad_script.h"
#include "engine/util/math.h"

namespace eng {
class Engine;
}

namespace eng::platform {

class AdScreen {
public:
    static constexpr double kPanelSeconds = 2.0;
    // The strip the layouts leave free: 130 of a 1920-pixel design height.
    static constexpr float kBannerHeightFraction = 130.f / 1920.f;

    struct Panel {
        std::string network;
        AdKind kind = AdKind::Interstitial;
        int64_t openedNs = 0;
        std::function<void(bool completed)> onClose;
    };

    static AdScreen& get();
    void reset();

    void setInteractive(bool on) { interactive_ = on; }
    bool interactive() const { return interactive_; }

    bool openPanel(std::string network, AdKind kind, std::function<void(bool completed)> onClose);
    void closePanel(bool completed);
    const std::optional<Panel>& panel() const { return panel_; }
    // Whole seconds left on the countdown, rounded up; 0 once it has run out.
    int secondsLeft() const;
    // The close button in screen pixels (top right of the panel).
    static Rect closeButton(int screenWidth, int screenHeight);
    // A press at a screen point while a panel is open: true when the panel took it (it takes
    // every press; only the close button closes it, in the next platform phase).
    bool press(Vector2 screenPoint, int screenWidth, int screenHeight);

    void setBanner(const std::string& network, bool visible);
    bool bannerVisible() const { return !bannerNetwork_.empty(); }
    const std::string& bannerNetwork() const { return bannerNetwork_; }

    void poll();

private:
    bool interactive_ = false;
    std::optional<Panel> panel_;
    bool closeRequested_ = false;
    std::string bannerNetwork_;
};

// Calls AdScreen::poll in the engine's platform phase (the host does it).
void installAdScreen(Engine& engine);

} // namespace eng::platform
