/*
 * Lays out the words of a level as letter cells, either on a crossing grid or as columns of
 * separate words, and reveals them as words are found or hinted. Setup has to run first: it builds
 * the pools once, takes back the previous level's cells, places new ones and then replays the
 * saved progress. From then on a reveal asks the concrete board for the word's cells through
 * GetWordGridCells and passes each one through SetWordBoardState, while uncovered coins go to
 * GameController. Clicks travel the other way, from a cell to its board's event.
 */
#include "wordgame/word_board.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "engine/util/text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/virtual_camera.h"
#include "wordgame/coin_controller.h"
#include "wordgame/game_controller.h"

namespace {

constexpr int kGridPoolSize = 9;
constexpr int kListPoolSize = 10;
// Content beyond this is broken; it would only build thousands of cells.
constexpr int32_t kMaxGridSide = 64;
// Serves both as the length of one shake move and as the wait before the next, so a move ends as
// its successor begins.
constexpr float kShakeStep = 0.05f;
// Distance from the resting position to either side, so a cell swings over twice this value.
constexpr float kShakeDistance = 10;


// Gives the node behind a component reference, or null when the reference is empty, so callers can
// test one pointer instead of two.
template <class T>
eng::Node* nodeOf(const eng::Ref<T>& r) {
    T* p = r.get();
    return p ? p->nodePtr() : nullptr;
}

// Anchors, pivot and offset all go to the middle, so the node grows evenly around its parent's
// centre and position 0 is its resting place. ShakeWordOnBoard relies on that 0 when it ends.
void centreChild(eng::Node* n) {
    n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->setPivot({0.5f, 0.5f});
    n->setAnchoredPosition({0, 0});
}

// A UI container for pooled copies that are parked there while free.
eng::Node* makePoolContainer(eng::Node* board) {
    eng::Node* c = ObjectPool::CreatePoolContainer(board, "pool_container");
    c->makeUIRect();
    centreChild(c);
    c->setSizeDelta({0, 0});
    return c;
}

// The group sizes its children to what they ask for, and with forced expansion off it does not
// spread spare room among them. The alignment is a default that the caller may replace, as the
// list's container does.
eng::ui::HorizontalLayoutGroup* addRowLayout(eng::Node* n) {
    auto* g = n->addComponent<eng::ui::HorizontalLayoutGroup>();
    g->controlChildWidth = g->controlChildHeight = true;
    g->forceExpandWidth = g->forceExpandHeight = false;
    g->childAlignment = eng::ui::Alignment::UpperLeft;
    return g;
}

eng::ui::VerticalLayoutGroup* addColumnLayout(eng::Node* n) {
    auto* g = n->addComponent<eng::ui::VerticalLayoutGroup>();
    g->controlChildWidth = g->controlChildHeight = true;
    g->forceExpandWidth = g->forceExpandHeight = false;
    g->childAlignment = eng::ui::Alignment::UpperLeft;
    return g;
}

// Sizes the node to its contents on both axes. Together with centreChild this keeps a board
// centred whatever number of cells it holds.
void addFitter(eng::Node* n) {
    auto* f = n->addComponent<eng::ui::ContentSizeFitter>();
    f->horizontalFit = eng::ui::ContentSizeFitter::Fit::PreferredSize;
    f->verticalFit = eng::ui::ContentSizeFitter::Fit::PreferredSize;
}

// The size the cell template's root declares (the list's cell containers take it).
eng::Vector2 templateSize(const eng::Template& t) {
    // A template without a prototype, or whose root is not a UI rectangle, declares no size, so
    // the builder's standard cell size is used.
    if (const eng::Node* p = t.prototype(); p && p->isUIRect()) return p->sizeDelta();
    return {WordBoardBuilder::kCellSize, WordBoardBuilder::kCellSize};
}

} // namespace

// ---------------- WordBoardCell ----------------

void WordBoardCell::SetState(State state) {
    // The state is stored first and everything visible is derived from it. Found shows the
    // coloured tile, Hint shows just the letter, and Blank keeps the letter's text in place but
    // fully transparent, so it can be written during setup without being seen.
    CurrentState = state;
    if (eng::Node* bg = nodeOf(letterBackground)) bg->setActive(state == State::Found);
    if (eng::ui::Text* text = letterText.get()) {
        eng::Color c = state == State::Found ? foundTextColor : normalTextColor;
        c.a = state == State::Blank ? 0.0f : 1.0f;
        text->setColor(c);
    }
    // Hides the picture but leaves HasCoin true. Code that pays for a coin therefore has to test
    // for Blank as well as HasCoin.
    if (state != State::Blank && HasCoin)
        if (eng::Node* coin = coinObject.get()) coin->setActive(false);
}

