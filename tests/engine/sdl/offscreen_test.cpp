// The offscreen renderer draws a draw list exactly as the window does, without a video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/render/texture.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/offscreen.h"
#include "engine/storage/files.h"
#include "tests/engine/sdl/draw_commands.h"

using namespace eng;
using eng::render::CommandKind;

namespace {

using test_draw::clear;
using test_draw::quad;
using test_draw::text;


// Pixels in a box (engine coordinates) whose green channel is above a level: text is drawn in
// white over a dark background in these tests.
int litPixels(const sdl::OffscreenRenderer& off, Rect box, int level = 128) {
    int n = 0;
    for (int y = int(box.yMin()); y < int(box.yMax()); ++y)
        for (int x = int(box.xMin()); x < int(box.xMax()); ++x)
            if (off.pixel(x, y).g > level) ++n;
    return n;
}

// A 2×2 texture, point filtered: red, green along the bottom row; blue, white along the top.
TexturePtr cornerTexture() {
    auto t = std::make_shared<Texture>(2, 2);
    t->filter = FilterMode::Point;
    t->setPixel32(0, 0, {255, 0, 0, 255});
    t->setPixel32(1, 0, {0, 255, 0, 255});
    t->setPixel32(0, 1, {0, 0, 255, 255});
    t->setPixel32(1, 1, {255, 255, 255, 255});
    t->apply();
    return t;
}

void expectPixel(const sdl::OffscreenRenderer& off, int x, int y, Color32 want, int tol = 2) {
    Color32 p = off.pixel(x, y);
    EXPECT_NEAR(p.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, want.b, tol) << "at " << x << "," << y;
}

const char* kLatin = "Hello";
const char* kGreek = "Γειά σου";
const char* kCjk = "漢字かな";
const char* kHindi = "नमस्ते";

} // namespace

TEST(Offscreen, SmokeSceneIsDrawnAndSavedAsPng) {
    render::DrawList list;
    list.width = 480;
    list.height = 640;
    TexturePtr tex = cornerTexture();
    list.commands.push_back(clear({0.1f, 0.1f, 0.2f, 1}));
    list.commands.push_back(clear({1, 0, 0, 1}, {0, 0, 40, 40}));       // a viewport clear
    list.commands.push_back(quad({100, 20, 60, 60}, {0, 1, 0, 1}));     // plain colour
    list.commands.push_back(quad({200, 20, 80, 80}, Color::white(), tex)); // textured
    auto half = quad({300, 20, 100, 60}, {1, 1, 0, 0.5f});                // blended, clipped
    half.clip = Rect{300, 20, 50, 60};
    list.commands.push_back(half);
    list.commands.push_back(text(kLatin, {20, 560}, 40));
    list.commands.push_back(text(kGreek, {20, 480}, 40));
    list.commands.push_back(text(kCjk, {20, 400}, 40));
    list.commands.push_back(text(kHindi, {20, 320}, 40));
    list.commands.push_back(text("Mixed: नमस्ते 漢字 ไทย Ωμέγα", {20, 240}, 32, {1, 0.8f, 0.3f, 1}, true));
    list.commands.push_back(text("ि", {400, 320}, 40));                // a lone vowel sign
    render::Command tri;                                                // not a quad
    tri.kind = CommandKind::Geometry;
    Color magenta{1, 0, 1, 1};
    tri.vertices = {{{20, 100}, magenta, {}}, {{80, 100}, magenta, {}}, {{50, 160}, magenta, {}}};
    list.commands.push_back(tri);

    sdl::OffscreenRenderer off(list.width, list.height);
    ASSERT_TRUE(off.ok());
    off.render(list);

    expectPixel(off, 5, 5, {255, 0, 0, 255});          // the viewport clear, bottom left
    expectPixel(off, 60, 5, {26, 26, 51, 255});        // outside it: the full clear
    expectPixel(off, 130, 50, {0, 255, 0, 255});
    // Rows run from the bottom: red is the texture's bottom left, blue its top left.
    expectPixel(off, 210, 30, {255, 0, 0, 255});
    expectPixel(off, 270, 30, {0, 255, 0, 255});
    expectPixel(off, 210, 90, {0, 0, 255, 255});
    expectPixel(off, 270, 90, {255, 255, 255, 255});
    expectPixel(off, 320, 50, {140, 140, 26, 255}, 3); // half yellow over the background
    expectPixel(off, 370, 50, {26, 26, 51, 255});      // clipped away
    expectPixel(off, 50, 120, {255, 0, 255, 255});
    expectPixel(off, 75, 150, {26, 26, 51, 255});      // beside the triangle's slope

    // Every script draws something in its line (boxes for missing glyphs would too, so the
    // fallback test below checks the faces).
    EXPECT_GT(litPixels(off, {390, 310, 90, 60}), 30); // the vowel sign (with its dotted circle)
    for (float baseline : {560.f, 480.f, 400.f, 320.f, 240.f})
        EXPECT_GT(litPixels(off, {20, baseline - 10, 300, 50}), 80) << "line at " << baseline;

    auto dir = std::filesystem::temp_directory_path() / "menagerie_sdl_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "smoke.png").string();
    ASSERT_TRUE(off.savePNG(path));
    auto bytes = files::readBytes(path);
    ASSERT_TRUE(bytes);
    Texture back;
    ASSERT_TRUE(back.loadImage(*bytes));
    ASSERT_EQ(back.width(), 480);
    ASSERT_EQ(back.height(), 640);
    EXPECT_EQ(back.getPixel32(210, 30), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back.getPixel32(130, 50), (Color32{0, 255, 0, 255}));

    // The one-call form gives the same picture.
    std::string path2 = (dir / "smoke2.png").string();
    ASSERT_TRUE(sdl::saveScreenshot(list, path2));
    auto bytes2 = files::readBytes(path2);
    ASSERT_TRUE(bytes2);
    Texture again;
    ASSERT_TRUE(again.loadImage(*bytes2));
    EXPECT_EQ(again.rgba(), back.rgba());
}

