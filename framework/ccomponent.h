#pragma once
// A plain component base with one convenience used by badges and similar widgets.
#include "engine/core/node.h"

class CComponent : public eng::Component {
    ENG_COMPONENT(CComponent, "CComponent")
public:
    // Destroys the object of `objTransform` when one is given; otherwise does nothing.
    void DestroyIfExist(eng::Node* objTransform) {
        if (objTransform) eng::destroy(objTransform);
    }
};
