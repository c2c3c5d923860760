#include "framework/painter.h"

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
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    auto ch = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = Color{ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), outA};
}

} // namespace

Painter::Painter(int w, int h)
    : w_(std::max(w, 0)), h_(std::max(h, 0)), px_(size_t(w_) * size_t(h_), Color{0, 0, 0, 0}) {}

void Painter::fill(const Sdf& sdf, Color c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float cov = std::clamp(0.5f - sdf(float(x) + 0.5f, float(y) + 0.5f), 0.f, 1.f);
            if (cov > 0) over(px_[size_t(y) * size_t(w_) + size_t(x)], c, cov);
        }
}

void Painter::fill(const Sdf& sdf, Color c, eng::Rect bounds) {
    // Every pixel whose centre (x + 0.5) lies in [xMin, xMax] is visited, a few more at most.
    const int x0 = std::max(0, int(std::floor(bounds.xMin() - 0.5f))), x1 = std::min(w_, int(std::ceil(bounds.xMax())));
    const int y0 = std::max(0, int(std::floor(bounds.yMin() - 0.5f))), y1 = std::min(h_, int(std::ceil(bounds.yMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float cov = std::clamp(0.5f - sdf(float(x) + 0.5f, float(y) + 0.5f), 0.f, 1.f);
            if (cov > 0) over(px_[size_t(y) * size_t(w_) + size_t(x)], c, cov);
        }
}

eng::Rect around(float cx, float cy, float r) {
    // A pixel is touched only where the distance is below half a pixel; two keep float error out.
    const float m = r + 2;
    return eng::Rect{cx - m, cy - m, 2 * m, 2 * m};
}

void Painter::fill(const Sdf& sdf, const ColourAt& colourAt) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            float cov = std::clamp(0.5f - sdf(fx, fy), 0.f, 1.f);
            if (cov > 0) over(px_[size_t(y) * size_t(w_) + size_t(x)], colourAt(fx, fy), cov);
        }
}

void Painter::fillGradient(const Sdf& sdf, Color top, Color bottom) {
    float h = float(h_);
    fill(sdf, [=](float, float y) { return mix(bottom, top, y / h); });
}

eng::TexturePtr MakeTexture(const std::string& name, const Painter& painter) {
    auto tex = std::make_shared<eng::Texture>(painter.width(), painter.height());
    tex->name = name;
    tex->setPixels(painter.pixels());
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
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    auto pit = painted_.find(name);
    if (pit == painted_.end()) {
        Painter p(w, h);
        if (paint) paint(p);
        pit = painted_.emplace(name, MakeTexture(name, p)).first;
    }
    eng::SpritePtr s = MakeSprite(pit->second, border);
    sprites[name] = s;
    return s;
}

} // namespace Paint