// A coin given to a cell that is already revealed is recorded but not shown.
void WordBoardCell::SetCoin(bool hasCoin) {
    HasCoin = hasCoin;
    if (eng::Node* coin = coinObject.get()) coin->setActive(hasCoin && CurrentState == State::Blank);
}

void WordBoardCell::SetLetter(const std::string& letter) {
    if (eng::ui::Text* text = letterText.get()) text->setText(letter);
}

// Reports the Row and Col that PrepareCell stored, so what the pair means depends on the board
// that prepared the cell.
void WordBoardCell::OnClick() {
    if (OnCellClicked.count() > 0) OnCellClicked.invoke(Row, Col);
}

// ---------------- WordBoard ----------------

void WordBoard::ShowWord(const WordData& levelWordData) { ShowWord(levelWordData, true, true); }

// The form for a hint used in play: it animates the letter and pays out a coin lying on it.
// ShowFoundWords uses the longer form to switch both off.
void WordBoard::ShowLetterForHint(const WordData& levelWordData, int32_t index) {
    ShowLetterForHint(levelWordData, index, true, true);
}

// Collects the cells as references, since the shake runs over several frames and a cell may be
// gone before it ends. A word without cells on this board starts no routine.
void WordBoard::ShakeWord(const WordData& levelWordData) {
    std::vector<eng::Ref<WordBoardCell>> cells;
    for (WordBoardCell* c : GetWordGridCells(levelWordData)) cells.emplace_back(c);
    if (cells.empty()) return;
    startRoutine(ShakeWordOnBoard(std::move(cells), levelWordData.IsVerticalOnBoard));
}

// Reveals a whole word letter by letter, and gathers its coins first so that they are paid in one
// go.
void WordBoard::ShowWord(const WordData& levelWordData, bool animate, bool awardCoins) {
    std::vector<WordBoardCell*> cells = GetWordGridCells(levelWordData);
    std::vector<eng::Node*> coins;
    for (size_t k = 0; k < cells.size(); ++k) {
        WordBoardCell* cell = cells[k];
        // Has to be tested before the state changes below, because a coin counts just while its
        // cell is Blank. This also stops a double payment: a cell already uncovered by a hint or a
        // crossing word is passed over.
        if (awardCoins && cell->HasCoin && cell->CurrentState == WordBoardCell::State::Blank)
            coins.push_back(cell->coinObject.get() ? cell->coinObject.get() : cell->nodePtr());
        // Each letter starts one delay after the one before it. With a delay of 0.1 the first
        // three letters start at 0, 0.1 and 0.2.
        SetWordBoardState(cell, WordBoardCell::State::Found, animate, delayBetweenCells * float(k));
    }
    if (!coins.empty()) AwardCoins(coins);
}

void WordBoard::ShowLetterForHint(const WordData& levelWordData, int32_t index, bool animate, bool awardCoins) {
    std::vector<WordBoardCell*> cells = GetWordGridCells(levelWordData);
    // A board not set up for this level holds no cells for the word: nothing to show.
    if (cells.empty()) return;
    // The index counts letters from 0, so a word of five cells accepts 0 to 4. The sign is tested
    // first because a negative value cast to size_t would become huge.
    if (index < 0 || size_t(index) >= cells.size()) {
        eng::log::warning(eng::fmt("[WordBoard] No letter {0} in the word {1}", index, levelWordData.Word));
        return;
    }
    WordBoardCell* cell = cells[size_t(index)];
    if (awardCoins && cell->HasCoin && cell->CurrentState == WordBoardCell::State::Blank && CoinController::Exists())
        AwardCoins({cell->coinObject.get() ? cell->coinObject.get() : cell->nodePtr()});
    SetWordBoardState(cell, WordBoardCell::State::Hint, animate, 0);
}

