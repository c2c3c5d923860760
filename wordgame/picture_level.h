#pragma once
// The picture-answer level of the word game: a picture of an animal, one answer slot per
// character of its name (spacers, LetterBoard::IsSpacer, become invisible gaps) and a grid of
// letter tiles, shown as the language writes them in capitals, holding the
// name's letters plus filler letters of the player's language, shuffled. The tiles fade in one
// after another; the hints bought earlier for the level are applied again once the last tile is
// up; a per-frame check completes the level when the slots spell the answer.
//
// PictureAnswerLevel is a plain class the word-game controller derives from. What it needs of
// its host comes through three hooks: the component its timed sequences run on, the word-game
// coin balance, and the level completion.
//
// Scene configuration: `taskImage`, `lettersBoard`, `lettersFields`, `tileGrid`, `slotGrid`,
// `letterTemplate`, `letterFieldTemplate` and the six price labels are set by the scene builder.
// Empty templates are replaced by LetterBoardTemplates::Tile() / Slot() at the first set-up.
#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "letterboard/letter_board.h"

class AnswerBase;

class PictureAnswerLevel {
public:
    // One character of an answer or a tile: the board's own character representation.
    using Char = BoardChar;
    using CharList = BoardChars;

    static constexpr int kPictureCount = 200;

    PictureAnswerLevel();
    virtual ~PictureAnswerLevel() = default;

    // ---- hooks the host implements ----
    // The component that runs the spawn sequence (it stops with that component).
    virtual eng::Component& PictureLevelHost() = 0;
    // The word-game coin balance the hints are paid from.
    virtual int& PictureLevelCoins() = 0;
    // Called once by the answer check when the slots spell the answer.
    virtual void PictureLevelCompleted() = 0;

    // ---- level state ----
    eng::Ref<AnswerBase> answerbase;        // looked up on the node "answerbase" at every set-up
    std::string word = "Don't change";     // the answer as stored in the table
    CharList alphabet_to_shuffle;           // filler letters of the current language (a..z at first)
    std::string tileLanguage;               // code of that language, for the tile faces
    int howMuchLettersOnBoard = 16;         // least number of tiles: 16 or 30
    bool isThirdRowRequired = false;        // small tile and slot fonts
    int worldIndex = 0;                     // (chosen world - 1) * 40, set by the level start
    std::array<std::string, kPictureCount> level_image1;  // picture names by level position
    float sizeX = 0, sizeY = 0;             // tile cell size of the last layout
    LetterList letterListUI;                // tiles in creation order
    LetterFieldList letterFieldsListUI;     // slots in answer order, no gaps
    int levelStart = 0;                     // 1 once a level has been set up
    std::string currentAnswer;              // spelled answer of this frame's check
    bool CompleteWasShown = false;          // the level on screen has been completed

    // ---- scene configuration ----
    eng::Ref<eng::ui::Image> taskImage;                // shows the picture
    eng::Ref<eng::Node> lettersBoard;                  // parent of the tiles
    eng::Ref<eng::Node> lettersFields;                 // parent of the slots and gaps
    eng::Ref<eng::ui::GridLayoutGroup> tileGrid;       // arranges lettersBoard's children
    eng::Ref<eng::ui::GridLayoutGroup> slotGrid;       // arranges lettersFields' children
    eng::Template letterTemplate;                      // cloned for each tile
    eng::Template letterFieldTemplate;                 // cloned for each slot and gap
    eng::Ref<eng::ui::Text> revealText, bombText, solveText;
    eng::Ref<eng::ui::Text> revealText_ipad, bombText_ipad, solveText_ipad;

    // ---- shared by the whole run, overwritten by every set-up ----
    static std::string rightAnswerNoSpaces;  // `word` without its spacers
    static CharList rightAnswerList;         // every character of `word`; reveals consume its front
    static CharList fullList;                // tile characters after shuffling
    static std::array<int, 6> hintsCost;     // 0 reveal, 1 bomb, 2 solve; 3..5 stay 0

    // ---- set-up ----
    // Shows the picture of the current level position ("pic/" + name); a missing one logs and
    // leaves the image empty.
    void AddImage();
    // Clears the board of the last set-up, reads the language and the answer, prepares the tile
    // characters, then UI_INIT.
    void FullSetup();
    // The unshuffled tile characters (answer letters, then fillers); also sets rightAnswerList.
    CharList CreateListOfLetters(const CharList& alphabet);
    // Sizes the grids, makes tiles and slots, starts the spawn sequence and writes the prices.
    void UI_INIT();
    LetterList CreateLetterList(const CharList& characters);
    LetterFieldList CreateLetterFields(const CharList& characters);
    // Switches the tiles on one by one (0.01 s apart), then RememberHints after 0.2 s. Stops
    // without touching them when the tiles are cleared before it ends.
    eng::Routine SpawnLetters(LetterList tiles);
    void ClearChildrenLetters();
    void ClearChildrenLetterFields();

    // ---- answer check ----
    // Every frame while levelStart is 1: completes the level once when the slots spell the
    // answer (case ignored, gaps not compared).
    void CheckForRightAnswer();

    // ---- hints ----
    void WriteCosts();
    // 0 paid reveal, 1 paid bomb, 2 paid solve, 4 free reveal; anything else does nothing. A
    // hint is paid for and counted only when it changes the board: never once the level is
    // solved (the popup is on its way), never with no letter to place or wrong tile to remove.
    void UseHint(int index);
    // Applies the reveals and bombs bought earlier for this level, at no cost, as far as they
    // still change the board.
    void RememberHints();
    void ShowVideoForHint();
    void ShowVideoForMoney();
    void HintEvent(int hint, const std::any& data) {}

    // ---- helpers shared with the host ----
    // worldIndex + chosen level - 1.
    int LevelPosition() const;
    // "reveal"/"bomb" + chosen level + "_" + worldIndex.
    std::string RevealKey() const;
    std::string BombKey() const;
    // The filler alphabet of a language number (0..29); empty for any other number.
    static CharList AlphabetForLanguage(int language);

private:
    eng::RoutineHandle spawnRoutine_;
};
