/*
 * Moves letters between tiles and slots and carries out the hints. The state is kept in the slots'
 * flags, the tiles' buttons and texts, and the caller's list of answer characters still to reveal.
 * A tapped letter keeps a reference to its tile so that Clear can give it back; a revealed one is
 * locked, has no reference and stays. The reveal and solve hints empty the tapped slots first,
 * because a revealed letter goes into the first empty slot. The remaining functions refresh coin
 * and price texts and prepare language names.
 */
#include "letterboard/static_behaviors.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/scene_loader.h"
#include "letterboard/board_host.h"
#include "letterboard/board_templates.h"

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

// A tap swaps in the filled sprite; a reveal passes false and only recolours the sprite the slot
// has.
void StaticBehaviors::ShowFilled(LetterField& slot, bool changeSprite) {
    if (auto* img = slot.image()) {
        if (changeSprite) img->setSprite(LetterBoardSprites::Filled());
        img->setColor(LetterBoard::kFilledColour);
    }
}

void StaticBehaviors::LetterClick(Letter* tile, const LetterFieldList& slots) {
    if (!tile) return;
    LetterField* slot = firstEmpty(slots);
    // With no free slot the tile is left untouched and can still be tapped.
    if (!slot) return;
    tile->Play(LetterBoard::kFadeOut);
    tile->setTappable(false);
    setSlotText(*slot, tile->text());
    // Stored apart from the shown text, which may be a language's own capital (İ) that differs
    // from the one compared (I).
    slot->matchText = tile->matchText();
    slot->isEmpty = false;
    slot->letterReference = tile;
    ShowFilled(*slot, true);
    // Dropping the flag everywhere first leaves a single last slot in the list, the one ClearField
    // empties.
    for (const auto& r : slots)
        if (LetterField* s = liveOf(r)) s->isLast = false;
    slot->isLast = true;
}

void StaticBehaviors::Clear(LetterField* slot) {
    if (!slot || slot->isEmpty) return;
    Letter* tile = liveOf(slot->letterReference);
    // A revealed slot has no reference, so it ends here even without ClearAll's lock check.
    if (!tile) return;
    ShowEmpty(*slot);
    tile->Play(LetterBoard::kFadeIn);
    setSlotText(*slot, "");
    slot->matchText.clear();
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
        // After taps into slots 0 to 3, two calls empty 3 and then 2. The flag moves to a slot the
        // loop has already passed, so one call takes back one letter.
        if (i > 0)
            if (LetterField* before = liveOf(slots[i - 1])) before->isLast = true;
    }
}