// Restores the saved progress on a freshly set up board, without animation and without coins. The
// order of the words does not matter where they cross: a found cell ignores a later hint, and a
// hinted cell can still become found.
void WordBoard::ShowFoundWords(const ActiveLevel& level) {
    const LevelData* levelData = level.levelData;
    const LevelSaveData* save = level.levelSaveData;
    if (!levelData || !save) return;
    for (const WordData& word : levelData->Words()) {
        if (save->IsWordFound(word.Word)) {
            ShowWord(word, false, false);
            // A found word already shows all its letters, so its hint flags need no look.
            continue;
        }
        if (const std::vector<bool>* flags = save->HintFlags(word.Word))
            for (size_t k = 0; k < flags->size(); ++k)
                if ((*flags)[k]) ShowLetterForHint(word, int32_t(k), false, false);
    }
}

// Starts one tween after the given delay. It follows the board's curve if there is one with keys,
// and runs linearly otherwise. A null tween is accepted, so callers can pass on the result of a
// UIAnimation factory unchecked.
void WordBoard::Tween(UIAnimation* a, float startDelay) {
    if (!a) return;
    a->startDelay = startDelay;
    a->startOnFirstFrame = true;
    if (animationCurve && !animationCurve->empty()) {
        a->style = UIAnimation::Style::Custom;
        a->animationCurve = animationCurve;
    } else {
        a->style = UIAnimation::Style::Linear;
    }
    a->Play();
}

// Found is final: a cell in that state ignores further changes, which keeps a shared letter from
// falling back to Hint when a crossing word is hinted.
void WordBoard::SetWordBoardState(WordBoardCell* wordBoardCell, WordBoardCell::State state, bool animate,
                                  float startDelay) {
    using State = WordBoardCell::State;
    if (!wordBoardCell || wordBoardCell->CurrentState == State::Found) return;
    const State from = wordBoardCell->CurrentState;
    // The new state applies at once, even if the tweens start later, so code that runs in the
    // meantime already sees the cell as revealed.
    wordBoardCell->SetState(state);
    // Both switches must be on: animateInCells belongs to the board, animate to the single call.
    if (!animateInCells || !animate) return;

    eng::Node* letter = nodeOf(wordBoardCell->letterText);
    eng::Node* background = nodeOf(wordBoardCell->letterBackground);
    const float d = animationDuration;
    auto popLetter = [&] {
        if (!letter) return;
        Tween(UIAnimation::Alpha(letter, 0, 1, d), startDelay);
        Tween(UIAnimation::ScaleX(letter, 0, 1, d), startDelay);
        Tween(UIAnimation::ScaleY(letter, 0, 1, d), startDelay);
    };
    // The tweens depend on what was visible before. From Blank the letter itself has to appear,
    // and for Found the tile fades in along with it.
    if (from == State::Blank && state == State::Found) {
        popLetter();
        if (background) Tween(UIAnimation::Alpha(background, 0, 1, d), startDelay);
    } else if (from == State::Blank && state == State::Hint) {
        popLetter();
    } else if (from == State::Hint && state == State::Found) {
        // The hinted letter is already on screen, so it does not pop again. The tile fades in
        // behind it while the text changes from the normal to the found colour.
        if (background) Tween(UIAnimation::Alpha(background, 0, 1, d), startDelay);
        if (eng::ui::Text* text = wordBoardCell->letterText.get())
            Tween(UIAnimation::Color(text, wordBoardCell->normalTextColor, wordBoardCell->foundTextColor, d), startDelay);
    }
}

// Pays one coin per node in the list. The nodes themselves serve as the places the coins fly from,
// and a missing CoinController costs the animation but not the coins.
void WordBoard::AwardCoins(const std::vector<eng::Node*>& coinsToAward) {
    if (coinsToAward.empty()) return;
    GameController* game = GameController::Instance();
    if (!game) {
        eng::log::warning(eng::fmt("[WordBoard] No GameController to give {0} coins to", int(coinsToAward.size())));
        return;
    }
    // The balance is read before and after GiveCoins instead of being computed, so the counter
    // animates between amounts the game really held.
    const int fromCoinAmount = game->Coins;
    game->GiveCoins(int32_t(coinsToAward.size()));
    const int toCoinAmount = game->Coins;
    if (CoinController* counter = CoinController::Instance())
        counter->AnimateCoins(fromCoinAmount, toCoinAmount, coinsToAward);
}

