#pragma once
// The word board: the running level's words as rows of letter cells, hidden until found,
// revealed a letter at a time by hints, filled and coloured when found. Two forms share the
// behaviour of WordBoard: WordBoardGrid (a crossword whose words share cells) and WordBoardList
// (the words in columns). Cells and their containers come from object pools and go back to
// them when the board is cleared, so a board is built once (Initialize) and laid out per level
// (Setup).
//
// The game controller calls Initialize() once when it starts and subscribes to
// OnWordBoardCellClicked; ShowWord / ShowLetterForHint / ShakeWord act only on cells laid out by
// Setup(level), so on a board that was not set up for the level they do nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"
#include "framework/object_pool.h"
#include "framework/ui_animation.h"
#include "framework/ui_component.h"
#include "wordgame/catalogue.h"

// One letter cell. Its tap (the cell is a click handler) raises OnCellClicked(Row, Col).
class WordBoardCell : public UIComponent, public eng::ui::PointerClickHandler {
    ENG_COMPONENT(WordBoardCell, "WordGame.WordBoardCell")
public:
    enum class State { Blank = 0, Hint = 1, Found = 2 };

    // Scene configuration (the builder's cell template sets them).
    eng::Ref<eng::ui::Text> letterText;
    eng::Ref<eng::ui::Image> letterBackground; // shown only once the word is found
    eng::Ref<eng::Node> coinObject;            // the coin drawn on a blank cell
    eng::Color normalTextColor = eng::Color::white(); // letter of a hinted cell
    eng::Color foundTextColor = eng::Color::white();  // letter of a found cell

    int32_t Row = 0;
    int32_t Col = 0;
    bool HasCoin = false;
    State CurrentState = State::Blank;

    eng::Event<int32_t, int32_t> OnCellClicked;

    // Sets the state and its look at once: background only for Found; letter in foundTextColor
    // for Found, normalTextColor otherwise, transparent for Blank; Hint and Found hide the coin.
    void SetState(State state);
    // Gives or takes the cell's coin and shows it accordingly.
    void SetCoin(bool hasCoin);
    void SetLetter(const std::string& letter);
    // Raises OnCellClicked(Row, Col) when something listens.
    void OnClick();

    void onPointerClick(eng::ui::PointerEventData& e) override { OnClick(); }
};

class WordBoard : public UIComponent {
    ENG_COMPONENT(WordBoard, "WordGame.WordBoard")
public:
    // Scene configuration.
    bool animateInCells = true;
    float animationDuration = 0.5f;  // every cell tween
    float delayBetweenCells = 0.01f; // added per letter when a whole word is shown
    // Timing of every cell tween; without one they run linear.
    std::optional<eng::Curve> animationCurve;
    // The template of one cell (a UI rectangle carrying a WordBoardCell).
    eng::Template cellTemplate;

    // Raised with the tapped cell's (Row, Col); the controller's target hint listens.
    eng::Event<int32_t, int32_t> OnWordBoardCellClicked;

    // Builds containers and pools; later calls do nothing.
    virtual void Initialize() {}
    // Clear(), lay out the level's cells, then ShowFoundWords(level).
    virtual void Setup(const ActiveLevel& level) {}
    // Returns every pooled object and empties the cell tables.
    virtual void Clear() {}
    // The board's cells of the word, in letter order (empty when the board holds none of them).
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) { return {}; }
    // ShowWord(levelWordData, true, true).
    virtual void ShowWord(const WordData& levelWordData);
    // ShowLetterForHint(levelWordData, index, true, true).
    virtual void ShowLetterForHint(const WordData& levelWordData, int32_t index);
    // Starts the shake sequence on the word's cells.
    virtual void ShakeWord(const WordData& levelWordData);

    // Every cell of the word goes to Found, letter k after delayBetweenCells * k; coins of cells
    // still blank are collected (when awardCoins) and awarded together.
    void ShowWord(const WordData& levelWordData, bool animate, bool awardCoins);
    // The word's cell at `index` goes to Hint; its coin is awarded when awardCoins is set, the
    // cell is still blank and a coin counter exists.
    void ShowLetterForHint(const WordData& levelWordData, int32_t index, bool animate, bool awardCoins);
    // Restores a level's found words and hinted letters, without animation or coins.
    void ShowFoundWords(const ActiveLevel& level);
    // A Found cell never changes; otherwise it takes `state`, animated when both flags allow.
    void SetWordBoardState(WordBoardCell* wordBoardCell, WordBoardCell::State state, bool animate, float startDelay);
    // Gives GameController one coin per object (times its multiplier) and flies the coins from
    // those objects to the coin counter.
    void AwardCoins(const std::vector<eng::Node*>& coinsToAward);
    // Five steps 0.05 s apart: neighbouring cells nudge 10 units in opposite directions (across
    // the word), then all go back to 0.
    eng::Routine ShakeWordOnBoard(std::vector<eng::Ref<WordBoardCell>> cells, bool vertical);

    bool IsInitialized() const { return initialized_; }
    // The board holds the cells of that level: Setup laid it out and nothing cleared it since.
    bool IsSetUpFor(const LevelData* level) const { return level && setUpLevel_ == level; }

