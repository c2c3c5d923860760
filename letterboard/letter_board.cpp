#include "letterboard/letter_board.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/core/engine.h"
#include "engine/platform/localisation.h"
#include "engine/render/sprite_resources.h"
#include "engine/render/texture.h"
#include "engine/storage/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/painter.h"
#include "framework/scene_loader.h"
#include "framework/ui_build.h"
#include "letterboard/board_host.h"

// ---- characters, matching and sizes ----

namespace LetterBoard {

std::string UpperText(BoardChar c) { return eng::text::toUtf8(eng::text::toUpper(c)); }

BoardChars Chars(std::string_view utf8) {
    std::u32string u = eng::text::toUtf32(utf8);
    return BoardChars(u.begin(), u.end());
}

bool Matches(std::string_view tileText, BoardChar answerChar) {
    if (tileText.empty()) return false;
    return eng::text::toUpper(tileText) == UpperText(answerChar);
}

float ScreenRatio() {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    if (w <= 0 || h <= 0) return 0;
    return float(std::max(w, h)) / float(std::min(w, h));
}

int TileFontSize(float r, bool smallFonts) {
    if (r < 1.67f) return smallFonts ? 85 : 100;
    if (r <= 2.04f) return 75;
    return smallFonts ? 50 : 70;
}

int SlotFontSize(float r, bool smallFonts) {
    if (r < 1.67f) return smallFonts ? 67 : 75;
    if (r <= 2.04f) return smallFonts ? 50 : 55;
    return smallFonts ? 35 : 52;
}

} // namespace LetterBoard

namespace {

// The host screen's small-font flag; none without a host (the template's sizes stay).
std::optional<bool> smallFontFlag() {
    LetterBoardHost* host = LetterBoardHost::Current();
    return host ? host->SmallFonts() : std::nullopt;
}

void resetStatics() { hintsScript::OnHintClicked.removeAll(); }

const bool kResetRegistered = [] {
    eng::onReset(resetStatics);
    return true;
}();

} // namespace

// ---- sprites ----