// The parameters are taken by value because a coroutine outlives the call that started it, and a
// reference to the caller's list would dangle after the first wait.
eng::Routine WordBoard::ShakeWordOnBoard(std::vector<eng::Ref<WordBoardCell>> cells, bool vertical) {
    float direction = 1;
    for (int step = 1; step <= 5; ++step) {
        for (size_t j = 0; j < cells.size(); ++j) {
            eng::Node* n = nodeOf(cells[j]);
            if (!n) continue;
            // Neighbouring cells move in opposite directions, and the sign flips at each step. The
            // first cell goes to 10, -10, 10, -10 and the second to -10, 10, -10, 10, then the
            // fifth step brings both back to 0.
            const float to = step < 5 ? kShakeDistance * direction * (j % 2 == 0 ? 1.0f : -1.0f) : 0.0f;
            // The movement is across the word: a vertical word shakes sideways and a horizontal
            // one up and down.
            UIAnimation* a = vertical ? UIAnimation::PositionX(n, to, kShakeStep) : UIAnimation::PositionY(n, to, kShakeStep);
            if (a) a->Play();
        }
        direction = -direction;
        if (step < 5) co_await eng::wait(double(kShakeStep));
    }
}

// Brings a pooled cell back to a blank, coinless start for its new place. Returning to Blank
// matters most, since a cell left as Found would refuse to be revealed again.
void WordBoard::PrepareCell(WordBoardCell* cell, int32_t row, int32_t col, const std::string& letter,
                            eng::Color packColour) {
    eng::Node& n = cell->node();
    // A pooled cell may still carry the tweens and the nudge of its last level.
    UIAnimation::DestroyAllAnimations(&n);
    if (eng::Node* l = nodeOf(cell->letterText)) {
        UIAnimation::DestroyAllAnimations(l);
        // Stopping a pop halfway leaves the letter at whatever scale it had reached, so full size
        // is set by hand.
        l->setLocalScale({1, 1, 1});
    }
    if (eng::Node* bg = nodeOf(cell->letterBackground)) UIAnimation::DestroyAllAnimations(bg);
    centreChild(&n);

    // On the grid these are the row and column of the square. In the list they are the index of
    // the word and of the letter within it.
    cell->Row = row;
    cell->Col = col;
    // Only this board hears the cell, once, whatever boards or levels it served before.
    cell->OnCellClicked.removeAll();
    eng::Ref<WordBoard> self(this);
    cell->OnCellClicked.add(
        [self](int32_t r, int32_t c) {
            if (WordBoard* b = self.get()) b->OnWordBoardCellClicked.invoke(r, c);
        },
        self);
    cell->SetLetter(letter);
    if (eng::ui::Image* bg = cell->letterBackground.get()) bg->setColor(packColour);
    cell->CurrentState = WordBoardCell::State::Blank;
    cell->SetCoin(false);
    cell->SetState(WordBoardCell::State::Blank);
}

// ---------------- WordBoardGrid ----------------

void WordBoardGrid::Initialize() {
    if (initialized_) return;
    eng::Node* board = RectT();
    if (!board) {
        eng::log::warning("[WordBoardGrid] The board is not a UI rectangle; it cannot be initialised");
        return;
    }
    initialized_ = true;

    eng::Node* container = eng::Node::createUI("board_container", board);
    centreChild(container);
    auto* grid = container->addComponent<eng::ui::GridLayoutGroup>();
    grid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->childAlignment = eng::ui::Alignment::UpperLeft;
    addFitter(container);
    boardContainer = container;

    eng::Node* pool = makePoolContainer(board);
    eng::Node* placementTemplateNode = eng::Node::createUI("cell_template", board);
    placementTemplateNode->setActive(false);

    eng::Template placement("cell_template", [](eng::Node& root) { root.makeUIRect(); });
    // The pools are built just once from this template, so a custom one has to be set before the
    // first Setup.
    if (!cellTemplate) cellTemplate = WordBoardBuilder::CellTemplate();
    cellPlacementPool = std::make_unique<ObjectPool>(placement, kGridPoolSize, pool);
    wordBoardCellPool = std::make_unique<ObjectPool>(cellTemplate, kGridPoolSize, pool);
    cellPlacements.clear();
    wordBoardCells.clear();
    setUpLevel_ = nullptr;
}

void WordBoardGrid::Clear() {
    // Cells go back before the placements that hold them, so the placements return to their pool
    // empty.
    if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
    if (cellPlacementPool) cellPlacementPool->ReturnAllObjectsToPool();
    cellPlacements.clear();
    wordBoardCells.clear();
}