protected:
    // A pooled cell made ready for a new level: blank, no coin, no tweens, at rest, its tap
    // forwarded to this board only.
    void PrepareCell(WordBoardCell* cell, int32_t row, int32_t col, const std::string& letter, eng::Color packColour);
    void Tween(UIAnimation* a, float startDelay);
    bool initialized_ = false;
    const LevelData* setUpLevel_ = nullptr;
};

class WordBoardGrid : public WordBoard {
    ENG_COMPONENT(WordBoardGrid, "WordGame.WordBoardGrid")
public:
    float maxCellSize = 200;
    float cellSpacing = 10;

    std::unique_ptr<ObjectPool> cellPlacementPool;
    std::unique_ptr<ObjectPool> wordBoardCellPool;
    eng::Ref<eng::Node> boardContainer; // "board_container": the grid layout
    float gridCellSize = 0;             // computed by Setup
    // [row][col]; a placement per square, a cell only where a word runs.
    std::vector<std::vector<eng::Ref<eng::Node>>> cellPlacements;
    std::vector<std::vector<eng::Ref<WordBoardCell>>> wordBoardCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) override;

    WordBoardCell* CellAt(int32_t row, int32_t col) const;
};

class WordBoardList : public WordBoard {
    ENG_COMPONENT(WordBoardList, "WordGame.WordBoardList")
public:
    int32_t maxNumberOfColumns = 3;
    int32_t preferredWordsPerColumn = 5;
    float spaceBetweenLetters = 5;
    float spaceBetweenRows = 10;
    float spaceBetweenColumns = 20;

    std::unique_ptr<ObjectPool> wordBoardCellPool;
    std::unique_ptr<ObjectPool> columnContainerPool;
    std::unique_ptr<ObjectPool> rowContainerPool;
    std::unique_ptr<ObjectPool> cellContainerPool;
    eng::Ref<eng::Node> boardContainer; // "board_container": columns side by side, scaled to fit
    // Word text -> its cells in letter order.
    std::map<std::string, std::vector<eng::Ref<WordBoardCell>>> wordBoardCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) override;

    // min(maxNumberOfColumns, ceil(words / preferredWordsPerColumn)), and how many words each
    // column takes (the first words % columns columns one more).
    std::vector<int32_t> WordsPerColumn(int32_t numWords) const;
};

// Builders in the game's theme. The boards stretch over `parent` (give it the board's area);
// neither is initialised here: the game controller runs Initialize() when it starts (running it
// earlier is harmless, a second call does nothing).
namespace WordBoardBuilder {

inline constexpr float kCellSize = 200;

// One cell: a cream rounded tile, the found background (tinted with the pack colour by Setup),
// the letter and a coin, with the board's colours (dark hinted letter, white found letter).
eng::Template CellTemplate();
// A gentle overshoot for the cells' pop-in.
eng::Curve PopCurve();
WordBoardGrid* BuildGrid(eng::Node* parent);
WordBoardList* BuildList(eng::Node* parent);

} // namespace WordBoardBuilder
