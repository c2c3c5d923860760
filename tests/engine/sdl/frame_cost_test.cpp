// What a software-rendered frame pays for: one clear, no blending where the result is opaque
// anyway, nothing for what cannot be seen, and texts under a changing scale drawn from a few
// rasterised sizes rather than a new rasterisation every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/offscreen.h"
#include "tests/engine/sdl/draw_commands.h"

using namespace eng;

namespace {

using test_draw::clear;
using test_draw::quad;

// A white text run drawn at a canvas scale.
render::Command text(std::string s, Vector2 origin, int size, float scale) {
    return test_draw::text(std::move(s), origin, size, Color::white(), false, scale);
}

constexpr int kW = 120, kH = 80;

TexturePtr filled(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel32(x, y, c);
    t->apply();
    return t;
}

render::DrawList listOf(std::vector<render::Command> cmds, int w = kW, int h = kH) {
    render::DrawList list;
    list.width = w;
    list.height = h;
    list.commands = std::move(cmds);
    return list;
}

bool samePixel(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

TEST(FrameCost, AListThatClearsTheWholeOutputIsClearedOnce) {
    sdl::OffscreenRenderer off(kW, kH);
    ASSERT_TRUE(off.ok());
    off.render(listOf({clear({0, 0, 1, 1}), quad({10, 10, 20, 20}, {1, 0, 0, 1})}));
    EXPECT_EQ(off.renderer()->lastFrame().clears, 1u);
    EXPECT_TRUE(samePixel(off.pixel(2, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(samePixel(off.pixel(15, 15), {255, 0, 0, 255}));

    // A list smaller than the output leaves a border only the frame's own clear paints black.
    off.clearToTransparent();
    off.render(listOf({clear({0, 0, 1, 1})}, kW / 2, kH / 2));
    EXPECT_EQ(off.renderer()->lastFrame().clears, 1u); // the list's clear covers part of it
    EXPECT_TRUE(samePixel(off.pixel(kW - 1, kH - 1), {0, 0, 0, 255}));
    EXPECT_TRUE(samePixel(off.pixel(2, 2), {0, 0, 255, 255}));

    // An opaque background over the whole output is the frame's clear.
    off.clearToTransparent();
    off.render(listOf({quad({0, 0, kW, kH}, {0, 1, 0, 1}), quad({10, 10, 20, 20}, {1, 0, 0, 0.5f})}));
    EXPECT_EQ(off.renderer()->lastFrame().clears, 1u);
    EXPECT_EQ(off.renderer()->lastFrame().unblendedPixels, uint64_t(kW * kH));
    EXPECT_TRUE(samePixel(off.pixel(2, 2), {0, 255, 0, 255}));
    const Color32 over = off.pixel(15, 15); // red at half over green
    EXPECT_NEAR(over.r, 128, 1);
    EXPECT_NEAR(over.g, 128, 1);
    EXPECT_EQ(over.a, 255);

    // One that leaves a strip, or that is not opaque, is not: the frame starts black.
    for (const render::Command& opening : {quad({0, 0, kW, kH - 1}, {0, 1, 0, 1}), quad({0, 0, kW, kH}, {0, 1, 0, 0.5f})}) {
        off.clearToTransparent();
        off.render(listOf({opening}));
        EXPECT_EQ(off.renderer()->lastFrame().clears, 1u);
        EXPECT_EQ(off.pixel(2, kH - 1).a, 255);
        EXPECT_NEAR(off.pixel(2, kH - 1).g, opening.vertices[0].color.a == 1 ? 0 : 128, 1);
    }

    // No clear in the list: the frame still starts black.
    off.clearToTransparent();
    off.render(listOf({quad({10, 10, 20, 20}, {1, 0, 0, 1})}));
    EXPECT_EQ(off.renderer()->lastFrame().clears, 1u);
    EXPECT_TRUE(samePixel(off.pixel(2, 2), {0, 0, 0, 255}));
}

TEST(FrameCost, OpaqueItemsAreWrittenWithoutBlendingAndInvisibleOnesNotAtAll) {
    sdl::OffscreenRenderer off(kW, kH);
    const auto opaque = filled(4, 4, {10, 200, 30, 255});
    const auto clearTex = filled(4, 4, {255, 255, 255, 0});
    struct Case {
        const char* what;
        render::Command cmd;
        bool blended, drawn;
    } cases[] = {
        {"opaque fill", quad({0, 0, 40, 40}, {1, 0, 0, 1}), false, true},
        {"opaque image", quad({0, 0, 40, 40}, Color::white(), opaque), false, true},
        {"half-faded fill", quad({0, 0, 40, 40}, {1, 1, 1, 0.5f}), true, true},
        {"fill faded out", quad({0, 0, 40, 40}, {1, 0, 0, 0}), false, false},
        {"image faded out", quad({0, 0, 40, 40}, {1, 1, 1, 0}, opaque), false, false},
        {"transparent image", quad({0, 0, 40, 40}, Color::white(), clearTex), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        off.render(listOf({clear({0, 0, 1, 1}), c.cmd}));
        const auto& st = off.renderer()->lastFrame();
        EXPECT_EQ(st.blendedPixels, c.blended ? 1600u : 0u);
        EXPECT_EQ(st.unblendedPixels, uint64_t(kW * kH) + (c.drawn && !c.blended ? 1600u : 0u));
        if (!c.drawn) {
            EXPECT_TRUE(samePixel(off.pixel(20, 20), {0, 0, 255, 255}));
        }
    }
}

TEST(FrameCost, AnImageOpaqueOnlyInPartsIsCopiedUnblendedWhereItIsOpaque) {
    // A sliced panel: rounded (transparent) corners, an opaque middle drawn as its own quad.
    auto panel = std::make_shared<Texture>(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) panel->setPixel32(x, y, {200, 200, 200, uint8_t((x == 0 && y == 0) ? 0 : 255)});
    panel->apply();
    auto middle = quad({20, 20, 40, 40}, Color::white(), panel);
    for (auto& v : middle.vertices) v.uv = {v.uv.x * 0.5f + 0.25f, v.uv.y * 0.5f + 0.25f};
    auto corner = quad({0, 0, 10, 10}, Color::white(), panel);
    for (auto& v : corner.vertices) v.uv = {v.uv.x * 0.25f, v.uv.y * 0.25f};

    sdl::OffscreenRenderer off(kW, kH);
    off.render(listOf({clear({0, 0, 0, 1}), middle, corner}));
    const auto& st = off.renderer()->lastFrame();
    EXPECT_EQ(st.unblendedPixels, uint64_t(kW * kH) + 1600u);
    EXPECT_EQ(st.blendedPixels, 100u);
    EXPECT_TRUE(samePixel(off.pixel(30, 30), {200, 200, 200, 255}));
    EXPECT_TRUE(samePixel(off.pixel(0, 0), {0, 0, 0, 255})); // the transparent corner texel
}

TEST(FrameCost, ATextUnderAScaleAnimationIsDrawnFromAFewRasterisedSizes) {
    sdl::OffscreenRenderer off(400, 200);
    ASSERT_TRUE(off.ok());
    size_t rasterised = 0;
    // A pop-in: the scale grows every frame from 0.2 to 1, then stays.
    const int frames = 40;
    for (int f = 0; f <= frames + 2; ++f) {
        float scale = 0.2f + 0.8f * float(std::min(f, frames)) / float(frames);
        off.render(listOf({clear({0, 0, 0, 1}), text("Well done", {20, 100}, 48, scale)}, 400, 200));
        rasterised += off.renderer()->lastFrame().textsRasterised;
    }
    // Every size of the way would be about 38 rasterisations; a handful of steps is enough.
    EXPECT_LE(rasterised, 12u);
    // Settled: drawn from its own size, as a still of it is.
    const size_t settled = rasterised;
    off.render(listOf({clear({0, 0, 0, 1}), text("Well done", {20, 100}, 48, 1)}, 400, 200));
    EXPECT_EQ(off.renderer()->lastFrame().textsRasterised, 0u);
    std::vector<uint8_t> moving = off.rgba();
    sdl::OffscreenRenderer still(400, 200);
    still.render(listOf({clear({0, 0, 0, 1}), text("Well done", {20, 100}, 48, 1)}, 400, 200));
    EXPECT_EQ(still.rgba(), moving);
    EXPECT_GE(settled, 1u);
}

TEST(FrameCost, AMovingTextDrawnFromAnotherSizeLooksLikeItsOwnSize) {
    auto frame = [](float scale) {
        return listOf({clear({0, 0, 0, 1}), text("Well done", {20, 100}, 48, scale)}, 400, 200);
    };
    sdl::OffscreenRenderer moving(400, 200), still(400, 200);
    still.renderer()->animateTextScale = false;
    moving.render(frame(1));
    moving.render(frame(0.9f));
    ASSERT_EQ(moving.renderer()->lastFrame().textsRasterised, 1u); // the step above, not 43 px
    still.render(frame(0.9f));
    // Same place and extent to a pixel, nearly the same ink.
    auto ink = [](const sdl::OffscreenRenderer& off, int& x0, int& x1, int& y0, int& y1) {
        long sum = 0;
        x0 = y0 = 1 << 20, x1 = y1 = -1;
        for (int y = 0; y < off.height(); ++y)
            for (int x = 0; x < off.width(); ++x) {
                int g = off.pixel(x, y).g;
                sum += g;
                if (g > 96) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        return sum;
    };
    int a[4], b[4];
    const long inkMoving = ink(moving, a[0], a[1], a[2], a[3]), inkStill = ink(still, b[0], b[1], b[2], b[3]);
    ASSERT_GT(inkStill, 0);
    EXPECT_NEAR(double(inkMoving) / double(inkStill), 1.0, 0.08);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 2) << i;
}

TEST(FrameCost, TheSameTextAtTwoSizesInOneFrameIsRasterisedAtBoth) {
    sdl::OffscreenRenderer off(400, 200);
    auto list = listOf({clear({0, 0, 0, 1}), text("7", {20, 100}, 30, 1), text("7", {200, 100}, 30, 2)}, 400, 200);
    for (int i = 0; i < 3; ++i) off.render(list);
    std::vector<uint8_t> kept = off.rgba();
    sdl::OffscreenRenderer fresh(400, 200);
    fresh.render(list);
    EXPECT_EQ(fresh.rgba(), kept);
}
