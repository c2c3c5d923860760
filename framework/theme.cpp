/*
 * Generates the shared sprites in code. One coverage function turns the distance from a rounded
 * outline into the alpha of white pixels, and the disc and the shadow are made from the same
 * texture builder. Each sprite is built on first request and then kept in a cache; if creation
 * gives null, the next request tries again.
 */
#include "framework/theme.h"

#include <algorithm>
#include <cmath>

#include "framework/per_engine.h"

namespace Theme {

namespace {

// Coverage of a pixel by a rounded square of the given radius, with a soft edge of `feather` px.
float roundedCoverage(float x, float y, float size, float radius, float feather) {
    // Finds the nearest point of the inner square, so corners are measured from their arc's centre
    // and sides straight across.
    float cx = std::clamp(x, radius, size - radius);
    float cy = std::clamp(y, radius, size - radius);
    float d = std::hypot(x - cx, y - cy) - radius; // < 0 inside
    // The outline itself gets 0.5. Half a pixel inside, with a feather of 1.2, gives about 0.92.
    return std::clamp(0.5f - d / std::max(feather, 0.5f), 0.f, 1.f);
}

struct Cache {
    eng::SpritePtr rounded, circle, shadow;
};

Cache& cache() {
    static PerEngine<Cache> c;
    return c.get();
}

} // namespace

// Samples at pixel centres. The size must be at least twice the radius, or the clamp bounds cross.
eng::TexturePtr MakeRoundedRectTexture(int size, int radius, float feather) {
    auto tex = std::make_shared<eng::Texture>(size, size);
    tex->name = "theme_rounded";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = roundedCoverage(float(x) + 0.5f, float(y) + 0.5f, float(size), float(radius), feather);
            tex->setPixel(x, y, eng::Color{1, 1, 1, a});
        }
    tex->apply();
    return tex;
}

eng::SpritePtr RoundedRect() {
    Cache& c = cache();
    if (!c.rounded) {
        const int r = int(kCornerRadius);
        // Radius 36 gives 76 pixels with borders of 37, leaving 2 in the middle to stretch.
        auto tex = MakeRoundedRectTexture(r * 2 + 4, r, 1.2f);
        float b = float(r + 1);
        c.rounded = eng::Sprite::create(tex, eng::Rect{0, 0, float(tex->width()), float(tex->height())}, {0.5f, 0.5f},
                                        100, eng::SpriteBorder{b, b, b, b});
        if (c.rounded) c.rounded->name = "theme_rounded";
    }
    return c.rounded;
}

eng::SpritePtr Circle() {
    Cache& c = cache();
    if (!c.circle) {
        const int size = 128;
        // With a radius of half the size the inner square shrinks to a point, which makes a disc.
        auto tex = MakeRoundedRectTexture(size, size / 2, 1.2f);
        tex->name = "theme_circle";
        c.circle = eng::Sprite::create(tex, eng::Rect{0, 0, float(size), float(size)});
        if (c.circle) c.circle->name = "theme_circle";
    }
    return c.circle;
}

eng::SpritePtr Shadow() {
    Cache& c = cache();
    if (!c.shadow) {
        const int r = int(kCornerRadius) + 12;
        auto tex = MakeRoundedRectTexture(r * 2 + 4, r, 14.f);
        // Dark, translucent.
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                eng::Color p = tex->getPixel(x, y);
                tex->setPixel(x, y, eng::Color{0, 0, 0, p.a * 0.35f});
            }
        // The builder has already applied the white pixels, so the recoloured ones need applying
        // again.
        tex->apply();
        float b = float(r + 1);
        c.shadow = eng::Sprite::create(tex, eng::Rect{0, 0, float(tex->width()), float(tex->height())}, {0.5f, 0.5f},
                                       100, eng::SpriteBorder{b, b, b, b});
        if (c.shadow) c.shadow->name = "theme_shadow";
    }
    return c.shadow;
}

} // namespace Theme
