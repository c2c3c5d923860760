#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

void expectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

} // namespace

TEST(UiRect, FormulaTableUnderAScreenSizedCanvas) {
    uitest::Scene s; // 1080 x 1920, no scaler: factor 1
    Canvas* canvas = uitest::overlayCanvas("c");
    Node& root = canvas->node();
    EXPECT_EQ(root.rect(), (Rect{-540, -960, 1080, 1920}));

    struct Case {
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect rect;
        Vector2 local; // position in the canvas's own space
        Vector2 offsetMin, offsetMax;
    };
    const Case cases[] = {
        // Centred box.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        // Stretched over the whole parent with a 10-unit inset.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-530, -950, 1060, 1900}, {0, 0}, {10, 10}, {-10, -10}},
        // Bottom-left anchored, pivot at its own corner.
        {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}, {0, 0, 200, 100}, {-510, -920}, {30, 40}, {230, 140}},
        // Top strip: full width, 300 high, hanging from the top edge.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 300}, {-540, -300, 1080, 300}, {0, 955}, {0, -305}, {0, -5}},
        // Right half, pivot right.
        {{0.5f, 0}, {1, 1}, {1, 0.5f}, {-8, 0}, {0, 0}, {-540, -960, 540, 1920}, {532, 0}, {-8, 0}, {-8, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Node* n = Node::createUI("n", &root);
        n->setAnchors(c.anchorMin, c.anchorMax);
        n->setPivot(c.pivot);
        n->setAnchoredPosition(c.pos);
        n->setSizeDelta(c.size);
        EXPECT_EQ(n->rect(), c.rect) << i;
        expectNear(n->localPosition().xy(), c.local);
        expectNear(n->offsetMin(), c.offsetMin);
        expectNear(n->offsetMax(), c.offsetMax);
        // Overlay: world = screen pixels, the canvas centred on the screen.
        Vector3 corners[4];
        n->worldCorners(corners);
        expectNear(worldToScreen(nullptr, corners[0]), Vector2{540 + c.local.x + c.rect.x, 960 + c.local.y + c.rect.y});
    }
}

TEST(UiRect, ScreenConversionsInOverlayRects) {
    uitest::Scene s;
    Canvas* canvas = uitest::overlayCanvas("c");
    Node* n = uitest::box(&canvas->node(), "b", {100, 0}, {200, 100});
    // Centre at screen (640, 960); edges count as inside.
    auto local = screenToLocalInRect(*n, {650, 1000}, nullptr);
    ASSERT_TRUE(local);
    expectNear(*local, {10, 40});
    EXPECT_TRUE(rectContainsScreenPoint(*n, {540, 910}, nullptr));
    EXPECT_TRUE(rectContainsScreenPoint(*n, {740, 1010}, nullptr));
    EXPECT_FALSE(rectContainsScreenPoint(*n, {741, 960}, nullptr));
    EXPECT_FALSE(rectContainsScreenPoint(*n, {640, 1011}, nullptr));

    // Scaled and rotated: the conversion inverts the transform.
    n->setLocalScale({2, 2, 1});
    n->setLocalEulerAngles({0, 0, 90});
    local = screenToLocalInRect(*n, {640, 960 + 20}, nullptr);
    ASSERT_TRUE(local);
    expectNear(*local, {10, 0});

    // A zero z scale (a layout adjuster's (0.85, 0.85, 0)) is still 2D-invertible.
    n->setLocalEulerAngles({0, 0, 0});
    n->setLocalScale({0.85f, 0.85f, 0});
    local = screenToLocalInRect(*n, {640 + 85, 960}, nullptr);
    ASSERT_TRUE(local);
    expectNear(*local, {100, 0});

    // A zero x or y scale, here or above, fails.
    n->setLocalScale({0, 1, 1});
    EXPECT_FALSE(screenToLocalInRect(*n, {640, 960}, nullptr));
    EXPECT_FALSE(rectContainsScreenPoint(*n, {640, 960}, nullptr));
    n->setLocalScale({1, 1, 1});
    canvas->node().setLocalScale({1, 0, 1});
    EXPECT_FALSE(screenToLocalInRect(*n, {640, 960}, nullptr));
}

TEST(UiRect, CameraCanvasCoversTheViewAtItsPlaneDistance) {
    uitest::Scene s;
    Node* camNode = Node::create("cam");
    camNode->setPosition({2, 0, -10});
    auto* cam = camNode->addComponent<Camera>();
    cam->orthographicSize = 5;
    Canvas* canvas = uitest::overlayCanvas("c");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->setCamera(cam);
    canvas->planeDistance = 10;
    auto* scaler = canvas->node().addComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    s.runner.step();

    Node& root = canvas->node();
    // Factor 2: 540 x 960 UI units; each UI unit is 10 / 960 world units.
    EXPECT_EQ(root.rect().size(), (Vector2{540, 960}));
    EXPECT_NEAR(root.lossyScale().x, 10.f / 960.f, 1e-6f);
    EXPECT_NEAR(root.position().z, 0, 1e-4f);
    EXPECT_NEAR(root.position().x, 2, 1e-4f);

    Node* n = uitest::box(&root, "b", {96, 0}, {100, 100});
    // 96 UI units = 1 world unit = 192 px right of the centre.
    EXPECT_NEAR(n->position().x, 3, 1e-4f);
    EXPECT_EQ(cameraFor(*n), cam);
    expectNear(worldToScreen(cam, n->position()), {540 + 192, 960});
    auto local = screenToLocalInRect(*n, {540 + 192 + 20, 960 - 40}, cam);
    ASSERT_TRUE(local);
    expectNear(*local, {10, -20});
    EXPECT_TRUE(rectContainsScreenPoint(*n, {540 + 192 + 100, 960}, cam));
    EXPECT_FALSE(rectContainsScreenPoint(*n, {540 + 192 + 101, 960}, cam));

    // Without its camera the canvas falls back to an overlay.
    canvas->setCamera(nullptr);
    EXPECT_EQ(canvas->effectiveMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(cameraFor(*n), nullptr);
}

TEST(CanvasScaler, FactorAndRootSizeFollowTheScreen) {
    struct Case {
        float sw, sh, rw, rh, match, factor;
    };
    const Case cases[] = {
        {1080, 1920, 1080, 1920, 0, 1},
        {540, 960, 1080, 1920, 0.5f, 0.5f},
        {1080, 1920, 540, 1920, 0, 2},     // width only
        {1080, 1920, 540, 1920, 1, 1},     // height only
        {1080, 1920, 540, 1920, 0.5f, std::sqrt(2.f)},
        {1440, 1920, 1080, 1920, 0.25f, std::exp2(0.75f * std::log2(1440.f / 1080.f))},
    };
    for (const Case& c : cases) {
        CanvasScaler sc;
        sc.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        sc.referenceResolution = {c.rw, c.rh};
        sc.matchWidthOrHeight = c.match;
        EXPECT_NEAR(sc.factorFor(c.sw, c.sh), c.factor, 1e-5f) << c.sw << "x" << c.sh << " match " << c.match;
    }
    CanvasScaler constant;
    constant.constantScaleFactor = 1.5f;
    EXPECT_EQ(constant.factorFor(100, 100), 1.5f);

    uitest::Scene s;
    Canvas* canvas = uitest::overlayCanvas("c");
    auto* sc = canvas->node().addComponent<CanvasScaler>();
    sc->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    sc->referenceResolution = {540, 960};
    sc->matchWidthOrHeight = 1;
    s.runner.step();
    EXPECT_EQ(canvas->node().rect().size(), (Vector2{540, 960}));
    Node* full = Node::createUI("full", &canvas->node());
    full->setAnchors({0, 0}, {1, 1});
    full->setSizeDelta({0, 0});
    Vector3 corners[4];
    full->worldCorners(corners);
    expectNear(corners[2].xy(), {1080, 1920});

    // A resize is seen in the next frame's poll and applied in that frame's layout phase.
    s.runner.resize(1080, 2400);
    s.runner.step();
    EXPECT_NEAR(canvas->scaleFactor(), 2.5f, 1e-5f);
    EXPECT_NEAR(canvas->node().rect().width, 432, 1e-3f);
    EXPECT_NEAR(canvas->node().rect().height, 960, 1e-3f);
    full->worldCorners(corners);
    expectNear(corners[2].xy(), {1080, 2400});
    // The reference resolution may change at run time.
    sc->referenceResolution = {540, 1080};
    s.runner.step();
    EXPECT_NEAR(canvas->node().rect().height, 1080, 1e-3f);
}
