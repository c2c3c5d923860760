#pragma once
// The world map road as scenes made in code: the world selection (build index 2), a world's level
// list (3) and the locked-world screen (10). Each builder assembles one scene in the theme's look;
// the app registers them under their index and name.
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/util/math.h"

namespace WorldScenes {

// Screen ids of the two scenes' screen controllers.
inline constexpr const char* kWorldsScreen = "worlds";
inline constexpr const char* kLevelsScreen = "levels";
inline constexpr const char* kListScreen = "list";
inline constexpr const char* kGameScreen = "game";

// Six world buttons under "Worlds" (named World1..World6), each with its passed-level count; a
// bridge screen for world 1 with "Open levels"; a shop button; back to the start menu, also on
// the back key.
void BuildWorldSelectionScene();
// The same with the shop canvas another module builds (a root canvas, inactive, that the shop
// button shows and the back key hides) in place of the stand-in shop.
using ShopCanvasBuilder = std::function<eng::Node*()>;
void BuildWorldSelectionSceneWith(const ShopCanvasBuilder& shopCanvas);
// Forty level buttons (Level1..Level40) on two pages of a paged list with page dots; the title
// starts as "World_" + the chosen world; a chooser screen for the game mode; back to the world
// selection, also on the back key.
void BuildLevelSelectionScene();
// The amount the locked world needs, the watch-video button and the back button (also on the
// back key).
void BuildLockedWorldScene();

// The fade-in state machines of the buttons: a hidden default state, then the named fade.
eng::ControllerPtr WorldButtonAnimator();
eng::ControllerPtr LevelButtonAnimator();

} // namespace WorldScenes

// Pictures drawn at run time, so the screens need no image files. Made once per engine.
namespace ShellArt {

eng::Color WorldColour(int world);
// An open world's button face (named "select_world_<k>").
eng::SpritePtr World(int world);
// A locked world's face: grey with a padlock (named "select_world_0").
eng::SpritePtr LockedWorld();
// Level button faces.
eng::SpritePtr LevelPassed();
eng::SpritePtr LevelCurrent();
eng::SpritePtr LevelLocked();
// A gold star (the progress count) and a soft white glow for backgrounds.
eng::SpritePtr Star();
eng::SpritePtr Glow();
// A large padlock on a clear background.
eng::SpritePtr Padlock();

} // namespace ShellArt
