/*
 * Puts an image on an overlay canvas, changes its sprite, size, type or fill, and checks the mesh
 * it then returns. Expected positions are relative to the rect's centre, so a width of 100 runs
 * from -50 to 50. Settings carry over from one check to the next within a test, so moving a check
 * can change the numbers it should see.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Reduces a mesh to its distinct x or y positions in ascending order, so tests can name grid lines
// without relying on vertex order. Equality is exact: nearly equal values stay separate.
std::vector<float> column(const MeshBuilder& mb, bool xAxis) {
    std::vector<float> out;
    for (auto& v : mb.vertices) {
        float f = xAxis ? v.position.x : v.position.y;
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(Image, SlicedKeepsBordersAndShrinksThemWhenTheRectIsSmall) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    auto tex = std::make_shared<Texture>(30, 30);
    auto sprite = Sprite::create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, SpriteBorder{10, 5, 10, 5});
    Image* img = uitest::imageBox(&c->node(), "i", {}, {100, 50}, Color::white());
    img->setSprite(sprite);
    img->setType(ImageType::Sliced);
    const MeshBuilder& mb = img->mesh();
    // Nine separate quads: 9 x 4 vertices and 9 x 6 indices.
    EXPECT_EQ(mb.vertices.size(), 36u);
    EXPECT_EQ(mb.indices.size(), 54u);
    EXPECT_EQ(column(mb, true), (std::vector<float>{-50, -40, 40, 50}));
    EXPECT_EQ(column(mb, false), (std::vector<float>{-25, -20, 20, 25}));
    // The border's uv is the border's share of the texture.
    EXPECT_FLOAT_EQ(mb.vertices[4].uv.x, 1.f / 3.f);
    EXPECT_FLOAT_EQ(mb.vertices[4].uv.y, 0);

    // Narrower than both borders: they shrink together.
    img->node().setSizeDelta({10, 50});
    // The borders want 10 + 10 but only 10 is available, so each shrinks to 5. Both inner lines
    // land on 0 and merge into one entry.
    EXPECT_EQ(column(img->mesh(), true), (std::vector<float>{-5, 0, 5}));
    // 200 pixels per unit: borders count half in UI units.
    img->setSprite(Sprite::create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 200, SpriteBorder{10, 5, 10, 5}));
    img->node().setSizeDelta({100, 50});
    EXPECT_EQ(column(img->mesh(), true), (std::vector<float>{-50, -45, 45, 50}));
    // No centre: eight quads.
    img->setFillCenter(false);
    EXPECT_EQ(img->mesh().vertices.size(), 32u);
}

TEST(Image, NativeSizePreserveAspectAndFills) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    auto tex = std::make_shared<Texture>(80, 40);
    Image* img = uitest::imageBox(&c->node(), "i", {}, {100, 100}, Color::white());
    EXPECT_EQ(img->preferredWidth(), 0);
    EXPECT_EQ(img->mesh().vertices.size(), 4u); // no sprite: a plain colour rect
    img->setSprite(Sprite::create(tex, {0, 0, 80, 40}, {0.5f, 0.5f}, 50));
    EXPECT_EQ(img->mainTexture(), tex);
    // 80 texture pixels at 50 per unit, with 100 UI units to a unit: 80 x 100 / 50 = 160.
    EXPECT_FLOAT_EQ(img->preferredWidth(), 160);
    img->setPreserveAspect(true);
    // A 2:1 sprite in a 100 x 100 rect keeps the full width and gets a height of 50.
    EXPECT_EQ(column(img->mesh(), false), (std::vector<float>{-25, 25}));
    // Resizes the rect to 160 x 80, which the fill checks below build on.
    img->setNativeSize();
    EXPECT_EQ(img->node().rect().size(), (Vector2{160, 80}));

    img->setType(ImageType::Filled);
    img->setFillMethod(FillMethod::Horizontal);
    img->setFillAmount(0.25f);
    // A quarter of 160 is 40, measured from the left edge at -80.
    EXPECT_EQ(column(img->mesh(), true), (std::vector<float>{-80, -40}));
    // The uv is cut along with the shape, so the texture is cropped, not squeezed.
    EXPECT_FLOAT_EQ(img->mesh().vertices[2].uv.x, 0.25f);
    img->setFillOrigin(1);
    EXPECT_EQ(column(img->mesh(), true), (std::vector<float>{40, 80}));
    img->setFillMethod(FillMethod::Radial360);
    img->setFillOrigin(0);
    img->setFillAmount(0.5f);
    // Half a turn clockwise from the bottom: bottom centre, bottom-left and top-left corners, top centre.
    const MeshBuilder& mb = img->mesh();
    ASSERT_EQ(mb.vertices.size(), 5u);
    EXPECT_NEAR(mb.vertices[1].position.x, 0, 1e-3f);
    EXPECT_NEAR(mb.vertices[1].position.y, -40, 1e-3f);
    EXPECT_NEAR(mb.vertices[2].position.x, -80, 1e-3f);
    EXPECT_NEAR(mb.vertices[4].position.y, 40, 1e-3f);
    img->setFillAmount(0);
    EXPECT_TRUE(img->mesh().vertices.empty());
}