void WordBoardGrid::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    if (!initialized_) return;
    const LevelData* levelData = level.levelData;
    if (!levelData) {
        eng::log::warning("[WordBoardGrid] Setup without a level");
        return;
    }
    const int32_t rows = levelData->BoardRows();
    const int32_t cols = levelData->BoardCols();
    if (rows <= 0 || cols <= 0 || rows > kMaxGridSide || cols > kMaxGridSide) {
        eng::log::warning(eng::fmt("[WordBoardGrid] Level {0} has a {1} x {2} grid; nothing is laid out",
                                   levelData->Id(), rows, cols));
        return;
    }

    eng::Node* board = RectT();
    // The cell side is the smallest of the allowed maximum, the share of the height and the share
    // of the width, with the gaps taken off first. A height of 600 with 10 rows and a spacing of 5
    // gives (600 - 45) / 10 = 55.5.
    gridCellSize = std::min({maxCellSize, (board->rectHeight() - cellSpacing * float(rows - 1)) / float(rows),
                             (board->rectWidth() - cellSpacing * float(cols - 1)) / float(cols)});
    // Written as a negated comparison so that a NaN size is caught too. The board may have no size
    // yet or be too small for the gaps alone.
    if (!(gridCellSize > 0)) {
        eng::log::warning(eng::fmt("[WordBoardGrid] The board has no room for {0} x {1} cells; they take {2}", rows,
                                   cols, eng::formatG7(maxCellSize)));
        gridCellSize = maxCellSize;
    }
    eng::Node* container = boardContainer.get();
    if (auto* grid = container ? container->getComponent<eng::ui::GridLayoutGroup>() : nullptr) {
        grid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
        // The layout starts a new row after this many children, so it has to equal the level's
        // column count for the placements to land in their own squares.
        grid->constraintCount = cols;
        grid->spacing = {cellSpacing, cellSpacing};
        grid->cellSize = {gridCellSize, gridCellSize};
    }

    cellPlacements.assign(size_t(rows), std::vector<eng::Ref<eng::Node>>(size_t(cols)));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            // Squares without a letter get a placement as well. The layout fills positions in
            // child order, so leaving one out would shift those after it.
            eng::Node* p = cellPlacementPool->GetObject(container);
            if (!p) continue;
            p->setName(eng::fmt("cell_{0}_{1}", r, c));
            cellPlacements[size_t(r)][size_t(c)] = p;
        }

    wordBoardCells.assign(size_t(rows), std::vector<eng::Ref<WordBoardCell>>(size_t(cols)));
    // Coins are not laid out again for a level completed earlier. A missing save counts as not
    // completed.
    const bool completedBefore = level.levelSaveData && level.levelSaveData->completed;
    const eng::Color packColour = level.packInfo ? level.packInfo->color : eng::Color::white();
    for (const WordData& word : levelData->Words()) {
        // Splits by code point rather than by byte, so a letter stored in several bytes still
        // takes a single cell.
        const std::vector<std::string> letters = eng::text::codePoints(word.Word);
        for (size_t k = 0; k < letters.size(); ++k) {
            const int32_t r = word.BoardRowStartIndex + (word.IsVerticalOnBoard ? int32_t(k) : 0);
            const int32_t c = word.BoardColStartIndex + (word.IsVerticalOnBoard ? 0 : int32_t(k));
            if (r < 0 || r >= rows || c < 0 || c >= cols) {
                eng::log::warning(eng::fmt("[WordBoardGrid] The word {0} of level {1} leaves the grid at row {2}, column {3}",
                                           word.Word, levelData->Id(), r, c));
                // Drops the rest of this word. The letters already placed stay, and the next word
                // is still laid out.
                break;
            }
            eng::Ref<WordBoardCell>& slot = wordBoardCells[size_t(r)][size_t(c)];
            WordBoardCell* cell = slot.get();
            // Words that cross share a cell: the first one takes it from the pool and prepares it,
            // the next finds the slot filled. Preparing it a second time would remove a coin the
            // first word had put there.
            if (!cell) {
                eng::Node* placementNode = cellPlacements[size_t(r)][size_t(c)].get();
                eng::Node* n = wordBoardCellPool->GetObject(placementNode);
                cell = n ? n->getComponent<WordBoardCell>() : nullptr;
                if (!cell) {
                    eng::log::warning("[WordBoardGrid] The cell template has no WordBoardCell");
                    if (n) wordBoardCellPool->ReturnObjectToPool(n);
                    return;
                }
                PrepareCell(cell, r, c, letters[k], packColour);
                const float side = std::max(n->rectWidth(), n->rectHeight());
                // Scales the whole cell instead of resizing it, so the letter, tile and coin keep
                // their proportions. A cell of side 120 on a board with squares of 60 gets 0.5.
                const float s = side > 0 ? gridCellSize / side : 1.0f;
                n->setLocalScale({s, s, 1});
                slot = cell;
            }
            cell->SetLetter(letters[k]);
            if (eng::ui::Image* bg = cell->letterBackground.get()) bg->setColor(packColour);
            // Coin indices count letters within the word, not board squares. On a crossing, either
            // word can bring the coin, and a cell that has one keeps it.
            if (!cell->HasCoin && !completedBefore && word.CoinIndices &&
                std::find(word.CoinIndices->begin(), word.CoinIndices->end(), int32_t(k)) != word.CoinIndices->end())
                cell->SetCoin(true);
        }
    }
    // Placed now, so coins fly from where the cells really are.
    if (container) eng::ui::forceLayout(*container);
    setUpLevel_ = levelData;
    ShowFoundWords(level);
}

