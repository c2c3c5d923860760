#include "framework/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.h"
#include "engine/test/runner.h"

namespace {

constexpr float kEps = 1e-3f;

TEST(PaintTest, StarDistanceAndSide) {
    // A star of outer radius 50, inner 20 about (100, 100), point up.
    const float cx = 100, cy = 100, outer = 50, inner = 20;
    const float notch = float(M_PI) / 2 + float(M_PI) / 5; // towards the first inner corner
    struct Case {
        float x, y, distance;
    };
    const Case cases[] = {
        {cx, cy + outer, 0},                                             // the top point
        {cx, cy + outer + 10, 10},                                       // straight above it
        {cx + inner * std::cos(notch), cy + inner * std::sin(notch), 0}, // an inner corner
    };
    for (const Case& c : cases) EXPECT_NEAR(Paint::sdStar(c.x, c.y, cx, cy, outer, inner), c.distance, kEps) << c.x;
    EXPECT_LT(Paint::sdStar(cx, cy, cx, cy, outer, inner), -inner * 0.5f);
    // Between two points, just outside the inner corner: outside, though inside the outer circle.
    const float r = inner + 5;
    EXPECT_GT(Paint::sdStar(cx + r * std::cos(notch), cy + r * std::sin(notch), cx, cy, outer, inner), 0);
    EXPECT_LT(Paint::sdStar(cx, cy + outer - 5, cx, cy, outer, inner), 0);
}

TEST(PaintTest, PainterCompositesInOrderWithSoftEdges) {
    Paint::Painter p(4, 2);
    // The left half fully, the edge at x = 2.5 running through the third column's centres.
    p.fill([](float x, float) { return x - 2.5f; }, eng::Color{0, 0, 1, 1});
    p.fill([](float, float) { return -1.f; }, eng::Color{1, 0, 0, 0.5f});
    const auto& px = p.pixels();
    ASSERT_EQ(px.size(), 8u);
    // Red at half alpha over opaque blue.
    EXPECT_NEAR(px[0].r, 0.5f, kEps);
    EXPECT_NEAR(px[0].b, 0.5f, kEps);
    EXPECT_NEAR(px[0].a, 1, kEps);
    // Half-covered blue under the red: alpha 0.5 + 0.5 * 0.5.
    EXPECT_NEAR(px[2].a, 0.75f, kEps);
    // Uncovered by the blue: only the red.
    EXPECT_NEAR(px[3].r, 1, kEps);
    EXPECT_NEAR(px[3].a, 0.5f, kEps);
}

TEST(PaintTest, BoundedFillsPaintTheSamePixelsAsFullOnes) {
    // Shapes at the edge of their bounds, off-grid centres, and a disc cut by the picture's edge.
    struct Shape {
        Paint::Sdf sdf;
        eng::Rect bounds;
    };
    const Shape shapes[] = {
        {[](float x, float y) { return Paint::sdStar(x, y, 40.3f, 37.7f, 30, 12); }, Paint::around(40.3f, 37.7f, 30)},
        {[](float x, float y) { return Paint::sdCircle(x, y, 10.5f, 70, 18.25f); }, Paint::around(10.5f, 70, 18.25f)},
        {[](float x, float y) { return Paint::sdBox(x, y, 60, 20, 9, 6, 2); }, Paint::around(60, 20, std::hypot(9.f, 6.f))},
    };
    Paint::Painter full(80, 75), bounded(80, 75);
    for (const Shape& s : shapes) {
        full.fill(s.sdf, eng::Color{0.2f, 0.4f, 0.9f, 0.8f});
        bounded.fill(s.sdf, eng::Color{0.2f, 0.4f, 0.9f, 0.8f}, s.bounds);
    }
    ASSERT_EQ(full.pixels().size(), bounded.pixels().size());
    EXPECT_EQ(std::memcmp(full.pixels().data(), bounded.pixels().data(), full.pixels().size() * sizeof(eng::Color)), 0);
}

// What a fill gives pixel by pixel: the coverage of every pixel centre, composited straight.
struct ReferenceCanvas {
    int w, h;
    std::vector<eng::Color> px;
    ReferenceCanvas(int w, int h) : w(w), h(h), px(size_t(w * h), eng::Color{0, 0, 0, 0}) {}
    void fill(const Paint::Sdf& sdf, const Paint::ColourAt& colourAt) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                const float cov = std::clamp(0.5f - sdf(fx, fy), 0.f, 1.f);
                if (cov <= 0) continue;
                eng::Color& d = px[size_t(y * w + x)];
                const eng::Color s = colourAt(fx, fy);
                const float a = s.a * cov, outA = a + d.a * (1 - a);
                if (outA <= 0) continue;
                auto ch = [&](float sc, float dc) { return (sc * a + dc * d.a * (1 - a)) / outA; };
                d = eng::Color{ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), outA};
            }
    }
};

