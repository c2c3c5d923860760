#include "framework/painter.h"

#include <lz4.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/render/texture.h"

namespace Paint {

using eng::Color;

Color shade(Color c, float f) { return Color{std::min(c.r * f, 1.f), std::min(c.g * f, 1.f), std::min(c.b * f, 1.f), c.a}; }

Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
// What std::hypot gives for floats on the C library the game ships with (the exact sum of the
// squares in double, one square root, narrowed), without a library call per pixel; the pictures
// stay bit for bit the same. Infinities and NaN keep the library's answer.
inline float hypotOf(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::hypot(x, y);
    return float(std::sqrt(double(x) * double(x) + double(y) * double(y)));
}
} // namespace

float sdBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    return hypotOf(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float sdCircle(float px, float py, float cx, float cy, float r) { return hypotOf(px - cx, py - cy) - r; }

float sdSegment(float px, float py, float ax, float ay, float bx, float by, float r) {
    float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
    float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.f, 1.f);
    return hypotOf(wx - ex * t, wy - ey * t) - r;
}

namespace {

struct StarCorners {
    float cx = 0, cy = 0, outer = -1, inner = -1;
    std::array<std::pair<float, float>, 10> v;
};

// A fill asks for one star at every pixel of the picture, so the corners of the last star asked
// for are kept rather than computed again with ten sines and cosines a pixel.
const std::array<std::pair<float, float>, 10>& starCorners(float cx, float cy, float outer, float inner) {
    thread_local StarCorners last;
    if (last.cx != cx || last.cy != cy || last.outer != outer || last.inner != inner) {
        for (int i = 0; i < 10; ++i) {
            float a = float(M_PI) / 2 + float(i) * float(M_PI) / 5;
            float r = i % 2 == 0 ? outer : inner;
            last.v[size_t(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
        }
        last.cx = cx, last.cy = cy, last.outer = outer, last.inner = inner;
    }
    return last.v;
}

} // namespace

float sdStar(float px, float py, float cx, float cy, float outer, float inner) {
    const auto& v = starCorners(cx, cy, outer, inner);
    // The nearest edge gives the distance; the edges crossed on a ray from the point give the side.
    float d = 1e9f, s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
        float wx = px - v[i].first, wy = py - v[i].second;
        float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.f, 1.f);
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        bool c1 = py >= v[i].second, c2 = py < v[j].second, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

namespace {

// `src` over `dst` at coverage `cov`, both straight alpha.
void over(Color& dst, Color src, float cov) {
    float a = src.a * cov;
    if (a == 1) { // inside an opaque shape, the general sum below gives src exactly
        dst = src;
        return;
    }
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    auto ch = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = Color{ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), outA};
}

} // namespace

Painter::Painter(int w, int h) : Painter(w, h, 0, h) {}

Painter::Painter(int w, int h, int firstRow, int rows)
    : w_(std::max(w, 0)), h_(std::max(h, 0)), row0_(std::clamp(firstRow, 0, h_)),
      rows_(std::clamp(rows, 0, h_ - row0_)), px_(size_t(w_) * size_t(rows_), Color{0, 0, 0, 0}) {}

template <class Coverage>
void Painter::cover(const Sdf& sdf, int x0, int x1, int y0, int y1, Coverage&& coverage) {
    // A tile whose centre lies farther from the edge than any of its pixel centres can move the
    // distance (kSlope times the half diagonal), with a pixel to spare for float error, has every
    // pixel at coverage 0 or every pixel at 1, so its distance is asked once instead of 64 times;
    // the pixels come out as the pixel-by-pixel sum gives them.
    constexpr int kTile = 8;
    constexpr float kSlope = 2;
    y0 = std::max(y0, row0_);
    y1 = std::min(y1, row0_ + rows_);
    for (int ty = y0; ty < y1; ty += kTile) {
        const int ty1 = std::min(y1, ty + kTile);
        for (int tx = x0; tx < x1; tx += kTile) {
            const int tx1 = std::min(x1, tx + kTile);
            const float hx = float(tx1 - tx - 1) / 2, hy = float(ty1 - ty - 1) / 2;
            const float d = sdf(float(tx) + 0.5f + hx, float(ty) + 0.5f + hy);
            const float reach = kSlope * std::sqrt(hx * hx + hy * hy) + 1.5f;
            if (d >= reach) continue;
            const bool inside = d <= -reach;
            for (int y = ty; y < ty1; ++y)
                for (int x = tx; x < tx1; ++x) {
                    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                    const float cov = inside ? 1.f : std::clamp(0.5f - sdf(fx, fy), 0.f, 1.f);
                    if (cov > 0) coverage(px_[size_t(y - row0_) * size_t(w_) + size_t(x)], fx, fy, cov);
                }
        }
    }
}

void Painter::fill(const Sdf& sdf, Color c) { fill(sdf, c, eng::Rect{0, 0, float(w_), float(h_)}); }

void Painter::fill(const Sdf& sdf, Color c, eng::Rect bounds) {
    // Every pixel whose centre (x + 0.5) lies in [xMin, xMax] is visited, a few more at most.
    const int x0 = std::max(0, int(std::floor(bounds.xMin() - 0.5f))), x1 = std::min(w_, int(std::ceil(bounds.xMax())));
    const int y0 = std::max(0, int(std::floor(bounds.yMin() - 0.5f))), y1 = std::min(h_, int(std::ceil(bounds.yMax())));
    cover(sdf, x0, x1, y0, y1, [&](Color& dst, float, float, float cov) { over(dst, c, cov); });
}

eng::Rect around(float cx, float cy, float r) {
    // A pixel is touched only where the distance is below half a pixel; two keep float error out.
    const float m = r + 2;
    return eng::Rect{cx - m, cy - m, 2 * m, 2 * m};
}

void Painter::fill(const Sdf& sdf, const ColourAt& colourAt) {
    cover(sdf, 0, w_, 0, h_, [&](Color& dst, float x, float y, float cov) { over(dst, colourAt(x, y), cov); });
}

void Painter::fillGradient(const Sdf& sdf, Color top, Color bottom) {
    float h = float(h_);
    fill(sdf, [=](float, float y) { return mix(bottom, top, y / h); });
}

eng::TexturePtr MakeTexture(const std::string& name, const Painter& painter) {
    auto tex = std::make_shared<eng::Texture>(painter.width(), painter.height());
    tex->name = name;
    tex->setPixels(0, painter.firstRow(), painter.width(), painter.rows(), painter.pixels());
    tex->apply();
    return tex;
}

eng::TexturePtr PaintTexture(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint) {
    // A band of float pixels under glibc's mmap threshold (128 kB) is served from the heap it
    // already holds; a whole canvas of a large picture would be fresh pages, each a page fault.
    constexpr size_t kBandBytes = 96 * 1024;
    const int rows = int(std::max<size_t>(1, kBandBytes / (sizeof(eng::Color) * size_t(std::max(w, 1)))));
    auto tex = std::make_shared<eng::Texture>(std::max(w, 0), std::max(h, 0));
    tex->name = name;
    for (int row = 0; row < tex->height(); row += rows) {
        Painter band(w, h, row, rows);
        if (paint) paint(band);
        tex->setPixels(0, row, band.width(), band.rows(), band.pixels());
    }
    tex->apply();
    return tex;
}

eng::SpritePtr MakeSprite(const eng::TexturePtr& texture, eng::SpriteBorder border) {
    const float w = float(texture->width()), h = float(texture->height());
    eng::SpritePtr s = eng::Sprite::create(texture, eng::Rect{0, 0, w, h}, {0.5f, 0.5f}, 100, border);
    if (s) s->name = texture->name;
    return s;
}

eng::SpritePtr MakeSprite(const std::string& name, const Painter& painter, eng::SpriteBorder border) {
    return MakeSprite(MakeTexture(name, painter), border);
}

eng::SpritePtr SpriteCache::get(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint,
                                eng::SpriteBorder border) {
    auto& sprites = sprites_.get();
    if (auto it = sprites.find(name); it != sprites.end())
        if (eng::SpritePtr s = it->second.lock()) return s;
    Picture& picture = painted_[name];
    eng::TexturePtr texture = picture.shown.lock();
    if (!texture && !picture.packed.empty()) texture = unpack(name, picture);
    if (!texture) {
        texture = PaintTexture(name, w, h, paint);
        ++paints_;
        picture.w = texture->width();
        picture.h = texture->height();
        picture.packed = pack(texture->rgba());
    }
    picture.shown = texture;
    eng::SpritePtr s = MakeSprite(texture, border);
    sprites[name] = s;
    return s;
}

std::string SpriteCache::pack(const std::vector<uint8_t>& px) {
    if (px.empty()) return {};
    // Only the bytes LZ4 writes are touched, a few pages of the bound it asks for.
    const int bound = LZ4_compressBound(int(px.size()));
    auto out = std::make_unique_for_overwrite<char[]>(size_t(bound));
    const int n = LZ4_compress_default(reinterpret_cast<const char*>(px.data()), out.get(), int(px.size()), bound);
    return std::string(out.get(), size_t(std::max(n, 0)));
}

eng::TexturePtr SpriteCache::unpack(const std::string& name, const Picture& picture) const {
    auto texture = std::make_shared<eng::Texture>(picture.w, picture.h);
    std::vector<uint8_t>& px = texture->rgbaMutable();
    int n = LZ4_decompress_safe(picture.packed.data(), reinterpret_cast<char*>(px.data()), int(picture.packed.size()),
                                int(px.size()));
    if (n != int(px.size())) return nullptr; // painted again instead
    texture->name = name;
    texture->apply();
    return texture;
}

size_t SpriteCache::packedBytes() const {
    size_t n = 0;
    for (const auto& [name, picture] : painted_) n += picture.packed.size();
    return n;
}

} // namespace Paint
