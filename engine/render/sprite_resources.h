#pragma once
// Pictures from the read-only resources: "<path>.png" or "<path>.jpg", with an optional sidecar
// "<path>.sprite.json":
//   {"pivot": [x, y], "ppu": 100, "border": [left, bottom, right, top],
//    "sprites": [{"name": "a", "rect": [x, y, w, h], "pivot": [x, y], "border": [...]}, ...]}
// Rects are in texture pixels from the bottom left; a sub-sprite without a pivot or border uses
// the file-level one. Missing or undecodable pictures give null and a warning.
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

class SpriteResources {
public:
    static TexturePtr loadTexture(std::string_view path);
    // The whole texture (centre pivot, 100 px per unit) unless the sidecar says otherwise.
    static SpritePtr loadSprite(std::string_view path);
    // The sidecar's named sub-rects in file order (the whole texture when it names none).
    static std::vector<SpritePtr> loadAllSprites(std::string_view path);
};

} // namespace eng
