#pragma once
// Where the coin shop stands:
//  - the word game (scene 5): the screen "shop" of its screen controller, opened from a coin
//    button on the main screen;
//  - the world map (scene 2): ShopCanvas, a canvas of its own over the map that the map's shop
//    button shows, with a close button (the back key closes it too).
// Both carry a ShopController and a PriceHandler; the purchase success dialog comes with the
// shop controller (see shop_controller.h).
#include "engine/core/node.h"
#include "framework/screen_controller.h"

namespace ShopScenes {

// Adds the "shop" screen to a scene's canvas and screen controller.
void AddShopScreen(eng::Node* canvas, ScreenController& screens);
// A root ShopCanvas in the scene being built, inactive, and the store's controller beside it.
eng::Node* BuildShopCanvas();

} // namespace ShopScenes
