#pragma once
// A button target that shows a shop panel. No scene places one: the world map's Shop button
// opens its shop through the world controller, and the word game's through its screens.
#include "engine/core/node.h"

class ShopToOpen : public eng::Component {
    ENG_COMPONENT(ShopToOpen, "ShopToOpen")
public:
    eng::Ref<eng::Node> Shop;  // the shop panel's object

    // Activates `Shop`; without one, logs and does nothing.
    void OpenShop();
};
