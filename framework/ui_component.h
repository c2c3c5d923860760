#pragma once
// Base of user-interface components: typed access to their own rectangle.
#include "engine/core/node.h"

class UIComponent : public eng::Component {
    ENG_COMPONENT(UIComponent, "UIComponent")
public:
    // The component's own node when it is a UI rectangle, else null; worked out on every read,
    // since a node may become a rectangle after the component was added.
    eng::Node* RectT() const {
        eng::Node* n = nodePtr();
        return n && n->isUIRect() ? n : nullptr;
    }
};