bool StaticBehaviors::RevealLetter(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining) {
    auto firstLetter = std::find_if(remaining.begin(), remaining.end(), [](BoardChar c) { return !LetterBoard::IsSpacer(c); });
    // Leading spacers have no tile or slot, so they are dropped, even when no tile is found
    // afterwards. The wanted character itself leaves the list only once its tile is known.
    remaining.erase(remaining.begin(), firstLetter);
    if (remaining.empty()) return false;
    const BoardChar wanted = remaining.front();
    Letter* tile = nullptr;
    // A tile blanked by an earlier reveal has no text and is passed over, so a doubled letter
    // takes its second tile the second time.
    for (const auto& r : tiles) {
        Letter* t = liveOf(r);
        if (t && LetterBoard::Matches(t->matchText(), wanted)) {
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
        // Both texts must be read before the tile's own is blanked below: an empty shown text
        // makes matchText empty as well.
        slot->matchText = tile->matchText();
        ShowFilled(*slot, false);
        slot->isEmpty = false;
        slot->isLocked = true;
        if (tile->textField) tile->textField->setText("");
    }
    return true;
}

bool StaticBehaviors::RevealOneLetter(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining) {
    ClearAll(slots);
    return RevealLetter(slots, tiles, remaining);
}

bool StaticBehaviors::CanReveal(const LetterList& tiles, const BoardChars& remaining) {
    // The same search as in RevealLetter, but the list stays unchanged. A tile tapped into a slot
    // counts too, since a tap leaves its text in place.
    auto next = std::find_if(remaining.begin(), remaining.end(), [](BoardChar c) { return !LetterBoard::IsSpacer(c); });
    if (next == remaining.end()) return false;
    return std::any_of(tiles.begin(), tiles.end(), [&](const eng::Ref<Letter>& r) {
        const Letter* t = liveOf(r);
        return t && LetterBoard::Matches(t->matchText(), *next);
    });
}

bool StaticBehaviors::HasWrongLetters(const LetterFieldList& slots, const LetterList& tiles, const BoardChars& remaining) {
    // Tapped tiles are not tappable while in a slot, yet ClearAll would bring them back, so they
    // are counted. Removed and revealed tiles are neither tappable nor placed and are skipped.
    std::vector<const Letter*> placed;
    for (const auto& r : slots)
        if (const LetterField* s = liveOf(r); s && !s->isLocked && s->letterReference.live())
            placed.push_back(s->letterReference.get());
    BoardChars work = remaining;
    for (const auto& r : tiles) {
        const Letter* t = liveOf(r);
        if (!t || (!t->tappable() && std::find(placed.begin(), placed.end(), t) == placed.end())) continue;
        const std::string text = t->matchText();
        auto match = std::find_if(work.begin(), work.end(), [&](BoardChar ch) { return LetterBoard::Matches(text, ch); });
        if (match == work.end()) return true;
        // Each tile uses up one character: with a and b left, tiles a, b, a make the second a
        // wrong.
        work.erase(match);
    }
    return false;
}

int StaticBehaviors::RemoveWrongLetters(const LetterFieldList& slots, const LetterList& tiles, const BoardChars& remaining) {
    ClearAll(slots);
    int removed = 0;
    BoardChars work = remaining;
    const size_t c = remaining.size();
    // Limits how many wrong tiles may stay: 3 for up to three characters left, 2 for four to
    // seven, 1 beyond; spacers still in the list count too. With 5 left, a wrong tile may stay by
    // chance until 2 have stayed, and the wrong ones after that are disabled.
    const int cap = c <= 3 ? 3 : (c <= 7 ? 2 : 1);
    int kept = 0;
    for (const auto& r : tiles) {
        Letter* t = liveOf(r);
        if (!t || !t->tappable()) continue;
        const std::string text = t->matchText();
        auto match = std::find_if(work.begin(), work.end(), [&](BoardChar ch) { return LetterBoard::Matches(text, ch); });
        if (match != work.end()) {
            work.erase(match);
            continue;
        }
        if (kept >= cap) {
            DisableButton(t->button());
            ++removed;
            ++kept;
        } else if (eng::Random::range(0, 3) == 0) {
            ++kept;
        } else {
            DisableButton(t->button());
            ++removed;
        }
    }
    return removed;
}

int StaticBehaviors::SolveTask(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining) {
    ClearAll(slots);
    int revealed = 0;
    while (!remaining.empty()) {
        // A success removes at least one character, so the loop ends. With only spacers left,
        // RevealLetter empties the list and returns false, which stops the loop without a warning.
        if (RevealLetter(slots, tiles, remaining)) {
            ++revealed;
        } else {
            // Only a board that lacks a tile for the next character ends up here; stopping keeps
            // the frame from spinning forever on it.
            if (!remaining.empty())
                eng::log::warning("[StaticBehaviors] SolveTask: no tile left for the rest of the answer");
            break;
        }
    }
    return revealed;
}

void StaticBehaviors::DisableButton(eng::ui::Button* button) {
    if (!button) return;
    playIfPresent(button->node(), LetterBoard::kFadeOut);
    button->setInteractable(false);
    if (auto* img = buttonImage(button)) {
        eng::Color col = img->color();
        // A relative step: alpha 1 goes to 0.5 and EnableButton adds it back, so the calls must
        // come in pairs. RemoveWrongLetters keeps to this by skipping tiles that are not tappable.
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
    // Zero coins is a balance and is shown; an empty answer leaves the text as it is.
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
    // Both must be known, and a balance equal to the price is enough. Nothing is deducted here; a
    // refusal refreshes the coin display through SetCoinsText.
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
        // Cuts at the first dot: "data/en.v2.txt" gives "en", and a name without a dot stays
        // whole.
        out.push_back(leaf.substr(0, leaf.find('.')));
    }
    return out;
}

void StaticBehaviors::CheckAndWriteFilenames() {
    std::vector<std::string> names;
    for (const std::string& f : eng::Resources::listStreaming()) {
        if (eng::text::endsWith(f, ".meta")) continue;
        // Cuts at the last dot, unlike CutNames: "en.v2.json" gives "en.v2". A name whose only dot
        // comes first is kept whole instead of becoming empty.
        auto dot = f.find_last_of('.');
        names.push_back(dot == std::string::npos || dot == 0 ? f : f.substr(0, dot));
    }
    LetterBoardHost* host = LetterBoardHost::Current();
    if (!host || !host->SetLanguages(std::move(names)))
        eng::log::warning("Cant check languages names, DataManager is not founded on the scene");
}

void StaticBehaviors::LoadScene(int buildIndex) { CUtils::LoadScene(buildIndex, false); }