namespace LetterBoardSprites {

namespace {

constexpr int kSize = 96;
constexpr float kRadius = 22;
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
            const float coverage = std::clamp(0.5f - d / 1.2f, 0.f, 1.f);
            // 0 on the rim, 1 inside it, with a one-pixel blend.
            const float inner = std::clamp((-d - rim) / 1.5f + 0.5f, 0.f, 1.f);
            eng::Color c = Paint::mix(rimColour, fill, inner);
            // Texture rows count from the bottom.
            const float low = std::clamp(1.f - py / (size * 0.22f), 0.f, 1.f);
            const float shade = 1.f - bottomShade * low * inner;
            c = eng::Color{c.r * shade, c.g * shade, c.b * shade, c.a * coverage};
            tex->setPixel(x, y, c);
        }
    tex->apply();
    auto sprite = eng::Sprite::create(tex, eng::Rect{0, 0, size, size}, {0.5f, 0.5f}, 100,
                                      eng::SpriteBorder{kBorderPx, kBorderPx, kBorderPx, kBorderPx});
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

// ---- tile ----

void Letter::OnClick() {
    eng::log::info("it clicked");
    Clicked.invoke(this);
}

eng::ui::Button* Letter::button() const { return getComponent<eng::ui::Button>(); }
eng::ui::Image* Letter::image() const { return getComponent<eng::ui::Image>(); }
eng::ClipPlayer* Letter::animation() const { return getComponent<eng::ClipPlayer>(); }

bool Letter::tappable() const {
    auto* b = button();
    return b && b->interactable();
}

void Letter::setTappable(bool on) {
    if (auto* b = button()) b->setInteractable(on);
}

bool Letter::Play(std::string_view clip) {
    auto* p = animation();
    return p && p->has(clip) && p->play(clip);
}

void Letter::SetVisualsOn(bool on) {
    if (auto* img = image()) img->setEnabled(on);
    if (textField) textField->setEnabled(on);
}

void Letter::onStart() {
    auto flag = smallFontFlag();
    if (!flag || !textField) return;
    const float r = LetterBoard::ScreenRatio();
    if (r <= 0) return;
    textField->setFontSize(LetterBoard::TileFontSize(r, *flag));
}

std::unique_ptr<eng::Component> Letter::cloneComponent() const {
    auto c = std::make_unique<Letter>();
    c->textField = textField; // listeners are not copied: a copy is a new tile
    return c;
}

void Letter::remapRefs(const eng::RefRemap& remap) {
    eng::Ref<eng::ui::Text> t(textField);
    remap(t);
    textField = t.get();
}

// ---- slot ----

eng::ui::Image* LetterField::image() const { return getComponent<eng::ui::Image>(); }

void LetterField::onStart() {
    auto flag = smallFontFlag();
    if (!flag || !text) return;
    const float r = LetterBoard::ScreenRatio();
    if (r <= 0) return;
    text->setFontSize(LetterBoard::SlotFontSize(r, *flag));
}

void LetterField::onDrag(eng::ui::PointerEventData& e) {
    if (isDragged) return;
    LetterBoardHost* host = LetterBoardHost::Current();
    if (!host || !host->RemoveClearButtons()) return;
    if (std::fabs(e.position.x - e.pressPosition.x) <= 200) return;
    isDragged = true;
    host->ClearBoard();
}

void LetterField::onEndDrag(eng::ui::PointerEventData& e) { isDragged = false; }

std::unique_ptr<eng::Component> LetterField::cloneComponent() const {
    auto c = std::make_unique<LetterField>();
    c->text = text;
    c->isEmpty = isEmpty;
    c->isLocked = isLocked;
    c->isLast = isLast;
    c->letterReference = letterReference;
    return c;
}

void LetterField::remapRefs(const eng::RefRemap& remap) {
    eng::Ref<eng::ui::Text> t(text);
    remap(t);
    text = t.get();
    remap(letterReference);
}

// ---- hint buttons ----

eng::Event<> hintsScript::OnHintClicked;

namespace {
void useHint(int hint) {
    LetterBoardHost* host = LetterBoardHost::Current();
    if (!host || !host->HintButtonPressed(hint))
        eng::log::warning("[hintsScript] no screen with hints hosts the board; hint " + std::to_string(hint) + " ignored");
}
} // namespace

void hintsScript::Reveal() { useHint(0); }
void hintsScript::Bomb() { useHint(1); }
void hintsScript::Solve() { useHint(2); }

// ---- board operations ----

namespace {

template <class T>
T* liveOf(const eng::Ref<T>& r) {
    return r.live() ? r.get() : nullptr;
}

LetterField* firstEmpty(const LetterFieldList& slots) {
    for (const auto& r : slots)
        if (LetterField* s = liveOf(r); s && s->isEmpty) return s;
    return nullptr;
}

void setSlotText(LetterField& slot, const std::string& t) {
    if (slot.text) slot.text->setText(t);
}

eng::ui::Image* buttonImage(eng::ui::Button* b) {
    if (auto* img = b->getComponent<eng::ui::Image>()) return img;
    return dynamic_cast<eng::ui::Image*>(b->targetGraphic());
}

void playIfPresent(eng::Node& n, const char* clip) {
    if (auto* p = n.getComponent<eng::ClipPlayer>(); p && p->has(clip)) p->play(clip);
}

} // namespace

void StaticBehaviors::ShowEmpty(LetterField& slot) {
    if (auto* img = slot.image()) {
        img->setSprite(LetterBoardSprites::EmptySlot());
        img->setColor(LetterBoard::kEmptyColour);
    }
}

void StaticBehaviors::ShowFilled(LetterField& slot, bool changeSprite) {
    if (auto* img = slot.image()) {
        if (changeSprite) img->setSprite(LetterBoardSprites::Filled());
        img->setColor(LetterBoard::kFilledColour);
    }
}

void StaticBehaviors::LetterClick(Letter* tile, const LetterFieldList& slots) {
    if (!tile) return;
    LetterField* slot = firstEmpty(slots);
    if (!slot) return;
    tile->Play(LetterBoard::kFadeOut);
    tile->setTappable(false);
    setSlotText(*slot, tile->text());
    slot->isEmpty = false;
    slot->letterReference = tile;
    ShowFilled(*slot, true);
    for (const auto& r : slots)
        if (LetterField* s = liveOf(r)) s->isLast = false;
    slot->isLast = true;
}

void StaticBehaviors::Clear(LetterField* slot) {
    if (!slot || slot->isEmpty) return;
    Letter* tile = liveOf(slot->letterReference);
    if (!tile) return;
    ShowEmpty(*slot);
    tile->Play(LetterBoard::kFadeIn);
    setSlotText(*slot, "");
    slot->isEmpty = true;
    tile->setTappable(true);
    slot->letterReference.reset();
    slot->isLast = false;
}

void StaticBehaviors::ClearAll(const LetterFieldList& slots) {
    for (const auto& r : slots) {
        LetterField* s = liveOf(r);
        if (s && s->letterReference.live() && !s->isLocked) Clear(s);
    }
}

void StaticBehaviors::ClearField(const LetterFieldList& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        LetterField* s = liveOf(slots[i]);
        if (!s || !s->isLast || !s->letterReference.live()) continue;
        Clear(s);
        if (i > 0)
            if (LetterField* before = liveOf(slots[i - 1])) before->isLast = true;
    }
}

