/*
 * Paints the letter board's two rounded-square sprites pixel by pixel and builds the tile and slot
 * templates around them. A sprite is made on first request and kept in a cache that belongs to the
 * running engine, while the two clips are function statics shared by the tiles. The tile template
 * takes the filled sprite and both clips and sends its button's clicks to Letter::OnClick; the
 * slot template takes the empty sprite. The board operations find the clips by name, through the
 * LetterBoard constants.
 */
#include "letterboard/board_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/render/sprite_resources.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "framework/painter.h"
#include "framework/ui_build.h"
#include "letterboard/letter_board.h"

namespace LetterBoardSprites {

namespace {

constexpr int kSize = 96;
constexpr float kRadius = 22;
// Two facing borders take 56 of the 96 pixels, so 40 are left in the middle to stretch; a border
// under the radius of 22 would stretch the corners too.
constexpr float kBorderPx = 28; // 9-slice border: the radius plus the rim

struct Cache {
    eng::SpritePtr empty, filled;
};

Cache& cache() {
    static PerEngine<Cache> c;
    return c.get();
}

// Signed distance to a rounded square (negative inside).
float roundedDistance(float x, float y, float size, float radius) {
    // The point is pulled to the nearest place in the square between the corner centres and the
    // distance is measured from there. With size 96 and radius 22, (48, 0.5) gives 21.5 - 22 =
    // -0.5, just inside, and (0.5, 0.5) gives about 30.4 - 22 = 8.4, outside. Deep inside the
    // value stops at -radius, so a rim must stay thinner than the radius.
    float cx = std::clamp(x, radius, size - radius);
    float cy = std::clamp(y, radius, size - radius);
    return std::hypot(x - cx, y - cy) - radius;
}

// A rounded square: `fill` inside a soft rim of `rim` px in `rimColour`; `bottomShade` darkens
// the lower edge a little so the face reads as a raised key.
eng::SpritePtr makeSprite(const std::string& name, eng::Color fill, eng::Color rimColour, float rim, float bottomShade) {
    auto tex = std::make_shared<eng::Texture>(kSize, kSize);
    tex->name = name;
    const float size = float(kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float d = roundedDistance(px, py, size, kRadius);
            // Smooths the outline over 1.2 pixels: opaque from d = -0.6 inwards, half covered at d
            // = 0, clear from d = 0.6 outwards.
            const float coverage = std::clamp(0.5f - d / 1.2f, 0.f, 1.f);
            // 0 on the rim, 1 inside it, with a one-pixel blend.
            const float inner = std::clamp((-d - rim) / 1.5f + 0.5f, 0.f, 1.f);
            eng::Color c = Paint::mix(rimColour, fill, inner);
            // Texture rows count from the bottom.
            const float low = std::clamp(1.f - py / (size * 0.22f), 0.f, 1.f);
            // The factor inner keeps the shade off the rim. With bottomShade 0.12, row 4 at the
            // middle of the lower edge has py = 4.5, low about 0.79 and shade about 0.91; from row
            // 21 up low is 0 and the colour is unchanged.
            const float shade = 1.f - bottomShade * low * inner;
            c = eng::Color{c.r * shade, c.g * shade, c.b * shade, c.a * coverage};
            tex->setPixel(x, y, c);
        }
    tex->apply();
    auto sprite = eng::Sprite::create(tex, eng::Rect{0, 0, size, size}, {0.5f, 0.5f}, 100,
                                      eng::SpriteBorder{kBorderPx, kBorderPx, kBorderPx, kBorderPx});
    // A null sprite is passed on; the cache then stays empty and the next request tries again.
    if (sprite) sprite->name = name;
    return sprite;
}

} // namespace

eng::SpritePtr EmptySlot() {
    Cache& c = cache();
    // A light, slightly translucent well with a soft darker rim; drawn in white.
    if (!c.empty)
        c.empty = makeSprite(LetterBoard::kEmptySprite, eng::Color{0.97f, 0.95f, 0.91f, 0.92f},
                             eng::Color{0.80f, 0.74f, 0.66f, 1}, 4, 0);
    return c.empty;
}

eng::SpritePtr Filled() {
    Cache& c = cache();
    // Near-white so the image colour decides the face; a slightly darker rim and lower edge.
    if (!c.filled)
        c.filled = makeSprite(LetterBoard::kFilledSprite, eng::Color{1, 1, 1, 1}, eng::Color{0.82f, 0.82f, 0.82f, 1}, 3,
                              0.12f);
    return c.filled;
}

eng::SpritePtr Get(std::string_view name) {
    if (name == LetterBoard::kEmptySprite) return EmptySlot();
    if (name == LetterBoard::kFilledSprite) return Filled();
    return eng::SpriteResources::loadSprite(name);
}

} // namespace LetterBoardSprites

