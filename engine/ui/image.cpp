/*
 * Builds the mesh for a sprite, or for a plain rect when there is none. The setters store a
 * setting and mark the mesh dirty; the next mesh() call reaches populateMesh, which picks simple,
 * sliced or filled from the type. Those three work in the node's rect space and pair each position
 * with a matching point of the sprite's area in its texture. Sprite pixels become UI units through
 * one scale, shared by the preferred size and the slice borders.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

// Sprites show 1:1 at 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100;

// A sprite with 200 pixels per unit gives 0.5, so 64 of its pixels take 32 UI units.
float unitsPerSpritePixel(const Sprite& s) { return kReferencePixelsPerUnit / s.pixelsPerUnit; }

UIVertex vert(float x, float y, Color c, float u, float v) { return UIVertex{{x, y, 0}, c, {u, v}}; }

} // namespace

void Image::setSprite(SpritePtr s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    setVerticesDirty();
    // The preferred size comes from the sprite, so the enclosing layout has to hear of the change
    // as well as the mesh.
    notifyLayoutDirty(node());
}

void Image::setFillAmount(float a) {
    fillAmount_ = std::clamp(a, 0.f, 1.f);
    setVerticesDirty();
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect.width * unitsPerSpritePixel(*sprite_) : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect.height * unitsPerSpritePixel(*sprite_) : 0; }

void Image::setNativeSize() {
    if (!sprite_) return;
    // With both anchors at one point nothing is stretched by the parent, so the size delta set
    // next is the whole size.
    node().setAnchorMax(node().anchorMin());
    node().setSizeDelta({preferredWidth(), preferredHeight()});
    setVerticesDirty();
}

std::unique_ptr<Component> Image::cloneComponent() const {
    auto c = std::make_unique<Image>();
    c->copyGraphicFrom(*this);
    c->sprite_ = sprite_;
    c->type_ = type_;
    c->preserveAspect_ = preserveAspect_;
    c->fillCenter_ = fillCenter_;
    c->fillMethod_ = fillMethod_;
    c->fillOrigin_ = fillOrigin_;
    c->fillAmount_ = fillAmount_;
    c->fillClockwise_ = fillClockwise_;
    return c;
}

TexturePtr Image::mainTexture() const {
    if (sprite_) return sprite_->texture;
    return Graphic::mainTexture();
}

void Image::populateMesh(MeshBuilder& mb) {
    mb.clear();
    Rect r = node().rect();
    // Without a sprite the type and fill settings have no effect: the full rect is drawn even at a
    // fill amount of 0.
    if (!sprite_) {
        mb.addRect(r, color());
        return;
    }
    switch (type_) {
    case ImageType::Simple: simple(mb, r); break;
    case ImageType::Sliced:
        // With no borders there is nothing to slice, and going through simple() means
        // preserveAspect applies here, which sliced() does not consult.
        if (sprite_->border.isZero())
            simple(mb, r);
        else
            sliced(mb, r);
        break;
    case ImageType::Filled: filled(mb, r); break;
    }
}

void Image::simple(MeshBuilder& mb, Rect r) {
    if (preserveAspect_ && sprite_->rect.height > 0 && r.height > 0) {
        // Shrink one side to the sprite's aspect, keeping the pivot point where it is.
        float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        float rectRatio = r.width / r.height;
        Vector2 pivot = node().pivot();
        // A 200x100 sprite has ratio 2. In a 100x100 rect the height becomes 50, and a pivot of
        // 0.5 moves the bottom edge up by 25, which centres the strip.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    mb.addRect(r, color(), sprite_->uvRect());
}

void Image::sliced(MeshBuilder& mb, Rect r) {
    const Sprite& s = *sprite_;
    const SpriteBorder& b = s.border;
    float k = unitsPerSpritePixel(s);
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the rect shrink together, keeping their ratio.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a rect 20 wide scale by 0.5 to 15 and 5, leaving a middle column
        // of zero width instead of overlapping corners.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float tw = s.texture ? float(s.texture->width()) : 1, th = s.texture ? float(s.texture->height()) : 1;
    // Texture coordinates use the borders in sprite pixels, before scaling or shrinking, so a
    // shrunk corner still shows its whole piece of the sprite.
    const float us[4] = {s.rect.xMin() / tw, (s.rect.xMin() + b.left) / tw, (s.rect.xMax() - b.right) / tw, s.rect.xMax() / tw};
    const float vs[4] = {s.rect.yMin() / th, (s.rect.yMin() + b.bottom) / th, (s.rect.yMax() - b.top) / th, s.rect.yMax() / th};
    Color c = color();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            UIVertex q[4] = {vert(xs[x], ys[y], c, us[x], vs[y]), vert(xs[x], ys[y + 1], c, us[x], vs[y + 1]),
                             vert(xs[x + 1], ys[y + 1], c, us[x + 1], vs[y + 1]), vert(xs[x + 1], ys[y], c, us[x + 1], vs[y])};
            mb.addQuad(q);
        }
}

void Image::filled(MeshBuilder& mb, Rect r) {
    // Leaves the mesh empty; mb was already cleared by populateMesh.
    if (fillAmount_ <= 0) return;
    Rect uv = sprite_->uvRect();
    Color c = color();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect pr = r, pu = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            // The position and the texture area are cut by the same share, so the sprite is
            // revealed rather than squeezed. At 0.25 a rect 200 wide draws 50 units, against the
            // right edge when the origin is 1 and against the left for other values.
            float w = r.width * fillAmount_, uw = uv.width * fillAmount_;
            if (fillOrigin_ == 1) pr.x = r.xMax() - w, pu.x = uv.xMax() - uw;
            pr.width = w;
            pu.width = uw;
        } else {
            float h = r.height * fillAmount_, uh = uv.height * fillAmount_;
            if (fillOrigin_ == 1) pr.y = r.yMax() - h, pu.y = uv.yMax() - uh;
            pr.height = h;
            pu.height = uh;
        }
        mb.addRect(pr, c, pu);
        return;
    }
    // Radial: a fan from the centre, swept from the origin side, clipped to the rect's edge.
    static const float startAngles[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    float start = startAngles[std::clamp(fillOrigin_, 0, 3)];
    // Angles grow counter-clockwise, so clockwise is a negative sweep. A quarter filled clockwise
    // from the bottom runs from -90 to -180, which is the left side.
    float sweep = 360 * fillAmount_ * (fillClockwise_ ? -1.f : 1.f);
    auto edgePoint = [&](float deg) {
        float rad = deg * 3.14159265358979f / 180.f;
        float dx = std::cos(rad), dy = std::sin(rad);
        // Dividing by the larger component pushes the direction out to the edge of a square, and
        // that component is at least about 0.7, so it cannot be zero. At 45 degrees both reach 1,
        // giving nx = ny = 1, the top right corner whatever the rect's proportions.
        float t = 1 / std::max(std::fabs(dx), std::fabs(dy));
        float nx = dx * t * 0.5f + 0.5f, ny = dy * t * 0.5f + 0.5f; // 0..1 across the rect
        return vert(r.x + nx * r.width, r.y + ny * r.height, c, uv.x + nx * uv.width, uv.y + ny * uv.height);
    };
    std::vector<float> angles{start};
    // The rect's corners in between keep the fan on the edge.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45 + 90 * float(k);
        bool inside = sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
        if (inside) angles.push_back(corner);
    }
    if (sweep < 0)
        std::sort(angles.begin() + 1, angles.end(), std::greater<float>());
    else
        std::sort(angles.begin() + 1, angles.end());
    angles.push_back(start + sweep);
    int centre = mb.addVertex(vert(r.x + r.width / 2, r.y + r.height / 2, c, uv.x + uv.width / 2, uv.y + uv.height / 2));
    int prev = mb.addVertex(edgePoint(angles[0]));
    for (size_t i = 1; i < angles.size(); ++i) {
        int cur = mb.addVertex(edgePoint(angles[i]));
        mb.addTriangle(centre, prev, cur);
        prev = cur;
    }
}

} // namespace eng::ui