bool StaticBehaviors::RevealLetter(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining) {
    auto firstLetter = std::find_if(remaining.begin(), remaining.end(), [](BoardChar c) { return c != U' '; });
    remaining.erase(remaining.begin(), firstLetter);
    if (remaining.empty()) return false;
    const BoardChar wanted = remaining.front();
    Letter* tile = nullptr;
    for (const auto& r : tiles) {
        Letter* t = liveOf(r);
        if (t && LetterBoard::Matches(t->text(), wanted)) {
            tile = t;
            break;
        }
    }
    if (!tile) return false;
    remaining.erase(remaining.begin());
    tile->Play(LetterBoard::kFadeOut);
    tile->setTappable(false);
    if (LetterField* slot = firstEmpty(slots)) {
        setSlotText(*slot, tile->text());
        ShowFilled(*slot, false);
        slot->isEmpty = false;
        slot->isLocked = true;
        if (tile->textField) tile->textField->setText("");
    }
    return true;
}

void StaticBehaviors::RevealOneLetter(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining) {
    ClearAll(slots);
    RevealLetter(slots, tiles, remaining);
}

void StaticBehaviors::RemoveWrongLetters(const LetterFieldList& slots, const LetterList& tiles, const BoardChars& remaining) {
    ClearAll(slots);
    BoardChars work = remaining;
    const size_t c = remaining.size();
    const int cap = c <= 3 ? 3 : (c <= 7 ? 2 : 1);
    int kept = 0;
    for (const auto& r : tiles) {
        Letter* t = liveOf(r);
        if (!t || !t->tappable()) continue;
        const std::string text = t->text();
        auto match = std::find_if(work.begin(), work.end(), [&](BoardChar ch) { return LetterBoard::Matches(text, ch); });
        if (match != work.end()) {
            work.erase(match);
            continue;
        }
        if (kept >= cap) {
            DisableButton(t->button());
            ++kept;
        } else if (eng::Random::range(0, 3) == 0) {
            ++kept;
        } else {
            DisableButton(t->button());
        }
    }
}

void StaticBehaviors::SolveTask(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining) {
    ClearAll(slots);
    while (!remaining.empty()) {
        if (!RevealLetter(slots, tiles, remaining)) {
            // Only a board that lacks a tile for the next character ends up here; stopping keeps
            // the frame from spinning forever on it.
            if (!remaining.empty())
                eng::log::warning("[StaticBehaviors] SolveTask: no tile left for the rest of the answer");
            break;
        }
    }
}

void StaticBehaviors::DisableButton(eng::ui::Button* button) {
    if (!button) return;
    playIfPresent(button->node(), LetterBoard::kFadeOut);
    button->setInteractable(false);
    if (auto* img = buttonImage(button)) {
        eng::Color col = img->color();
        col.a -= 0.5f;
        img->setColor(col);
    }
}