// Gives null for a position outside the grid as well as for a square without a letter. The sign
// tests come first because the indices are cast to size_t.
WordBoardCell* WordBoardGrid::CellAt(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || size_t(row) >= wordBoardCells.size() || size_t(col) >= wordBoardCells[size_t(row)].size())
        return nullptr;
    return wordBoardCells[size_t(row)][size_t(col)].get();
}

std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& wordData) {
    std::vector<WordBoardCell*> out;
    // The end index is inclusive: a word from column 2 to column 5 has 5 - 2 + 1 = 4 cells. An end
    // before the start gives zero or less, and the loop does not run.
    const int32_t n = wordData.IsVerticalOnBoard ? wordData.BoardRowEndIndex - wordData.BoardRowStartIndex + 1
                                                 : wordData.BoardColEndIndex - wordData.BoardColStartIndex + 1;
    for (int32_t k = 0; k < n; ++k) {
        WordBoardCell* cell = CellAt(wordData.BoardRowStartIndex + (wordData.IsVerticalOnBoard ? k : 0),
                                     wordData.BoardColStartIndex + (wordData.IsVerticalOnBoard ? 0 : k));
        if (cell) out.push_back(cell);
    }
    return out;
}

// ---------------- WordBoardList ----------------

void WordBoardList::Initialize() {
    if (initialized_) return;
    eng::Node* board = RectT();
    if (!board) {
        eng::log::warning("[WordBoardList] The board is not a UI rectangle; it cannot be initialised");
        return;
    }
    initialized_ = true;
    if (!cellTemplate) cellTemplate = WordBoardBuilder::CellTemplate();
    const eng::Vector2 cellSize = templateSize(cellTemplate);

    eng::Template column("column_container", [](eng::Node& root) {
        root.makeUIRect();
        addColumnLayout(&root);
    });
    eng::Template row("row_container", [](eng::Node& root) {
        root.makeUIRect();
        addRowLayout(&root);
    });
    eng::Template cellContainer("cell_container", [cellSize](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta(cellSize);
        // The rows set the size of their children, so a holder must state its size as a layout
        // element. Equal minimum and preferred values keep it from being squeezed.
        auto* e = root.addComponent<eng::ui::LayoutElement>();
        e->preferredWidth = e->minWidth = cellSize.x;
        e->preferredHeight = e->minHeight = cellSize.y;
    });

    eng::Node* pool = makePoolContainer(board);
    wordBoardCellPool = std::make_unique<ObjectPool>(cellTemplate, kListPoolSize, pool);
    columnContainerPool = std::make_unique<ObjectPool>(column, kListPoolSize, pool);
    rowContainerPool = std::make_unique<ObjectPool>(row, kListPoolSize, pool);
    cellContainerPool = std::make_unique<ObjectPool>(cellContainer, kListPoolSize, pool);

    eng::Node* container = eng::Node::createUI("board_container", board);
    centreChild(container);
    // Columns can differ in length by one word, and aligning to the top keeps their first words
    // level.
    addRowLayout(container)->childAlignment = eng::ui::Alignment::UpperCenter;
    addFitter(container);
    // List cells keep the template's size, and the container as a whole is scaled to the room
    // available, where the grid computes a size per cell.
    container->addComponent<ScaleToFit>();
    boardContainer = container;
    wordBoardCells.clear();
}

void WordBoardList::Clear() {
    // Cells first, so containers go back empty.
    for (ObjectPool* p : {wordBoardCellPool.get(), cellContainerPool.get(), rowContainerPool.get(), columnContainerPool.get()})
        if (p) p->ReturnAllObjectsToPool();
    wordBoardCells.clear();
    // A Setup that returns early therefore leaves no level marked as set up.
    setUpLevel_ = nullptr;
}

