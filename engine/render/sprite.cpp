/*
 * Cuts sprites out of textures, keeps the ordered list of sorting layers, and places a sprite's
 * quad in the world. Sprite::create validates its input, so worldSize can divide by a positive
 * pixelsPerUnit in the sprites it returns. SpriteRenderer stores its layer by name and looks the
 * index up in the shared list on demand; its bounds are built from the corners that worldQuad
 * computes.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/util/log.h"

namespace eng {

SpritePtr Sprite::create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    if (!texture) {
        log::warning("sprite: no texture");
        return nullptr;
    }
    float tw = float(texture->width()), th = float(texture->height());
    // Both edges are clamped, not the width: x = -10 with width 30 becomes 0 to 20. The pivot
    // stays normalised, so it then refers to the smaller rect.
    float x0 = std::clamp(rect.x, 0.f, tw), y0 = std::clamp(rect.y, 0.f, th);
    float x1 = std::clamp(rect.x + rect.width, 0.f, tw), y1 = std::clamp(rect.y + rect.height, 0.f, th);
    Rect clamped{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    // A negative width or height also ends here, because its far edge falls before the near one
    // and max() makes the size 0.
    if (clamped.width <= 0 || clamped.height <= 0) {
        log::warning("sprite: empty rect");
        return nullptr;
    }
    if (!(clamped == rect))
        log::warning("sprite: rect reaches beyond the " + std::to_string(texture->width()) + "x" +
                     std::to_string(texture->height()) + " texture and was clamped");
    // Written as a negation so that NaN is replaced too.
    if (!(pixelsPerUnit > 0)) {
        log::warning("sprite: pixels per unit must be positive; using 100");
        pixelsPerUnit = 100;
    }
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = clamped;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->border = border;
    s->name = s->texture->name;
    return s;
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    float tw = float(texture->width()), th = float(texture->height());
    return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
}

// ---------------- sorting layers ----------------

namespace {
std::vector<std::string>& layerList() {
    static std::vector<std::string> l{"Default"};
    return l;
}
} // namespace

void SortingLayers::set(std::vector<std::string> names) {
    // A list that already has "Default" keeps the caller's order, so that layer need not be at
    // index 0.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    layerList() = std::move(names);
}
const std::vector<std::string>& SortingLayers::names() { return layerList(); }
int SortingLayers::indexOf(std::string_view name) {
    auto& l = layerList();
    // With duplicate names the first position wins.
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : int(it - l.begin());
}
void SortingLayers::reset() { layerList() = {"Default"}; }

// ---------------- sprite renderer ----------------

void SpriteRenderer::setSortingLayerName(std::string_view name) {
    if (SortingLayers::indexOf(name) < 0) {
        log::warning("sprite renderer: unknown sorting layer '" + std::string(name) + "', using Default");
        layerName_ = "Default";
        return;
    }
    layerName_ = std::string(name);
}

int SpriteRenderer::sortingLayerIndex() const {
    int i = SortingLayers::indexOf(layerName_);
    // The name may have left the list since it was set. "Default" is found because set() and
    // reset() both keep it there.
    return i < 0 ? SortingLayers::indexOf("Default") : i;
}

void SpriteRenderer::worldQuad(Vector3 out[4]) const {
    float w = 0, h = 0, px = 0, py = 0;
    if (sprite) {
        Vector2 s = sprite->worldSize();
        w = s.x;
        h = s.y;
        px = sprite->pivot.x * w;
        py = sprite->pivot.y * h;
    }
    // The pivot is the local origin. A sprite 1 unit wide with pivot.x 0.25 spans -0.25 to 0.75,
    // and flipX turns that into 0.25 to -0.75.
    float x0 = -px, x1 = w - px, y0 = -py, y1 = h - py;
    // Flipping mirrors the quad about the pivot; the corners keep their uv, so the picture turns.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    Matrix4 m = node().localToWorldMatrix();
    out[0] = m.multiplyPoint({x0, y0, 0});
    out[1] = m.multiplyPoint({x0, y1, 0});
    out[2] = m.multiplyPoint({x1, y1, 0});
    out[3] = m.multiplyPoint({x1, y0, 0});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds{node().position(), {}};
    Vector3 q[4];
    worldQuad(q);
    // A flip or rotation can put the smallest coordinate at any corner, so all four are compared.
    // A unit square turned by 45 degrees gets a box about 1.41 on each side.
    Vector3 mn = q[0], mx = q[0];
    for (auto& p : q) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    return Bounds{(mn + mx) / 2, mx - mn};
}

} // namespace eng
