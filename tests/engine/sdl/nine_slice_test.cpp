// A nine-slice box drawn at any scale and any fractional place covers its inside completely: the
// slices meet on whole pixels, so no line of the background shows between them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sdl/offscreen.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/render_pass.h"
#include "tests/engine/ui/widget_fixture.h"

using namespace eng;

namespace {

constexpr int kW = 700, kH = 1000;

// A rounded square: opaque inside, corners cut with a soft edge, like the theme's panels.
SpritePtr roundedSprite() {
    const int size = 40, radius = 18;
    auto tex = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float cx = std::clamp(float(x) + 0.5f, float(radius), float(size - radius));
            float cy = std::clamp(float(y) + 0.5f, float(radius), float(size - radius));
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            tex->setPixel(x, y, Color{1, 1, 1, std::clamp(float(radius) - d + 0.5f, 0.f, 1.f)});
        }
    tex->apply();
    const float b = float(radius + 1);
    return Sprite::create(tex, {0, 0, float(size), float(size)}, {0.5f, 0.5f}, 100, SpriteBorder{b, b, b, b});
}

struct Case {
    float scale;
    Vector2 pos, size;
};

} // namespace

TEST(NineSlice, ScaledBoxShowsNoSeam) {
    test::Runner runner(widget_test::screen(kW, kH));
    runner.scenes().add(0, "box", [] {});
    runner.start();

    Node* root = Node::createUI("Canvas");
    root->addComponent<ui::Canvas>();
    auto* scaler = root->addComponent<ui::CanvasScaler>();
    Node* bg = Node::createUI("Background", root);
    bg->setAnchors({0, 0}, {1, 1});
    bg->setSizeDelta({0, 0});
    bg->addComponent<ui::Image>()->setColor({0, 0, 1, 1});
    Node* box = Node::createUI("Box", root);
    auto* image = box->addComponent<ui::Image>();
    image->setSprite(roundedSprite());
    image->setType(ui::ImageType::Sliced);
    image->setColor({1, 1, 1, 1});

    sdl::OffscreenRenderer off(kW, kH);
    ASSERT_TRUE(off.ok());
    // The scales of the canvas at 1080 x 2400, 1536 x 2048 and a half-size window among others,
    // with edges that fall between pixels.
    for (const Case& c : {Case{1, {0.5f, 0.5f}, {300, 160}}, Case{0.5f, {0.3f, -0.7f}, {601, 333}},
                          Case{1.118f, {10.37f, 20.61f}, {333.3f, 151.7f}}, Case{1.2316f, {-3.4f, 7.9f}, {287.6f, 199.2f}},
                          Case{0.777f, {0.9f, 0.2f}, {410.45f, 222.22f}}, Case{1.5f, {4.25f, -6.75f}, {120.5f, 90.5f}}}) {
        scaler->constantScaleFactor = c.scale;
        box->setAnchoredPosition(c.pos);
        box->setSizeDelta(c.size);
        runner.step();
        render::DrawList list;
        ui::buildDrawList(list);
        off.render(list);

        const Rect r = ui::screenRectOf(*box);
        const std::string what = "scale " + std::to_string(c.scale) + ", box at " + std::to_string(r.x) + "," +
                                 std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
        // Through the middle, across and along, leaving out the soft outermost pixels.
        const int midY = int(r.y + r.height / 2), midX = int(r.x + r.width / 2);
        int seams = 0;
        for (int x = int(std::ceil(r.xMin())) + 1; x < int(std::floor(r.xMax())) - 1; ++x)
            if (off.pixel(x, midY).b < 250 || off.pixel(x, midY).r < 250) ++seams;
        for (int y = int(std::ceil(r.yMin())) + 1; y < int(std::floor(r.yMax())) - 1; ++y)
            if (off.pixel(midX, y).b < 250 || off.pixel(midX, y).r < 250) ++seams;
        EXPECT_EQ(seams, 0) << what;
    }
}
