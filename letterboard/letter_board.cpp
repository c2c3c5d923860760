/*
 * Holds the letter rules of the board (case, spacers, matching, font sizes) and the behaviour of
 * tiles, slots and hint buttons. A tile has two texts: the one shown, which may follow the
 * player's language, and the one that matching compares. A tap is only passed on through the
 * tile's Clicked event; moving letters is left to the listeners. Font sizes, drag-to-clear and
 * hints depend on the installed LetterBoardHost, which is looked up at the moment of use and not
 * stored.
 */
#include "letterboard/letter_board.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "letterboard/board_host.h"

namespace LetterBoard {

std::string UpperText(BoardChar c) { return eng::text::toUtf8(eng::text::toUpper(c)); }

BoardChars Chars(std::string_view utf8) {
    std::u32string u = eng::text::toUtf32(utf8);
    return BoardChars(u.begin(), u.end());
}

std::string DisplayText(BoardChar c, std::string_view languageCode) {
    const std::string simple = UpperText(c);
    if (languageCode.empty()) return simple;
    // The title case of a one-letter word: the capital the language starts a word with. Unlike
    // the all-caps form it keeps what tells two tiles apart (Greek keeps the tonos of Ί, where
    // all-caps would drop it and show two equal tiles), and Turkish i still becomes İ. One tile
    // shows one letter: where the capital is two letters (German ß), the tile keeps the simple
    // capital.
    const std::string title = eng::text::toTitle(c, languageCode);
    // The count is in code points, so a capital written with a separate combining mark also falls
    // back to the simple one.
    return eng::text::codePointCount(title) == 1 ? title : simple;
}

bool IsSpacer(BoardChar c) { return c == U' ' || c == U',' || c == U'/'; }

BoardChars WithoutSpacers(const BoardChars& chars) {
    BoardChars out;
    for (BoardChar c : chars)
        if (!IsSpacer(c)) out.push_back(c);
    return out;
}

bool Matches(std::string_view tileText, BoardChar answerChar) {
    if (tileText.empty()) return false;
    return eng::text::toUpper(tileText) == UpperText(answerChar);
}

float ScreenRatio() {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    if (w <= 0 || h <= 0) return 0;
    // 1080 x 1920 and 1920 x 1080 both give 1.78; the 0 returned above tells the callers to leave
    // the font size alone.
    return float(std::max(w, h)) / float(std::min(w, h));
}

int TileFontSize(float r, bool smallFonts) {
    // Both limits belong to the middle band. A 4:3 screen (1.33) gives 100 or 85, 16:9 (1.78)
    // gives 75 with either flag, and 20:9 (2.22) gives 70 or 50.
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
    // False and none differ: with false the size still follows the screen ratio, with none the
    // template's size stays.
    return host ? host->SmallFonts() : std::nullopt;
}

void resetStatics() { hintsScript::OnHintClicked.removeAll(); }

// The constant exists so that its initialiser registers the reset at program start; listeners on
// the class-wide event would otherwise outlive their engine.
const bool kResetRegistered = [] {
    eng::onReset(resetStatics);
    return true;
}();

} // namespace

// ---- tile ----

void Letter::OnClick() {
    eng::log::info("it clicked");
    Clicked.invoke(this);
}

eng::ui::Button* Letter::button() const { return getComponent<eng::ui::Button>(); }
eng::ui::Image* Letter::image() const { return getComponent<eng::ui::Image>(); }
eng::ClipPlayer* Letter::animation() const { return getComponent<eng::ClipPlayer>(); }

std::string Letter::matchText() const {
    std::string shown = text();
    if (shown.empty() || character == 0) return shown;
    return LetterBoard::UpperText(character);
}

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
    // A ratio of 0 would otherwise fall into the first band and pick its large size.
    if (r <= 0) return;
    textField->setFontSize(LetterBoard::TileFontSize(r, *flag));
}

std::unique_ptr<eng::Component> Letter::cloneComponent() const {
    auto c = std::make_unique<Letter>();
    c->textField = textField; // listeners are not copied: a copy is a new tile
    c->character = character;
    return c;
}

void Letter::remapRefs(const eng::RefRemap& remap) {
    // A fresh copy still points at the original's text. The remapper is given a Ref, so the raw
    // pointer is wrapped, remapped and written back.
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
    // Set before the call and held until onEndDrag, so later moves of this drag do nothing. From a
    // press at x = 300 the board clears at 501 or 99, but not at 500.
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
    c->matchText = matchText;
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
    // No host and a host that answers false end alike: a warning and no other effect.
    if (!host || !host->HintButtonPressed(hint))
        eng::log::warning("[hintsScript] no screen with hints hosts the board; hint " + std::to_string(hint) + " ignored");
}
} // namespace

void hintsScript::Reveal() { useHint(0); }
void hintsScript::Bomb() { useHint(1); }
void hintsScript::Solve() { useHint(2); }
