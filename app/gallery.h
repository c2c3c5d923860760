#pragma once
#include "engine/core/engine.h"

namespace app {
// The framework gallery: every dialog type, a screen switch, a popup and the paged list, so each
// piece can be seen and clicked. Reached with `menagerie --scene-gallery`, not from the menus.
void registerGallery(eng::SceneRegistry& registry);
} // namespace app