TEST(Offscreen, EmptyOrBrokenInputDrawsNothingAndDoesNotCrash) {
    render::DrawList list;
    list.width = 64;
    list.height = 64;
    list.commands.push_back(clear({0, 0, 0, 1}));
    auto empty = std::make_shared<Texture>();
    list.commands.push_back(quad({0, 0, 64, 64}, Color::white(), empty)); // no pixels
    auto bad = quad({0, 0, 64, 64}, Color::white());
    bad.indices = {0, 1, 7};                                               // out of range
    list.commands.push_back(bad);
    list.commands.push_back(text("", {0, 10}, 20));
    list.commands.push_back(text("x", {0, 10}, 0));
    sdl::OffscreenRenderer off(64, 64);
    off.render(list);
    expectPixel(off, 32, 32, {0, 0, 0, 255});

    render::DrawList none;
    EXPECT_FALSE(sdl::saveScreenshot(none, (std::filesystem::temp_directory_path() / "menagerie_none.png").string()));
}

TEST(Offscreen, TexturesUploadOncePerVersionAndFollowApply) {
    render::DrawList list;
    list.width = list.height = 32;
    TexturePtr tex = cornerTexture();
    list.commands.push_back(quad({0, 0, 32, 32}, Color::white(), tex));
    sdl::OffscreenRenderer off(32, 32);
    off.render(list);
    EXPECT_EQ(off.renderer()->lastFrame().textureUploads, 1u);
    off.render(list);
    EXPECT_EQ(off.renderer()->lastFrame().textureUploads, 0u);
    expectPixel(off, 4, 4, {255, 0, 0, 255});

    tex->setPixel32(0, 0, {0, 0, 0, 255});
    off.render(list);
    expectPixel(off, 4, 4, {255, 0, 0, 255}); // not applied yet: the uploaded copy still draws
    tex->apply();
    off.render(list);
    EXPECT_EQ(off.renderer()->lastFrame().textureUploads, 1u);
    expectPixel(off, 4, 4, {0, 0, 0, 255});

    // Vertex colour tints the texture; alpha is clamped when drawn, not before.
    list.commands[0].vertices[0].color = {2, 0.5f, 0.5f, 1};
    list.commands[0].vertices[1].color = {2, 0.5f, 0.5f, 1};
    list.commands[0].vertices[2].color = {2, 0.5f, 0.5f, 1};
    list.commands[0].vertices[3].color = {2, 0.5f, 0.5f, 1};
    off.render(list);
    expectPixel(off, 28, 28, {255, 128, 128, 255}, 3);
}

