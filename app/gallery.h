#pragma once
#include "engine/core/engine.h"

class ScreenController;
namespace eng::ui {
class Image;
}

namespace app {
// The framework gallery: every dialog type, a screen switch, a popup, the paged list and a page
// of scene motion and effects, so each piece can be seen and clicked. Reached with `menagerie --scene-gallery`, not from the menus.
void registerGallery(eng::SceneRegistry& registry);

// The motion and effects page on `screen` (its world-space root, returned, is shown only while
// that screen is current, with `backdrop` switched off meanwhile).
eng::Node* buildEffectsPage(eng::Node* screen, ScreenController* sc, eng::ui::Image* backdrop);
} // namespace app
