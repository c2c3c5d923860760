/*
 * Fills the four quadrants around a container's origin with copies of one template, spaced by the
 * size of its sprite.
 */
#include "tilepuzzle/grid_tile.h"

#include "engine/ui/image.h"

void GridTile::onStart() {
    eng::Node* parent = parentTransform.get();
    if (!tile || !parent || numTop <= 0 || numRight <= 0) return;
    float w = 0, h = 0;
    if (const eng::Node* proto = tile.prototype())
        if (auto* img = proto->getComponent<eng::ui::Image>())
            if (eng::SpritePtr s = img->sprite()) {
                w = s->rect.width;
                h = s->rect.height;
            }
    for (int i = 0; i < numRight; ++i)
        for (int j = 0; j < numTop; ++j)
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) {
                    eng::Node* n = eng::instantiate(tile, parent);
                    n->setLocalScale({1, 1, 1});
                    // The half step keeps copies from overlapping at the axes: with w = 100,
                    // columns 0 and 1 lie at x = 50 and 150, mirrored at -50 and -150.
                    n->setLocalPosition({sx * (w / 2 + float(i) * w), sy * (h / 2 + float(j) * h), 0});
                }
}
