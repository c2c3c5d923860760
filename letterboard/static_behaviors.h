#pragma once
// The board operations both letter-board screens share: placing a tile into a slot, giving it
// back, backspace, the three hints (reveal a letter, remove wrong tiles, solve), button dimming,
// cost and coin texts, and a few utilities. All class-wide, main thread only; the lists they are
// handed are the screen's own, and the store they consult is the host's (LetterBoardHost).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "letterboard/letter_board.h"

class StaticBehaviors {
public:
    // Places the tile into the first empty slot (nothing when every slot is full).
    static void LetterClick(Letter* tile, const LetterFieldList& slots);
    // Gives the slot's tile back (nothing for an empty or revealed slot).
    static void Clear(LetterField* slot);
    // Gives back every tile placed by a tap, except in locked slots.
    static void ClearAll(const LetterFieldList& slots);
    // Backspace: gives back the tile of the most recently filled slot and marks the one before.
    static void ClearField(const LetterFieldList& slots);
    // ClearAll, then RevealLetter; true when a letter was revealed.
    static bool RevealOneLetter(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining);
    // Reveals the next answer character into the first empty slot; true when a tile was found.
    static bool RevealLetter(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining);
    // The bomb: ClearAll, then dims and disables most tiles that are not needed.
    // Returns the number of tiles it removed.
    static int RemoveWrongLetters(const LetterFieldList& slots, const LetterList& tiles, const BoardChars& remaining);
    // ClearAll, then reveals until the remaining answer is empty (or no tile matches any more).
    // Returns the number of letters it revealed.
    static int SolveTask(const LetterFieldList& slots, const LetterList& tiles, BoardChars& remaining);

    // Whether a reveal (and so a solve) would place a letter: the next answer character has a
    // tile. Screens ask before they charge for a hint.
    static bool CanReveal(const LetterList& tiles, const BoardChars& remaining);
    // Whether the bomb has a wrong tile to consider: one standing (or placed by a tap, which the
    // bomb gives back first) that no remaining answer character needs.
    static bool HasWrongLetters(const LetterFieldList& slots, const LetterList& tiles, const BoardChars& remaining);

    static void DisableButton(eng::ui::Button* button);
    static void EnableButton(eng::ui::Button* button);

    // Fisher-Yates from the back, drawing from the engine's shared generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int i = int(list.size());
        while (i > 1) {
            int j = eng::Random::range(0, i);
            --i;
            using std::swap;
            swap(list[size_t(i)], list[size_t(j)]);
        }
    }

    // Writes the number into the text at the child path "Image/cost".
    static void SetUpCost(eng::Node* object, int value);
    // Shows the host's balance on the object tagged "coinText" (animator state "coinDrag").
    static void SetCoinsText();
    // Whether the host's balance pays the hint; refreshes the coin text when it does not.
    static bool EnoughCoinsForHint(int hint);
    static bool EnoughCoinsForHint(int hint, bool isSoundNeeded) { return EnoughCoinsForHint(hint); }
    // File names without folder ("\" or "/") and without everything from the first ".".
    static std::vector<std::string> CutNames(const std::vector<std::string>& paths);
    // Hands the streaming-asset names (".meta" dropped, extension cut) to the host's store.
    static void CheckAndWriteFilenames();
    static void LoadScene(int buildIndex);
    static void MusicClick(eng::ui::Button* button) {}
    static void SoundsClick(eng::ui::Button* button) {}

    // Slot looks.
    static void ShowEmpty(LetterField& slot);
    static void ShowFilled(LetterField& slot, bool changeSprite);
};
