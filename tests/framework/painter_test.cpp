#include "framework/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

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