TEST(Fonts, FallbackChoosesAFaceThatHasEachScript) {
    auto fonts = sdl::FontSet::shared();
    ASSERT_TRUE(fonts->ok()) << "no fonts found: install fonts-noto-core, fonts-noto-cjk and fonts-dejavu-core";
    struct Case {
        char32_t cp;
        sdl::Face face;
    } cases[] = {
        {U'A', sdl::Face::Latin},       {U'ệ', sdl::Face::Latin},      {U'Ω', sdl::Face::Latin},
        {U'Ж', sdl::Face::Latin},       {U'न', sdl::Face::Devanagari}, {U'ि', sdl::Face::Devanagari},
        {U'ก', sdl::Face::Thai},        {U'漢', sdl::Face::Cjk},       {U'か', sdl::Face::Cjk},
        {U'한', sdl::Face::Cjk},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fonts->hasFace(c.face)) << sdl::faceName(c.face) << " is not installed";
        EXPECT_EQ(fonts->faceFor(c.cp), c.face) << "U+" << std::hex << uint32_t(c.cp);
        EXPECT_TRUE(fonts->provides(fonts->faceFor(c.cp), c.cp));
    }
    // A symbol the Noto text faces lack still finds a face that has it (DejaVu's arrows).
    char32_t arrow = U'⇶';
    EXPECT_TRUE(fonts->provides(fonts->faceFor(arrow), arrow));

    // Runs: one face and one script each; spaces and punctuation stay with their neighbours.
    auto runs = fonts->split("Hi, नमस्ते! 漢字かな Ωμέγα");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].face, sdl::Face::Latin);
    EXPECT_EQ(runs[0].script, "Latn");
    EXPECT_EQ(runs[1].face, sdl::Face::Devanagari);
    EXPECT_EQ(runs[1].script, "Deva");
    EXPECT_EQ(runs[1].text, "नमस्ते! ");
    EXPECT_EQ(runs[2].face, sdl::Face::Cjk);
    EXPECT_EQ(runs[2].script, "Hani");
    EXPECT_EQ(runs[3].script, "Grek");
    EXPECT_EQ(runs[3].face, sdl::Face::Latin);
}

TEST(Fonts, ConjunctsShapeAndALoneVowelSignStillDraws) {
    auto fonts = sdl::FontSet::shared();
    ASSERT_TRUE(fonts->ok());
    // Shaped, "क्ष" is one conjunct: narrower than its three code points side by side.
    int conjunct = fonts->advance("क्ष", 40, false);
    int apart = fonts->advance("क", 40, false) + fonts->advance("्", 40, false) + fonts->advance("ष", 40, false);
    EXPECT_GT(conjunct, 0);
    EXPECT_LT(conjunct, apart);

    // A letter tile can hold only a vowel sign; it must not come out blank.
    sdl::OffscreenRenderer off(120, 120);
    render::DrawList list;
    list.width = list.height = 120;
    list.commands.push_back(clear(Color::black()));
    list.commands.push_back(text("ि", {30, 40}, 60));
    off.render(list);
    EXPECT_GT(litPixels(off, {0, 0, 120, 120}), 30);
    EXPECT_GT(fonts->advance("ि", 60, false), 0);

    // Bold is wider than regular.
    EXPECT_GT(fonts->advance("Wide words", 40, true), fonts->advance("Wide words", 40, false));
}