void StaticBehaviors::EnableButton(eng::ui::Button* button) {
    if (!button) return;
    playIfPresent(button->node(), LetterBoard::kFadeIn);
    button->setInteractable(true);
    if (auto* img = buttonImage(button)) {
        eng::Color col = img->color();
        col.a += 0.5f;
        img->setColor(col);
    }
}

void StaticBehaviors::SetUpCost(eng::Node* object, int value) {
    eng::Node* n = object ? object->find("Image/cost") : nullptr;
    auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
    if (!t) {
        eng::log::warning("[StaticBehaviors] SetUpCost: no text at \"Image/cost\"");
        return;
    }
    t->setText(std::to_string(value));
}

void StaticBehaviors::SetCoinsText() {
    LetterBoardHost* host = LetterBoardHost::Current();
    std::optional<int> coins = host ? host->Coins() : std::nullopt;
    if (!coins) return; // no store: nothing to show
    eng::Node* n = eng::findWithTag("coinText");
    if (!n) return;
    if (auto* a = n->getComponent<eng::Animator>(); a && a->hasState("coinDrag")) a->play("coinDrag");
    if (auto* t = n->getComponent<eng::ui::Text>()) t->setText(std::to_string(*coins));
}

bool StaticBehaviors::EnoughCoinsForHint(int hint) {
    LetterBoardHost* host = LetterBoardHost::Current();
    std::optional<int> coins = host ? host->Coins() : std::nullopt;
    std::optional<int> price = host ? host->HintCost(hint) : std::nullopt;
    if (coins && price && *coins >= *price) return true;
    if (coins && !price) eng::log::warning("[StaticBehaviors] EnoughCoinsForHint: no price for hint " + std::to_string(hint));
    SetCoinsText();
    return false;
}

std::vector<std::string> StaticBehaviors::CutNames(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (const std::string& p : paths) {
        auto sep = p.find_last_of("\\/");
        std::string leaf = sep == std::string::npos ? p : p.substr(sep + 1);
        out.push_back(leaf.substr(0, leaf.find('.')));
    }
    return out;
}

void StaticBehaviors::CheckAndWriteFilenames() {
    std::vector<std::string> names;
    for (const std::string& f : eng::Resources::listStreaming()) {
        if (eng::text::endsWith(f, ".meta")) continue;
        auto dot = f.find_last_of('.');
        names.push_back(dot == std::string::npos || dot == 0 ? f : f.substr(0, dot));
    }
    LetterBoardHost* host = LetterBoardHost::Current();
    if (!host || !host->SetLanguages(std::move(names)))
        eng::log::warning("Cant check languages names, DataManager is not founded on the scene");
}

void StaticBehaviors::LoadScene(int buildIndex) { CUtils::LoadScene(buildIndex, false); }

// ---- win popup ----

void WinPopup::Initialize() {
    spawnPoints = {eng::Vector3{0.03f, -2.669f, 0}, eng::Vector3{2, -2.569f, 0}, eng::Vector3{-2, -2.569f, 0}};
    LetterBoardHost* host = LetterBoardHost::Current();
    if (auto text = host ? host->RightAnswer() : std::nullopt; text && answer.live())
        answer->setText(eng::text::toUpper(*text));
    if (auto coins = host ? host->CompleteLevelCoins() : std::nullopt; coins && cost.live())
        cost->setText("+" + std::to_string(*coins));
    WriteCongratsText();
}

void WinPopup::WriteCongratsText() {
    const int n = eng::Random::range(1, 11);
    const std::string key = "complete_level_" + std::to_string(n) + "_title";
    eng::Node* node = congratsText.get();
    auto* t = node ? node->getComponentInChildren<eng::ui::Text>(true) : nullptr;
    if (!t) return;
    if (auto term = eng::platform::Localisation::get().term(key); term && !term->empty())
        t->setText(*term);
    else
        eng::log::warning("[WinPopup] no localised text for " + key);
}

// ---- templates ----

namespace LetterBoardTemplates {

namespace {

constexpr float kFadeSeconds = 0.15f;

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
        letter->textField = text;

        button->onClick.add(eng::bind(eng::Ref<Letter>(letter), &Letter::OnClick));
        // The spawn sequence switches these on.
        img->setEnabled(false);
        text->setEnabled(false);
    });
}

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