namespace LetterBoardTemplates {

namespace {

constexpr float kFadeSeconds = 0.15f;

// For t1 = 0.15 the scale starts at 0.6, peaks at 1.08 at 0.105 s and ends at 1; FadeInClip brings
// the opacity to 1 at that same peak.
eng::Curve overshoot(float t1) {
    // Grows past its size and settles: the tile pops in.
    return eng::Curve::smooth({{0, 0.6f}, {t1 * 0.7f, 1.08f}, {t1, 1}});
}

} // namespace

eng::ClipPtr FadeInClip() {
    static eng::ClipPtr clip = [] {
        eng::AnimationClip c(LetterBoard::kFadeIn, kFadeSeconds);
        c.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 0, kFadeSeconds * 0.7f, 1));
        c.curve("", eng::anim::kTransform, "scale.x", overshoot(kFadeSeconds));
        c.curve("", eng::anim::kTransform, "scale.y", overshoot(kFadeSeconds));
        return eng::makeClip(std::move(c));
    }();
    return clip;
}

eng::ClipPtr FadeOutClip() {
    static eng::ClipPtr clip = [] {
        eng::AnimationClip c(LetterBoard::kFadeOut, kFadeSeconds);
        c.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 1, kFadeSeconds, 0));
        // Ends at the 0.6 where FadeInClip starts, so a tile faded out and back in continues from
        // the same size.
        c.curve("", eng::anim::kTransform, "scale.x", eng::Curve::easeInOut(0, 1, kFadeSeconds, 0.6f));
        c.curve("", eng::anim::kTransform, "scale.y", eng::Curve::easeInOut(0, 1, kFadeSeconds, 0.6f));
        return eng::makeClip(std::move(c));
    }();
    return clip;
}

eng::Template Tile() {
    return eng::Template("LetterTile", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({150, 150});
        auto* img = root.addComponent<eng::ui::Image>();
        img->setSprite(LetterBoardSprites::Filled());
        img->setType(eng::ui::ImageType::Sliced);
        img->setColor(LetterBoard::kTileColour);
        auto* button = root.addComponent<eng::ui::Button>();
        button->setTargetGraphic(img);
        // Dimming is the board's own business (DisableButton), not the button's tint.
        button->colors.disabled = eng::Color::white();
        // The clips' alpha curves drive this component, which fades the face and the letter
        // together.
        root.addComponent<eng::ui::CanvasGroup>();
        auto* player = root.addComponent<eng::ClipPlayer>();
        player->playOnEnable = false;
        player->addClip(FadeInClip());
        player->addClip(FadeOutClip());
        auto* letter = root.addComponent<Letter>();

        eng::Node* label = root.createUIChild("Text");
        UiBuild::Stretch(label);
        auto* text = UiBuild::AddText(label, "", 100, LetterBoard::kTileTextColour);
        text->setFontStyle(eng::ui::FontStyle::Bold);
        text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        text->setVerticalOverflow(eng::ui::VerticalWrap::Overflow);
        // Letter reads its shown text through this pointer; left null, the tile would count as
        // revealed and match nothing.
        letter->textField = text;

        button->onClick.add(eng::bind(eng::Ref<Letter>(letter), &Letter::OnClick));
        // The spawn sequence switches these on.
        img->setEnabled(false);
        text->setEnabled(false);
    });
}

// Unlike the tile, the slot shows its image from the start and has no button or clips; LetterField
// on the root takes the drags.
eng::Template Slot() {
    return eng::Template("LetterSlot", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({150, 150});
        auto* img = root.addComponent<eng::ui::Image>();
        img->setSprite(LetterBoardSprites::EmptySlot());
        img->setType(eng::ui::ImageType::Sliced);
        img->setColor(LetterBoard::kEmptyColour);
        auto* field = root.addComponent<LetterField>();

        eng::Node* label = root.createUIChild("Text");
        UiBuild::Stretch(label);
        auto* text = UiBuild::AddText(label, "", 75, LetterBoard::kSlotTextColour);
        text->setFontStyle(eng::ui::FontStyle::Bold);
        text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        text->setVerticalOverflow(eng::ui::VerticalWrap::Overflow);
        field->text = text;
    });
}

} // namespace LetterBoardTemplates
