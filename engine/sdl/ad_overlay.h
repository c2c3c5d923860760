#pragma once
// Draws what the simulated services show (platform::AdScreen) over a frame: the banner as a grey
// strip across the bottom, and an interstitial or rewarded ad as a full-screen panel with its
// countdown and a close button at the top right. The window appends it to every frame and the
// screenshot path to every shot, so both show the same pixels.
#include "engine/render/draw_list.h"

namespace eng::sdl {

void appendAdOverlay(render::DrawList& list);

} // namespace eng::sdl
