// What the renderer keeps for drawing (rasterised text lines, texture uploads) goes once it is
// no longer drawn: the scenes left behind keep none of it even when frames are drawn far apart,
// and a text that changes every frame does not grow it for ever.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture.h"
#include "engine/sdl/offscreen.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/render_pass.h"
#include "engine/ui/text.h"
#include "tests/engine/sdl/draw_commands.h"
#include "tests/engine/ui/widget_fixture.h"

using namespace eng;

namespace {

constexpr int kW = 200, kH = 120;

// Pixels held for the whole run, as the painter's cache holds its pictures.
TexturePtr solid(Color32 c) {
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->setPixel32(x, y, c);
    t->apply();
    return t;
}

// A canvas with one picture and one caption.
void buildScene(const TexturePtr& picture, const std::string& caption) {
    Node* root = Node::createUI("Canvas");
    root->addComponent<ui::Canvas>();
    Node* image = Node::createUI("Picture", root);
    image->setAnchors({0, 0}, {0, 0});
    image->setAnchoredPosition({40, 40});
    image->setSizeDelta({40, 40});
    image->addComponent<ui::Image>()->setSprite(Sprite::create(picture, {0, 0, 8, 8}));
    Node* label = Node::createUI("Caption", root);
    label->setAnchors({0, 0}, {0, 0});
    label->setAnchoredPosition({120, 90});
    label->setSizeDelta({150, 30});
    auto* text = label->addComponent<ui::Text>();
    text->setText(caption);
    text->setFontSize(20);
}

render::DrawList listOf(uint64_t scene, std::vector<render::Command> cmds) {
    render::DrawList list;
    list.width = kW;
    list.height = kH;
    list.scene = scene;
    list.commands = std::move(cmds);
    return list;
}

} // namespace

// Through the frame loop: each scene is drawn once after many frames, as the memory benchmark
// and a run of screenshots draw them.
TEST(DrawCache, ASceneLeftKeepsNoTextLineOrUploadWhileItsPixelsLive) {
    test::Runner runner(widget_test::screen(kW, kH));
    const TexturePtr red = solid({255, 0, 0, 255}), blue = solid({0, 0, 255, 255});
    runner.scenes().add(0, "menu", [&] { buildScene(red, "Menu"); });
    runner.scenes().add(1, "level", [&] { buildScene(blue, "Level one"); });
    runner.start();
    sdl::OffscreenRenderer off(kW, kH);
    ASSERT_TRUE(off.ok());
    auto drawAfterFrames = [&] {
        runner.runFrames(120);
        render::DrawList list;
        ui::buildDrawList(list);
        off.render(list);
    };

    drawAfterFrames();
    const Color32 menuPixel = off.pixel(40, 40);
    EXPECT_EQ(menuPixel.r, 255);
    EXPECT_EQ(off.renderer()->cachedTexts(), 1u);
    EXPECT_EQ(off.renderer()->cachedTextures(), 1u);
    drawAfterFrames(); // the same scene keeps what it drew
    EXPECT_EQ(off.renderer()->lastFrame().textureUploads, 0u);
    EXPECT_EQ(off.renderer()->lastFrame().textsRasterised, 0u);

    ASSERT_TRUE(runner.engine().loadScene("level"));
    drawAfterFrames();
    EXPECT_EQ(off.pixel(40, 40).b, 255);
    EXPECT_EQ(off.renderer()->cachedTexts(), 1u) << "the menu's caption is still kept";
    EXPECT_EQ(off.renderer()->cachedTextures(), 1u) << "the menu's picture is still uploaded";

    // Back again: uploaded and rasterised anew, and drawn as the first time.
    ASSERT_TRUE(runner.engine().loadScene("menu"));
    drawAfterFrames();
    EXPECT_EQ(off.renderer()->lastFrame().textureUploads, 1u);
    EXPECT_EQ(off.renderer()->lastFrame().textsRasterised, 1u);
    const Color32 again = off.pixel(40, 40);
    EXPECT_TRUE(again.r == menuPixel.r && again.g == menuPixel.g && again.b == menuPixel.b);
    EXPECT_EQ(off.renderer()->cachedTextures(), 1u);
}

TEST(DrawCache, OnlyAnotherSceneDropsWhatAFrameDidNotDrawAndChangingTextStaysBounded) {
    sdl::OffscreenRenderer off(kW, kH);
    ASSERT_TRUE(off.ok());
    sdl::Renderer& r = *off.renderer();
    const TexturePtr tex = solid({0, 255, 0, 255});
    using test_draw::quad;
    using test_draw::text;

    off.render(listOf(1, {quad({0, 0, 20, 20}, Color::white(), tex), text("Alpha", {10, 60}, 18)}));
    off.render(listOf(1, {text("Beta", {10, 60}, 18)}));
    EXPECT_EQ(r.cachedTexts(), 2u) << "a frame of the same scene drops nothing";
    EXPECT_EQ(r.cachedTextures(), 1u);
    off.render(listOf(2, {text("Beta", {10, 60}, 18)}));
    EXPECT_EQ(r.cachedTexts(), 1u);
    EXPECT_EQ(r.cachedTextures(), 0u);
    // Lists that name no scene (made by hand) never count as another scene.
    off.render(listOf(0, {text("Gamma", {10, 60}, 18)}));
    EXPECT_EQ(r.cachedTexts(), 2u);

    // A counter drawn with a new text every frame, in one scene.
    r.textKeepFrames = 10;
    for (int i = 0; i < 600; ++i) off.render(listOf(0, {text(std::to_string(i), {10, 60}, 18)}));
    EXPECT_LE(r.cachedTexts(), 10u + 60u);
}