bool samePixels(const std::vector<eng::Color>& a, const std::vector<eng::Color>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(eng::Color)) == 0;
}

// The shapes of a picture: large opaque ones whose inner tiles are filled without asking each
// pixel, rings and rims, a wedge whose distance changes almost twice as fast as the point moves,
// a shape cut by the picture's edge and translucent layers over all of them.
struct Layer {
    Paint::Sdf sdf;
    eng::Color colour;
};
const std::vector<Layer>& pictureLayers() {
    static const std::vector<Layer> layers = {
        {[](float x, float y) { return Paint::sdBox(x, y, 60, 37, 59, 36, 12); }, {0.9f, 0.5f, 0.1f, 1}},
        {[](float x, float y) { return std::fabs(Paint::sdCircle(x, y, 40.3f, 37.7f, 25)) - 3.5f; }, {1, 1, 1, 0.95f}},
        {[](float x, float y) { return std::max(Paint::sdBox(x, y, 60, 40, 50, 30, 8), -Paint::sdBox(x, y, 60, 36, 46, 28, 8)); },
         {1, 1, 1, 0.35f}},
        {[](float x, float y) { return std::max(std::fabs(y - 37) - (x - 70) * 1.7f, 75 - x); }, {0.1f, 0.3f, 0.8f, 1}},
        {[](float x, float y) { return Paint::sdStar(x, y, 20, 60, 30, 12); }, {0.2f, 0.8f, 0.3f, 0.7f}},
        {[](float x, float y) { return Paint::sdSegment(x, y, 5, 5, 115, 70, 6); }, {0, 0, 0, 0.4f}},
    };
    return layers;
}

TEST(PaintTest, FillsGiveThePixelByPixelSumBitForBit) {
    constexpr int kW = 121, kH = 75; // not a multiple of the tiles
    Paint::Painter painter(kW, kH);
    ReferenceCanvas reference(kW, kH);
    for (const Layer& l : pictureLayers()) {
        painter.fill(l.sdf, l.colour);
        reference.fill(l.sdf, [c = l.colour](float, float) { return c; });
    }
    const auto shadeAt = [](float x, float y) { return eng::Color{x / kW, y / kH, 0.5f, 1}; };
    const auto disc = [](float x, float y) { return Paint::sdCircle(x, y, 100, 20, 30); };
    painter.fill(disc, shadeAt);
    reference.fill(disc, shadeAt);
    EXPECT_TRUE(samePixels(painter.pixels(), reference.px));
}

TEST(PaintTest, PicturesPaintedInBandsMatchOnePaintedWhole) {
    constexpr int kW = 121, kH = 75;
    auto paint = [](Paint::Painter& p) {
        for (const Layer& l : pictureLayers()) p.fill(l.sdf, l.colour);
        p.fill([](float x, float y) { return Paint::sdCircle(x, y, 30, 30, 12); }, {1, 0, 1, 1}, Paint::around(30, 30, 12));
        p.fillGradient([](float x, float y) { return Paint::sdBox(x, y, 90, 50, 20, 20, 4); }, {1, 1, 0, 1}, {0, 1, 1, 1});
    };
    Paint::Painter whole(kW, kH);
    paint(whole);
    const eng::TexturePtr banded = Paint::PaintTexture("bands", kW, kH, paint);
    ASSERT_TRUE(banded);
    EXPECT_EQ(banded->rgba(), Paint::MakeTexture("whole", whole)->rgba());
    EXPECT_EQ(banded->name, "bands");
}

