#pragma once
// Sprites (a texture region with pivot, pixels per unit and a 9-slice border) and the world-space
// sprite renderer with its sorting layers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/util/math.h"

namespace eng {

// Border widths in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool isZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    // rect in texture pixels (origin bottom left); pivot normalised within the rect. A rect beyond
    // the texture is clamped with a warning; an empty rect (or no texture) gives null.
    static SpritePtr create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                            SpriteBorder border = {});

    TexturePtr texture;
    Rect rect;                  // texture pixels
    Vector2 pivot{0.5f, 0.5f};  // normalised
    float pixelsPerUnit = 100;
    SpriteBorder border;
    std::string name;

    // Size in world units.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // uv corners (0..1) of the rect in the texture.
    Rect uvRect() const;
};

// The ordered sorting-layer list; names not in it read as "Default".
class SortingLayers {
public:
    static void set(std::vector<std::string> names); // "Default" is added first when missing
    static const std::vector<std::string>& names();
    static int indexOf(std::string_view name); // -1 when unknown
    static void reset();                       // just "Default"
};

struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 min() const { return center - size / 2; }
    Vector3 max() const { return center + size / 2; }
};

class SpriteRenderer : public Component {
    ENG_COMPONENT(SpriteRenderer, "eng::SpriteRenderer")
    ENG_CLONEABLE(SpriteRenderer)
public:
    SpritePtr sprite;
    Color color = Color::white(); // unclamped
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    MaterialPtr material;

    const std::string& sortingLayerName() const { return layerName_; }
    // Unknown names log a warning and become "Default".
    void setSortingLayerName(std::string_view name);
    int sortingLayerIndex() const;

    // World-space axis-aligned box of the sprite's quad (empty box at the node without a sprite).
    Bounds bounds() const;
    // The quad's corners in world space, in uv order: (0,0), (0,1), (1,1), (1,0) of the sprite rect.
    void worldQuad(Vector3 out[4]) const;

private:
    std::string layerName_ = "Default";
};

} // namespace eng