// Spreads the words as evenly as possible, with the first columns taking the remainder. Ten words
// at 4 per column need 3 columns, which become 4, 3 and 3. If at most 2 columns are allowed the
// result is 5 and 5, so the preferred length gives way to the column limit.
std::vector<int32_t> WordBoardList::WordsPerColumn(int32_t numWords) const {
    if (numWords <= 0) return {};
    const int32_t perColumn = std::max<int32_t>(1, preferredWordsPerColumn);
    const int32_t columns =
        std::max<int32_t>(1, std::min(maxNumberOfColumns, (numWords + perColumn - 1) / perColumn));
    std::vector<int32_t> out(size_t(columns), numWords / columns);
    for (int32_t i = 0; i < numWords % columns; ++i) ++out[size_t(i)];
    return out;
}

void WordBoardList::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    if (!initialized_) return;
    const LevelData* levelData = level.levelData;
    if (!levelData) {
        eng::log::warning("[WordBoardList] Setup without a level");
        return;
    }
    eng::Node* container = boardContainer.get();
    if (auto* g = container ? container->getComponent<eng::ui::HorizontalLayoutGroup>() : nullptr)
        g->spacing = spaceBetweenColumns;

    const std::vector<WordData>& words = levelData->Words();
    const eng::Color packColour = level.packInfo ? level.packInfo->color : eng::Color::white();
    // Runs on across the columns, so each column continues with the word after the last one
    // placed.
    size_t w = 0;
    for (int32_t count : WordsPerColumn(int32_t(words.size()))) {
        eng::Node* column = columnContainerPool->GetObject(container);
        if (!column) return;
        if (auto* g = column->getComponent<eng::ui::VerticalLayoutGroup>()) g->spacing = spaceBetweenRows;
        for (int32_t i = 0; i < count && w < words.size(); ++i, ++w) {
            const WordData& word = words[w];
            eng::Node* row = rowContainerPool->GetObject(column);
            if (!row) return;
            if (auto* g = row->getComponent<eng::ui::HorizontalLayoutGroup>()) g->spacing = spaceBetweenLetters;
            std::vector<eng::Ref<WordBoardCell>>& cells = wordBoardCells[word.Word];
            cells.clear();
            const std::vector<std::string> letters = eng::text::codePoints(word.Word);
            for (size_t k = 0; k < letters.size(); ++k) {
                eng::Node* holder = cellContainerPool->GetObject(row);
                // The cell sits inside a holder instead of directly in the row, so the layout
                // moves the holder and the shake can shift the cell freely.
                eng::Node* n = wordBoardCellPool->GetObject(holder);
                WordBoardCell* cell = n ? n->getComponent<WordBoardCell>() : nullptr;
                if (!cell) {
                    eng::log::warning("[WordBoardList] The cell template has no WordBoardCell");
                    if (n) wordBoardCellPool->ReturnObjectToPool(n);
                    return;
                }
                PrepareCell(cell, int32_t(w), int32_t(k), letters[k], packColour);
                // In the list the coin mark applies to the word as a whole, so each of its letters
                // carries a coin.
                if (word.AwardCoins) cell->SetCoin(true);
                cells.emplace_back(cell);
            }
        }
    }
    if (container) {
        // Laid out and fitted now, not at the next layout phase: the first size of a new
        // container is not reported as a change, and coins fly from where the cells really are.
        eng::ui::forceLayout(*container);
        if (auto* fit = container->getComponent<ScaleToFit>()) fit->Fit();
    }
    setUpLevel_ = levelData;
    // Comes last because it looks the cells up again by word, so they must all be registered by
    // then.
    ShowFoundWords(level);
}

std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& wordData) {
    std::vector<WordBoardCell*> out;
    auto it = wordBoardCells.find(wordData.Word);
    // An unknown word gives an empty list, which the callers treat as nothing to show.
    if (it == wordBoardCells.end()) return out;
    for (const auto& ref : it->second)
        if (WordBoardCell* c = ref.get()) out.push_back(c);
    return out;
}

// ---------------- builders ----------------

