/*
 * Checks the geometry and pixel rules of cameras, sprites, sorting layers, material effects and
 * sprite loading against values worked out by hand. Tests that need nodes start a runner with an
 * empty scene first, while those for plain sprites and materials work on textures in memory. The
 * last test writes pictures and a sidecar file to a temporary resource root and loads them back.
 * World, screen and texture coordinates all have y pointing up here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"

using namespace eng;

namespace {

// Failures are reported at these lines and not at the caller's, so look at the printed values to
// find the failing check.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The scene owns the node and its camera, so callers keep the plain pointer only while their
// runner lives. Both tests start the runner before calling this.
Camera* makeCamera(Vector3 pos, float size) {
    Node* n = Node::create("cam");
    n->setPosition(pos);
    auto* c = n->addComponent<Camera>();
    c->orthographicSize = size;
    return c;
}

} // namespace

TEST(Camera, ConvertsBetweenWorldViewportAndScreen) {
    test::Runner r; // 1080 x 1920
    r.scenes().add(0, "s", [] {});
    r.start();
    Camera* cam = makeCamera({1, 2, -10}, 5);
    // The aspect is 0.5625, so with a half-height of 5 the view reaches 2.8125 units to each side
    // of the camera.
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);

    // The camera's own point is the screen centre, at the depth along the view axis.
    expectNear(cam->worldToScreen({1, 2, 0}), {540, 960, 10});
    // Top right corner of the view: half-height 5, half-width 5·aspect.
    expectNear(cam->worldToScreen({1 + 5 * 1080.f / 1920.f, 7, 0}), {1080, 1920, 10});
    // World y = −3 is 5 below the camera and so the lower edge, viewport y = 0. The third value is
    // the distance from the camera: 5 − (−10) = 15.
    expectNear(cam->worldToViewport({1, -3, 5}), {0.5f, 0, 15});
    // A camera at z = −10 with depth 10 gives world z = 0.
    expectNear(cam->screenToWorld(0, 0, 10), {1 - 5 * 1080.f / 1920.f, -3, 0});
    expectNear(cam->viewportToWorld({1, 0.5f, 10}), {1 + 5 * 1080.f / 1920.f, 2, 0});

    // A viewport on the right half keeps the units, halves the aspect.
    cam->viewportRect = {0.5f, 0, 0.5f, 1};
    // The rect is given in fractions of the screen: 0.5 · 1080 = 540 for both the left edge and
    // the width.
    EXPECT_EQ(cam->pixelRect(), (Rect{540, 0, 540, 1920}));
    expectNear(cam->worldToScreen({1, 2, 0}), {810, 960, 10});
    // The new centre is at 540 + 270 = 810, and 270 pixels further right is the edge of the view.
    // That is 5 · 540 / 1920 = 1.40625 units from the camera.
    expectNear(cam->screenToWorld(810 + 270, 960, 10), {1 + 5 * 540.f / 1920.f, 2, 0});

    // A quarter turn about z turns screen x into world y.
    cam->viewportRect = {0, 0, 1, 1};
    // The full viewport is restored first, so the right edge is 2.8125 units away again. Turned by
    // 90 degrees, that offset points up and gives y = 4.8125 with x unchanged.
    cam->node().setRotation(Quaternion::euler(0, 0, 90));
    expectNear(cam->screenToWorld(1080, 960, 10), {1, 2 + 5 * 1080.f / 1920.f, 0});
}

TEST(Camera, AllCamerasRunByDepthThenCreationAndMainNeedsTheTag) {
    test::Runner r;
    r.scenes().add(0, "s", [] {});
    r.start();
    Camera* a = makeCamera({}, 5);
    Camera* b = makeCamera({}, 5);
    Camera* bg = makeCamera({}, 5);
    // Created after a and b but run before them, which shows that depth comes before creation
    // order. Between a and b, both at depth 1, creation order decides.
    bg->depth = INT_MIN;
    Camera* off = makeCamera({}, 5);
    off->setEnabled(false);
    a->depth = 1;
    b->depth = 1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{bg, a, b}));
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag goes to b and not to a, the earlier one, so a lookup that just took the first camera
    // would fail here.
    b->node().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
}

TEST(Sprite, CreateClampsToTheTextureAndRefusesEmptyRects) {
    auto tex = std::make_shared<Texture>(64, 32);
    log::clearCaptured();
    log::startCapture();
    auto s = Sprite::create(tex, {48, 16, 32, 32}, {0.5f, 0.5f}, 100);
    ASSERT_TRUE(s);
    // The texture is 64 × 32, so from (48, 16) only 64 − 48 = 16 by 32 − 16 = 16 pixels are left.
    // The origin stays where it was asked for.
    EXPECT_EQ(s->rect, (Rect{48, 16, 16, 16}));
    EXPECT_TRUE(log::capturedContains("clamped"));
    EXPECT_EQ(Sprite::create(tex, {10, 10, 0, 5}), nullptr);
    EXPECT_EQ(Sprite::create(tex, {70, 0, 8, 8}), nullptr); // wholly outside
    EXPECT_EQ(Sprite::create(nullptr, {0, 0, 8, 8}), nullptr);
    log::stopCapture();
    auto whole = Sprite::create(tex, {0, 0, 64, 32}, {0, 1}, 32);
    // 64 × 32 pixels at 32 pixels per unit make 2 × 1 world units.
    EXPECT_EQ(whole->worldSize(), (Vector2{2, 1}));
    EXPECT_EQ(whole->uvRect(), (Rect{0, 0, 1, 1}));
    // Computed from the clamped rect: 48/64, 16/32, 16/64 and 16/32.
    EXPECT_EQ(s->uvRect(), (Rect{0.75f, 0.5f, 0.25f, 0.5f}));
}

TEST(SpriteRenderer, SortingLayerNamesComeFromTheConfiguredList) {
    test::Runner r;
    r.scenes().add(0, "s", [] {});
    r.start();
    SortingLayers::set({"Back", "Default", "Front"});
    auto* sr = Node::create("s")->addComponent<SpriteRenderer>();
    sr->setSortingLayerName("Front");
    EXPECT_EQ(sr->sortingLayerName(), "Front");
    EXPECT_EQ(sr->sortingLayerIndex(), 2);
    log::clearCaptured();
    sr->setSortingLayerName("Nowhere");
    // An unknown name falls back to "Default" instead of keeping "Front". Its index is its place
    // in the configured list, here 1.
    EXPECT_EQ(sr->sortingLayerName(), "Default");
    EXPECT_EQ(sr->sortingLayerIndex(), 1);
    EXPECT_TRUE(log::capturedContains("Nowhere"));

    // Bounds follow the sprite's pivot, the node's placement and flips.
    auto tex = std::make_shared<Texture>(200, 100);
    // 200 × 100 pixels at 100 per unit are 2 × 1 units. With the pivot at the lower left corner
    // the sprite spans (3, 4) to (5, 5).
    sr->sprite = Sprite::create(tex, {0, 0, 200, 100}, {0, 0}, 100);
    sr->node().setPosition({3, 4, 0});
    Bounds b = sr->bounds();
    expectNear(b.min(), {3, 4, 0});
    expectNear(b.max(), {5, 5, 0});
    // Flipping mirrors about the pivot and not about the sprite's middle, so x now runs from 1 to
    // 3.
    sr->flipX = true;
    b = sr->bounds();
    expectNear(b.min(), {1, 4, 0});
    SortingLayers::reset();
}

TEST(Material, PixelateSamplesCellCentresAndCachesItsResult) {
    auto src = std::make_shared<Texture>(4, 4);
    // Red holds the pixel's own position as x · 10 + y, so a result of 11 or 33 tells which source
    // pixel was sampled.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src->setPixel32(x, y, Color32{uint8_t(x * 10 + y), 0, 0, 255});
    Material m("pixelate");
    m.setFloat("_PixelCountU", 2);
    m.setFloat("_PixelCountV", 2);
    TexturePtr out = render::effectTexture(m, src);
    ASSERT_TRUE(out);
    // Cell (0, 0) covers pixels 0..1 and shows its centre pixel (1, 1); cell (1, 1) shows (3, 3).
    EXPECT_EQ(out->getPixel32(0, 0).r, 11);
    EXPECT_EQ(out->getPixel32(1, 0).r, 11);
    EXPECT_EQ(out->getPixel32(2, 3).r, 33);
    EXPECT_EQ(render::effectTexture(m, src), out); // cached
    src->setPixel32(3, 3, Color32{99, 0, 0, 255});
    src->apply();
    TexturePtr again = render::effectTexture(m, src);
    // `out` is still held here, so the new texture cannot reuse its address and comparing pointers
    // is meaningful.
    EXPECT_NE(again, out);
    EXPECT_EQ(again->getPixel32(2, 2).r, 99);

    Material mask("alphaMask");
    auto alpha = std::make_shared<Texture>(2, 2);
    // White with alpha 0 nearly everywhere and black with alpha 255 in one corner: the mask's
    // alpha has to decide, as using its brightness would give the opposite result. The 2 × 2 mask
    // is spread over the 4 × 4 picture.
    alpha->fill(Color{1, 1, 1, 0});
    alpha->setPixel32(1, 1, Color32{0, 0, 0, 255});
    mask.setTexture("_Alpha", alpha);
    TexturePtr masked = render::effectTexture(mask, src);
    EXPECT_EQ(masked->getPixel32(0, 0).a, 0);
    EXPECT_EQ(masked->getPixel32(3, 3).a, 255);
    EXPECT_EQ(render::effectTexture(Material("Default"), src), src);
}

TEST(SpriteResources, SidecarSetsPivotPixelsPerUnitBorderAndSubSprites) {
    test::Runner r;
    namespace fs = std::filesystem;
    fs::path root = fs::path(r.privateFolder()) / "res";
    fs::create_directories(root / "ui");
    Texture t(40, 20);
    t.fill(Color{1, 0, 0, 1});
    {
        // Each stream is a temporary that is closed at the end of its statement, so the files are
        // complete before anything is loaded.
        std::ofstream(root / "ui" / "panel.png", std::ios::binary) << t.encodePNG();
        std::ofstream(root / "ui" / "plain.png", std::ios::binary) << t.encodePNG();
        std::ofstream(root / "ui" / "panel.sprite.json")
            << R"({"pivot": [0, 1], "ppu": 50, "border": [4, 3, 2, 1],
                 "sprites": [{"name": "right", "rect": [20, 0, 20, 20]},
                             {"name": "left", "rect": [0, 0, 20, 20], "pivot": [0.5, 0]}]})";
        std::ofstream(root / "ui" / "bad.png", std::ios::binary) << "not a picture";
    }
    Resources::setRoot(root.string());

    // Without a sidecar the sprite is the whole picture, with a centred pivot, 100 pixels per unit
    // and the last part of the path as its name.
    auto plain = SpriteResources::loadSprite("ui/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rect, (Rect{0, 0, 40, 20}));
    EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(plain->pixelsPerUnit, 100);
    EXPECT_EQ(plain->name, "plain");

    auto panel = SpriteResources::loadSprite("ui\\panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->pivot, (Vector2{0, 1}));
    EXPECT_EQ(panel->pixelsPerUnit, 50);
    EXPECT_EQ(panel->border, (SpriteBorder{4, 3, 2, 1}));

    auto all = SpriteResources::loadAllSprites("ui/panel");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "right");
    EXPECT_EQ(all[0]->rect, (Rect{20, 0, 20, 20}));
    // "right" has no pivot of its own and takes the sidecar's, while "left" overrides it. Both
    // take over the 50 pixels per unit, and the order is that of the file.
    EXPECT_EQ(all[0]->pivot, (Vector2{0, 1}));
    EXPECT_EQ(all[1]->name, "left");
    EXPECT_EQ(all[1]->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(all[1]->pixelsPerUnit, 50);
    EXPECT_EQ(all[0]->texture, all[1]->texture);

    log::clearCaptured();
    EXPECT_EQ(SpriteResources::loadSprite("ui/missing"), nullptr);
    EXPECT_EQ(SpriteResources::loadTexture("ui/bad"), nullptr);
    EXPECT_EQ(SpriteResources::loadSprite("../ui/plain"), nullptr);
    EXPECT_TRUE(SpriteResources::loadAllSprites("ui/missing").empty());
    EXPECT_GE(log::captured().size(), 4u);
    Resources::setRoot("");
}
