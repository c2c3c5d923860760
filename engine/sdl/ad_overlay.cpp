/*
 * Turns the state of platform::AdScreen into draw commands appended to a frame's list.
 * appendAdOverlay() decides what is showing, banner() and panel() lay it out from the list's size,
 * and both build on rect() and label(), which add one command per call. Coordinates start at the
 * bottom left, so a larger y is higher on the screen.
 */
#include "engine/sdl/ad_overlay.h"

#include <algorithm>
#include <string>

#include "engine/platform/ad_screen.h"
#include "engine/render/draw_list.h"

namespace eng::sdl {
namespace {

void rect(render::DrawList& list, Rect r, Color c) {
    render::Command& cmd = list.add(render::CommandKind::Geometry);
    cmd.vertices = {{{r.x, r.y}, c, {}}, {{r.xMax(), r.y}, c, {}}, {{r.xMax(), r.yMax()}, c, {}}, {{r.x, r.yMax()}, c, {}}};
    cmd.indices = {0, 1, 2, 0, 2, 3};
}

// One line centred on `centre`, its baseline placed so the line sits on that point.
void label(render::DrawList& list, const std::string& text, Vector2 centre, int size, Color c, bool bold = false) {
    float w = render::textMeasurer().advance(text, size, bold);
    render::Command& cmd = list.add(render::CommandKind::TextRun);
    cmd.text.text = text;
    cmd.text.fontSize = size;
    cmd.text.bold = bold;
    cmd.text.color = c;
    // The baseline goes 0.35 of the font size below the centre: at size 20 that is 7 units, which
    // brings the middle of capital letters close to the point.
    cmd.text.origin = {centre.x - w / 2, centre.y - float(size) * 0.35f};
    cmd.text.layoutWidth = w;
    cmd.text.alignment = 0.5f;
}

void banner(render::DrawList& list, const std::string& network) {
    const float h = std::round(float(list.height) * platform::AdScreen::kBannerHeightFraction);
    rect(list, {0, 0, float(list.width), h}, Color{0.55f, 0.55f, 0.55f, 1});
    // As y grows upwards, h - 2 is the strip's top edge, so this is a darker border between banner
    // and picture.
    rect(list, {0, h - 2, float(list.width), 2}, Color{0.35f, 0.35f, 0.35f, 1});
    label(list, "Test banner · network " + network, {float(list.width) / 2, h / 2}, std::max(12, int(h * 0.3f)), Color{0.15f, 0.15f, 0.15f, 1});
}

// Needs a non-null screen.panel(), which appendAdOverlay() checks first.
void panel(render::DrawList& list, const platform::AdScreen& screen) {
    const auto& p = *screen.panel();
    const float W = float(list.width), H = float(list.height);
    // Integer division with a floor keeps text readable in small windows: a height of 1080 gives
    // 45 and 22, while 360 gives 16 and 12 rather than 15 and 7.
    const int big = std::max(16, list.height / 24), small = std::max(12, list.height / 48);
    const bool rewarded = p.kind == platform::AdKind::Rewarded;
    rect(list, {0, 0, W, H}, Color{0.08f, 0.09f, 0.12f, 1});
    // A stand-in for the advert itself.
    Rect art{W * 0.12f, H * 0.38f, W * 0.76f, H * 0.3f};
    rect(list, art, rewarded ? Color{0.2f, 0.45f, 0.3f, 1} : Color{0.25f, 0.3f, 0.5f, 1});
    label(list, rewarded ? "Rewarded video" : "Interstitial ad", {W / 2, art.center().y + big * 0.6f}, big, Color::white(), true);
    label(list, "Simulated · network " + p.network, {W / 2, art.center().y - big * 0.8f}, small, Color{0.85f, 0.85f, 0.85f, 1});

    // Read once, so that the status line and the no-reward notice agree on whether time is left.
    const int left = screen.secondsLeft();
    std::string status;
    if (rewarded) status = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    else status = left > 0 ? "Closes in " + std::to_string(left) + " s" : "Closing";
    label(list, status, {W / 2, H * 0.28f}, big, Color{1, 0.85f, 0.3f, 1}, true);
    if (rewarded && left > 0) label(list, "Closing now gives no reward", {W / 2, H * 0.22f}, small, Color{0.8f, 0.8f, 0.8f, 1});

    Rect close = platform::AdScreen::closeButton(list.width, list.height);
    rect(list, close, Color{0.9f, 0.9f, 0.9f, 1});
    label(list, "X", close.center(), int(close.height * 0.55f), Color{0.1f, 0.1f, 0.1f, 1}, true);
}

} // namespace

void appendAdOverlay(render::DrawList& list) {
    const platform::AdScreen& screen = platform::AdScreen::get();
    if (screen.bannerVisible()) banner(list, screen.bannerNetwork());
    if (screen.panel()) panel(list, screen);
}

} // namespace eng::sdl