TEST(Fonts, UnchangedTextIsNotShapedAgain) {
    auto fonts = std::make_shared<sdl::FontSet>();
    ASSERT_TRUE(fonts->ok());
    sdl::FontMeasurer m(fonts);
    float w = m.advance("Score: 10 नमस्ते", 30, false);
    uint64_t shaped = m.shapeCount();
    EXPECT_GT(shaped, 0u);
    EXPECT_EQ(m.advance("Score: 10 नमस्ते", 30, false), w);
    EXPECT_EQ(m.shapeCount(), shaped);
    m.advance("Score: 10 नमस्ते", 30, true); // another style is another text
    EXPECT_GT(m.shapeCount(), shaped);

    sdl::OffscreenRenderer off(200, 100, fonts);
    render::DrawList list;
    list.width = 200;
    list.height = 100;
    list.commands.push_back(clear(Color::black()));
    list.commands.push_back(text("Level 3 漢字", {10, 50}, 20));
    off.render(list);
    uint64_t afterFirst = fonts->shapeCount();
    EXPECT_EQ(off.renderer()->lastFrame().textsRasterised, 1u);
    // Same text, new colour and alpha (a fade): drawn from the cache.
    list.commands[1].text.color = {1, 0, 0, 0.5f};
    off.render(list);
    off.render(list);
    EXPECT_EQ(fonts->shapeCount(), afterFirst);
    EXPECT_EQ(off.renderer()->lastFrame().textsRasterised, 0u);
    EXPECT_EQ(off.renderer()->lastFrame().textRuns, 1u);
    list.commands[1].text.text = "Level 4 漢字";
    off.render(list);
    EXPECT_GT(fonts->shapeCount(), afterFirst);

    // The installed measurer is the real-font one and keeps its own cache.
    sdl::installFontMeasurer(fonts);
    render::TextMeasurer& tm = render::textMeasurer();
    tm.advance("Back", 24, false);
    uint64_t s = tm.shapeCount();
    tm.advance("Back", 24, false);
    EXPECT_EQ(tm.shapeCount(), s);
}

// One open font serves every size of a face and weight; switching sizes back and forth, and
// asking which face has a glyph in between, must draw each line as a set opened at that size does.
TEST(Fonts, SizesSharingOneFontDrawAsFreshlyOpenedOnes) {
    auto pixelsOf = [](const sdl::RenderedLine& line) {
        std::vector<uint8_t> out;
        if (!line.surface) return out;
        for (int y = 0; y < line.surface->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(line.surface->pixels) + y * line.surface->pitch;
            out.insert(out.end(), row, row + line.surface->w * 4);
        }
        SDL_FreeSurface(line.surface);
        return out;
    };
    const std::string text = "KEDİ Wörter नमस्ते";
    sdl::FontSet shared;
    ASSERT_TRUE(shared.ok());
    const auto at34 = pixelsOf(shared.render(text, 34, false));
    const int advance60 = shared.advance(text, 60, false);
    EXPECT_TRUE(shared.provides(sdl::Face::Latin, U'W'));
    const auto at60 = pixelsOf(shared.render(text, 60, false));
    pixelsOf(shared.render(text, 21, true));
    EXPECT_EQ(pixelsOf(shared.render(text, 34, false)), at34);
    EXPECT_EQ(shared.ascent(34, false), sdl::FontSet().ascent(34, false));

    sdl::FontSet fresh34, fresh60;
    EXPECT_EQ(pixelsOf(fresh34.render(text, 34, false)), at34);
    EXPECT_EQ(pixelsOf(fresh60.render(text, 60, false)), at60);
    EXPECT_EQ(fresh60.advance(text, 60, false), advance60);

    // The sizes used are reported for each face and weight, once each.
    int latin = 0;
    for (const auto& f : shared.openedFonts())
        if (f.face == sdl::Face::Latin) latin += (f.px == 34 && !f.bold) + (f.px == 60 && !f.bold) + (f.px == 21 && f.bold);
    EXPECT_EQ(latin, 3);
}

TEST(Fonts, MissingFontFoldersFallBackQuietly) {
    auto empty = std::filesystem::temp_directory_path() / "menagerie_no_fonts";
    std::filesystem::create_directories(empty);
    sdl::FontSet none({empty.string()});
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.advance("abc", 20, false), 0);
    EXPECT_EQ(none.render("abc", 20, false).surface, nullptr);
    // The measurer then falls back to the stub's numbers instead of zero.
    sdl::FontMeasurer m(std::make_shared<sdl::FontSet>(std::vector<std::string>{empty.string()}));
    EXPECT_FLOAT_EQ(m.advance("abcd", 20, false), 40);
}