TEST(PaintTest, GradientRunsFromTheBottomRowUp) {
    Paint::Painter p(1, 10);
    p.fillGradient([](float, float) { return -1.f; }, eng::Color{1, 1, 1, 1}, eng::Color{0, 0, 0, 1});
    EXPECT_LT(p.pixels().front().r, 0.1f); // row 0, the bottom
    EXPECT_GT(p.pixels().back().r, 0.9f);
}

TEST(PaintTest, CachePaintsOncePerRunAndMakesSpritesPerEngine) {
    Paint::SpriteCache cache;
    int painted = 0;
    auto paint = [&painted](Paint::Painter& p) {
        ++painted;
        p.fill([](float x, float y) { return Paint::sdCircle(x, y, 8, 8, 6); }, eng::Color{1, 0, 0, 1});
    };
    const eng::SpriteBorder border{2, 3, 4, 5};
    std::optional<eng::Color32> firstCentre;
    eng::SpritePtr previous;
    for (int run = 0; run < 2; ++run) {
        eng::test::Runner runner;
        eng::SpritePtr a = cache.get("dot", 16, 16, paint, border);
        ASSERT_TRUE(a && a->texture);
        EXPECT_EQ(cache.get("dot", 16, 16, paint, border), a);
        // Nothing of the last engine is handed out again, but the pixels are kept only once: the
        // sprites of both engines share one texture.
        EXPECT_NE(a, previous);
        if (previous) {
            EXPECT_EQ(a->texture, previous->texture);
        }
        previous = a;
        EXPECT_EQ(a->name, "dot");
        EXPECT_EQ(a->texture->width(), 16);
        EXPECT_EQ(a->border, border);
        const eng::Color32 centre = a->texture->getPixel32(8, 8);
        if (firstCentre) {
            EXPECT_EQ(centre.r, firstCentre->r);
        }
        firstCentre = centre;
    }
    EXPECT_EQ(painted, 1);
}

TEST(PaintTest, PicturesNoSpriteHoldsAreKeptPackedAndComeBackUnpainted) {
    Paint::SpriteCache cache;
    auto paint = [](Paint::Painter& p) {
        p.fill([](float x, float y) { return Paint::sdBox(x, y, 100, 60, 90, 50, 20); }, eng::Color{0.3f, 0.6f, 0.9f, 1});
        p.fill([](float x, float y) { return Paint::sdStar(x, y, 100, 60, 40, 16); }, eng::Color{1, 1, 1, 0.8f});
    };
    std::weak_ptr<eng::Texture> firstTexture;
    std::vector<uint8_t> firstPixels;
    {
        eng::test::Runner runner;
        eng::SpritePtr s = cache.get("card", 200, 120, paint);
        ASSERT_TRUE(s && s->texture);
        firstTexture = s->texture;
        firstPixels = s->texture->rgba();
        // Held: the same sprite and pixels, nothing unpacked.
        EXPECT_EQ(cache.get("card", 200, 120, paint), s);
    }
    // Nothing holds a sprite over it any more: the pixels are gone, a packed copy stays.
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_GT(cache.packedBytes(), 0u);
    EXPECT_LT(cache.packedBytes(), firstPixels.size() / 10);

    eng::test::Runner runner;
    eng::SpritePtr again = cache.get("card", 200, 120, paint);
    ASSERT_TRUE(again && again->texture);
    EXPECT_EQ(again->texture->rgba(), firstPixels);
    EXPECT_EQ(again->texture->name, "card");
    EXPECT_EQ(cache.paintCount(), 1);
    // Dropped and asked for again in the same engine: unpacked again, not painted.
    again.reset();
    EXPECT_EQ(cache.get("card", 200, 120, paint)->texture->rgba(), firstPixels);
    EXPECT_EQ(cache.paintCount(), 1);
}

TEST(PerEngineTest, FreshValueForEachEngine) {
    PerEngine<int> counter;
    {
        eng::test::Runner runner;
        counter.get() = 5;
        EXPECT_EQ(counter.get(), 5);
    }
    eng::test::Runner next;
    EXPECT_EQ(counter.get(), 0);
}

} // namespace