namespace WordBoardBuilder {

// The keys are time and value: a letter scaled from 0 to 1 reaches 1.08 at 65% of the duration and
// then shrinks back to 1.
eng::Curve PopCurve() {
    // Rises past 1 at about two thirds of the way and settles: a soft pop, not a bounce.
    return eng::Curve::smooth({{0.0f, 0.0f}, {0.65f, 1.08f}, {1.0f, 1.0f}});
}

namespace {

// A square rounded tile drawn whole rather than 9-sliced: cells are square, so the corners keep
// their shape at any size, and a board scaled to fit shows no seams between slices.
eng::SpritePtr TileSprite() {
    // Made on first use and then shared by all tiles. If creation fails the pointer stays empty
    // and the next call tries again. The corner radius is int(192 * 0.18) = 34 pixels.
    static eng::SpritePtr sprite;
    if (!sprite) {
        constexpr int kSide = 192;
        eng::TexturePtr tex = Theme::MakeRoundedRectTexture(kSide, int(kSide * 0.18f), 1.2f);
        tex->name = "word_board_tile";
        sprite = eng::Sprite::create(tex, eng::Rect{0, 0, float(kSide), float(kSide)});
        if (sprite) sprite->name = "word_board_tile";
    }
    return sprite;
}

eng::ui::Image* addTile(eng::Node* n, eng::Color colour) {
    eng::ui::Image* img = UiBuild::AddImage(n, colour);
    img->setSprite(TileSprite());
    return img;
}

} // namespace

eng::Template CellTemplate() {
    return eng::Template("word_board_cell", [](eng::Node& root) {
        root.makeUIRect();
        UiBuild::Place(&root, {0, 0}, {kCellSize, kCellSize});
        // The tile itself takes the tap.
        addTile(&root, Theme::kPanel);
        auto* cell = root.addComponent<WordBoardCell>();

        eng::Node* background = eng::Node::createUI("background", &root);
        UiBuild::Stretch(background);
        // The tile covers the whole cell, so it must not catch taps meant for the root below it.
        addTile(background, Theme::kPrimary)->raycastTarget = false;

        eng::Node* coin = eng::Node::createUI("coin", &root);
        UiBuild::Place(coin, {0, 0}, {kCellSize * 0.5f, kCellSize * 0.5f});
        CoinControllerBuilder::AddCoinPicture(coin);
        coin->setActive(false);

        eng::Node* letter = eng::Node::createUI("letter", &root);
        UiBuild::Stretch(letter);
        auto* text = UiBuild::AddText(letter, "", int(kCellSize * 0.62f), Theme::kText);
        text->setFontStyle(eng::ui::FontStyle::Bold);
        text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);

        cell->letterText = text;
        cell->letterBackground = background->getComponent<eng::ui::Image>();
        cell->coinObject = coin;
        cell->normalTextColor = Theme::kText;
        cell->foundTextColor = Theme::kTextOnColour;
        // Has to follow the assignments above, because SetState works through these references and
        // colours. It leaves the template with its tile hidden and its letter transparent.
        cell->SetState(WordBoardCell::State::Blank);
    });
}

namespace {

// Stretches the board over its parent, which gives the grid the width and height it divides among
// its cells.
eng::Node* boardNode(eng::Node* parent, const std::string& name) {
    eng::Node* n = eng::Node::createUI(name, parent);
    UiBuild::Stretch(n);
    // A soft backdrop so the board reads as one area on the game screen.
    eng::Node* backdrop = eng::Node::createUI("backdrop", n);
    UiBuild::Stretch(backdrop);
    backdrop->setSizeDelta({Theme::kMargin, Theme::kMargin});
    UiBuild::AddPanel(backdrop, eng::Color{Theme::kBackgroundLight.r, Theme::kBackgroundLight.g,
                                           Theme::kBackgroundLight.b, 0.6f})
        ->raycastTarget = false;
    return n;
}

// Gives either kind of board the standard cell and the pop curve. A caller who wants another look
// replaces these fields before the first Setup.
void configure(WordBoard* b) {
    b->cellTemplate = CellTemplate();
    b->animationCurve = PopCurve();
}

} // namespace

WordBoardGrid* BuildGrid(eng::Node* parent) {
    eng::Node* n = boardNode(parent, "word_board_grid");
    auto* grid = n->addComponent<WordBoardGrid>();
    configure(grid);
    return grid;
}

WordBoardList* BuildList(eng::Node* parent) {
    eng::Node* n = boardNode(parent, "word_board_list");
    auto* list = n->addComponent<WordBoardList>();
    configure(list);
    return list;
}

} // namespace WordBoardBuilder
