#pragma once
// The screen that owns a letter board, as the board sees it. The tiles, slots and shared board
// operations know neither letter-board screen; what they need of the one on screen (the font
// flag, the hint buttons' target, the balance and prices of its hints, its language list, its
// clear-all and its win texts) they ask the host installed now.
//
// Rules:
//   - A screen installs itself while it lives (Install when its component is created,
//     Uninstall when it is destroyed); the last one installed is the current host. Uninstall
//     of a host that is not the current one changes nothing. A host also uninstalls itself
//     when it is deleted, and the engine's reset empties the seat.
//   - Without a host every question has its "no screen" answer: the template's font sizes, no
//     balance and no price (a hint cannot be paid), no language list, no clear-all, no texts.
//   - Every answer that a screen does not give keeps that "no screen" default, so a screen
//     overrides only what it has: the word game has a font flag and hints, the picture-tasks
//     quiz has the rest.
//   - Main thread only.
#include <optional>
#include <string>
#include <vector>

class LetterBoardHost {
public:
    virtual ~LetterBoardHost();

    // The host installed now, or null.
    static LetterBoardHost* Current();
    static void Install(LetterBoardHost* host);
    static void Uninstall(LetterBoardHost* host);

    // Small fonts for tiles and slots (long answers); none keeps the template's sizes.
    virtual std::optional<bool> SmallFonts() const { return std::nullopt; }
    // A hint button was pressed: 0 reveal, 1 bomb, 2 solve. False when the host has no hints.
    virtual bool HintButtonPressed(int hint) { return false; }

    // The balance the hints are paid from; none without a store.
    virtual std::optional<int> Coins() const { return std::nullopt; }
    // The price of a hint; none without a store or for a hint it does not sell.
    virtual std::optional<int> HintCost(int hint) const { return std::nullopt; }
    // Stores the names of the language files; false when there is no store to hold them.
    virtual bool SetLanguages(std::vector<std::string> names) { return false; }
    // The option that lets a wide drag over a slot clear the board (no clear buttons).
    virtual bool RemoveClearButtons() const { return false; }
    // The screen's own clear-all of the board.
    virtual void ClearBoard() {}
    // The answer of the level on screen and the coins its completion gives.
    virtual std::optional<std::string> RightAnswer() const { return std::nullopt; }
    virtual std::optional<int> CompleteLevelCoins() const { return std::nullopt; }
};
