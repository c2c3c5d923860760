#pragma once
// The puzzle's background pattern: copies of one image laid out in four quadrants around the
// container's origin, numRight columns and numTop rows in each, when the component starts.
#include "engine/core/node.h"

class GridTile : public eng::Component {
    ENG_COMPONENT(GridTile, "TilePuzzle.GridTile")
public:
    // A UI image whose sprite gives the step (its pixel size).
    eng::Template tile;
    int numTop = 0;
    int numRight = 0;
    eng::Ref<eng::Node> parentTransform;

    void onStart() override;
};