// A filtered stretch that is blended, tinted or runs off the output is drawn in strips instead
// of through a temporary the size of its destination; it must look like SDL's own stretch of the
// same copy (within the filters' rounding). Under a clip it must keep its place: inside the clip
// it is the unclipped copy (SDL's clipped stretch re-rounds its source and shifts the image).
TEST(Offscreen, FilteredStretchesMatchSdlsOwn) {
    constexpr int kW = 200, kH = 240;
    // 8×8 texels of changing colour; half of them translucent for the blended cases.
    auto image = [](bool translucent) {
        auto t = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                t->setPixel32(x, y, {uint8_t(x * 36), uint8_t(y * 36), uint8_t(255 - x * 20 - y * 10),
                                     uint8_t(translucent ? 60 + ((x + y) % 4) * 60 : 255)});
        t->apply();
        return t;
    };
    struct Case {
        const char* name;
        bool translucent;
        Rect dst;               // engine coordinates
        Color tint;
        std::optional<Rect> clip;
    };
    const Case cases[] = {
        {"glow running off every side", true, {-40, -30, 300, 320}, {1, 1, 1, 0.5f}, {}},
        {"opaque, tinted, inside", false, {20, 20, 150, 100}, {0.9f, 0.8f, 0.6f, 1}, {}},
        {"shrunk and blended", true, {10, 150, 5, 4}, Color::white(), {}},
        {"clipped", true, {30, 40, 170, 180}, {1, 1, 1, 0.8f}, Rect{50, 60, 70, 90}},
    };
    const Color back{0.1f, 0.3f, 0.2f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TexturePtr tex = image(c.translucent);
        render::DrawList list;
        list.width = kW;
        list.height = kH;
        list.commands.push_back(clear(back));
        list.commands.push_back(quad(c.dst, c.tint, tex));
        list.commands.back().clip = c.clip;
        sdl::OffscreenRenderer off(kW, kH);
        ASSERT_TRUE(off.ok());
        off.render(list);

        // The same copy handed to SDL as it stands.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        std::vector<uint32_t> texels;
        for (int y = 7; y >= 0; --y)
            for (int x = 0; x < 8; ++x) {
                Color32 p = tex->getPixel32(x, y);
                texels.push_back(uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
            }
        SDL_UpdateTexture(t, nullptr, texels.data(), 8 * 4);
        SDL_SetTextureBlendMode(t, c.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        auto byte = [](float v) { return Uint8(std::lround(v * 255)); };
        SDL_SetTextureColorMod(t, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
        SDL_SetTextureAlphaMod(t, byte(c.tint.a));
        const uint32_t backWord = 0xff000000u | uint32_t(byte(back.r)) << 16 | uint32_t(byte(back.g)) << 8 | byte(back.b);
        SDL_SetRenderDrawColor(r, byte(back.r), byte(back.g), byte(back.b), 255);
        SDL_RenderClear(r);
        auto sdlRect = [&](Rect e) { return SDL_Rect{int(e.x), kH - int(e.y + e.height), int(e.width), int(e.height)}; };
        SDL_Rect to = sdlRect(c.dst);
        SDL_RenderCopy(r, t, nullptr, &to);
        SDL_RenderPresent(r);

        int worst = 0, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t want = static_cast<const uint32_t*>(surface->pixels)[size_t(kH - 1 - y) * kW + size_t(x)];
                if (c.clip && !c.clip->contains({float(x) + 0.5f, float(y) + 0.5f})) want = backWord;
                Color32 got = off.pixel(x, y);
                worst = std::max({worst, std::abs(int(got.r) - int((want >> 16) & 255)),
                                  std::abs(int(got.g) - int((want >> 8) & 255)), std::abs(int(got.b) - int(want & 255))});
                if (want != backWord) ++changed;
            }
        EXPECT_LE(worst, 4);
        EXPECT_GT(changed, 10); // the copy drew something to compare
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
}
