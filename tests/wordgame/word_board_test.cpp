#include "wordgame/word_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/test/runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/ui_animation.h"
#include "framework/ui_build.h"
#include "wordgame/coin_controller.h"
#include "wordgame/game_controller.h"

namespace {

using State = WordBoardCell::State;

// 3 x 3 crossword:  C A T
//                   O . .
//                   W . .
// CAT carries a coin on its T, COW on its C (shared with CAT) and its W.
const char* kGridLevel = R"({"id":"g1","type":0,"letters":"CATOW","rowCount":3,"colCount":3,"words":[
  {"word":"COW","vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[0,2]},
  {"word":"CAT","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[2]}]})";

// Seven three-letter words; EMU and GNU carry coins.
const char* kListLevel = R"({"id":"l1","type":1,"letters":"ABCDEFGNOTUWX","words":[
  {"word":"GNU","awardCoins":true},{"word":"ANT"},{"word":"BEE"},{"word":"CAT"},
  {"word":"DOG"},{"word":"EMU","awardCoins":"true"},{"word":"FOX"}]})";

constexpr float kBoardSide = 600;

// One level with its pack and progress record, as the controller would hand it to a board.
struct Level {
    explicit Level(const char* json) : data(json), save(data) { pack.color = {0.3f, 0.6f, 0.9f, 1}; }
    ActiveLevel Active() { return ActiveLevel{&pack, nullptr, &data, &save}; }
    const WordData& Word(const std::string& w) const { return *data.GetLevelWordData(w); }

    PackInfo pack;
    LevelData data;
    LevelSaveData save;
};

class WordBoardTest : public ::testing::Test {
protected:
    // A canvas with a square board area, the game controller and optionally the coin counter.
    void Start(bool list, bool withCounter = true) {
        eng::ui::installWidgets(runner.engine());
        runner.scenes().add(0, "Board", [this, list, withCounter] {
            UiBuild::NewEventSystem();
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            eng::Node* area = eng::Node::createUI("area", canvas);
            UiBuild::Place(area, {0, 0}, {kBoardSide, kBoardSide});
            if (list)
                board = WordBoardBuilder::BuildList(area);
            else
                board = WordBoardBuilder::BuildGrid(area);
            game = eng::Node::create("game")->addComponent<GameController>();
            if (withCounter) CoinControllerBuilder::Build(canvas);
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
        board->Initialize();
        game->Coins = 100;
    }
    void Setup(Level& level) {
        board->Setup(level.Active());
        runner.runFrames(2); // layout, fitting
    }
    WordBoardGrid* Grid() { return static_cast<WordBoardGrid*>(board.get()); }
    WordBoardList* List() { return static_cast<WordBoardList*>(board.get()); }
    std::vector<WordBoardCell*> Cells(const WordData& w) { return board->GetWordGridCells(w); }
    static eng::Vector3 Pos(WordBoardCell* c) { return c->node().position(); }
    static eng::Node* LetterNode(WordBoardCell* c) { return &c->letterText->node(); }

    eng::test::Runner runner;
    eng::Ref<WordBoard> board;
    eng::Ref<GameController> game;
    Level grid{kGridLevel};
    Level list{kListLevel};
};

// ---------------- layout ----------------

TEST_F(WordBoardTest, GridSetupPutsOneCellOnEverySquareOfAWordAndCoinsWhereTheWordsSay) {
    Start(false);
    Setup(grid);
    WordBoardGrid* g = Grid();

    // Cell size: the least of 200 and (600 - 2 x 10) / 3.
    const float size = (kBoardSide - 20) / 3;
    EXPECT_NEAR(g->gridCellSize, size, 1e-3);
    ASSERT_EQ(g->cellPlacements.size(), 3u);
    EXPECT_EQ(g->cellPlacements[1][2]->name(), "cell_1_2");
    EXPECT_EQ(g->boardContainer->childCount(), 9u);

    const std::vector<std::pair<int, int>> wordSquares{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}};
    const std::string letters[3][3] = {{"C", "A", "T"}, {"O", "", ""}, {"W", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "square " << r << "," << c);
            WordBoardCell* cell = g->CellAt(r, c);
            const bool onWord = std::find(wordSquares.begin(), wordSquares.end(), std::make_pair(r, c)) != wordSquares.end();
            ASSERT_EQ(cell != nullptr, onWord);
            if (!cell) {
                EXPECT_EQ(g->cellPlacements[r][c]->childCount(), 0u);
                continue;
            }
            EXPECT_EQ(cell->node().parent(), g->cellPlacements[r][c].get());
            EXPECT_EQ(cell->Row, r);
            EXPECT_EQ(cell->Col, c);
            EXPECT_EQ(cell->letterText->text(), letters[r][c]);
            EXPECT_EQ(cell->CurrentState, State::Blank);
            EXPECT_EQ(cell->letterText->color().a, 0);
            EXPECT_FALSE(cell->letterBackground->node().activeSelf());
            EXPECT_EQ(cell->letterBackground->color(), grid.pack.color);
            EXPECT_NEAR(cell->node().localScale().x, size / WordBoardBuilder::kCellSize, 1e-4);
            // The layout puts square (r, c) at column c, row r from the board's upper left.
            const eng::Vector3 centre = board->node().position();
            EXPECT_NEAR(Pos(cell).x - centre.x, -kBoardSide / 2 + size / 2 + c * (size + 10), 0.05);
            EXPECT_NEAR(Pos(cell).y - centre.y, kBoardSide / 2 - size / 2 - r * (size + 10), 0.05);
            const bool coin = (r == 0 && c == 0) || (r == 0 && c == 2) || (r == 2 && c == 0);
            EXPECT_EQ(cell->HasCoin, coin);
            EXPECT_EQ(cell->coinObject->activeSelf(), coin);
        }
    // The crossing word shares the cell instead of getting its own.
    EXPECT_EQ(Cells(grid.Word("CAT"))[0], Cells(grid.Word("COW"))[0]);
}

TEST_F(WordBoardTest, AGridLevelCompletedBeforeShowsNoCoinsAndAReSetupStartsFromBlank) {
    Start(false);
    Setup(grid);
    board->ShowWord(grid.Word("CAT"));
    runner.runSeconds(1);

    grid.save.completed = true;
    Setup(grid);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (WordBoardCell* cell = Grid()->CellAt(r, c)) {
                EXPECT_FALSE(cell->HasCoin);
                EXPECT_FALSE(cell->coinObject->activeSelf());
                EXPECT_EQ(cell->CurrentState, State::Blank);
            }
    // Pooled copies were reused: still one placement per square and no extra cells.
    EXPECT_EQ(Grid()->boardContainer->childCount(), 9u);
}

TEST_F(WordBoardTest, ListSetupFillsColumnsInWordOrderAndScalesTheBoardToFit) {
    Start(true);
    Setup(list);
    WordBoardList* l = List();

    EXPECT_EQ(l->WordsPerColumn(7), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(l->WordsPerColumn(16), (std::vector<int32_t>{6, 5, 5}));  // capped at 3 columns
    EXPECT_EQ(l->WordsPerColumn(5), (std::vector<int32_t>{5}));
    eng::Node* container = l->boardContainer.get();
    ASSERT_EQ(container->childCount(), 2u);
    EXPECT_EQ(container->child(0)->childCount(), 4u);
    EXPECT_EQ(container->child(1)->childCount(), 3u);

    // Content: two columns of three letters and 2 x 5 between, 20 apart, four rows with 3 x 10
    // between; it is shrunk to fit the board.
    const float cell = WordBoardBuilder::kCellSize;
    const float columnWidth = 3 * cell + 10;
    const float scale = std::min(kBoardSide / (2 * columnWidth + 20), kBoardSide / (4 * cell + 30));
    ASSERT_LT(scale, 1);
    EXPECT_NEAR(container->localScale().x, scale, 1e-3);

    const auto& words = list.data.Words();
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[0].Word, "ANT");
    for (size_t w = 0; w < words.size(); ++w) {
        std::vector<WordBoardCell*> cells = Cells(words[w]);
        ASSERT_EQ(cells.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(words[w].Word + " letter " + std::to_string(k));
            EXPECT_EQ(cells[k]->Row, int(w));
            EXPECT_EQ(cells[k]->Col, int(k));
            EXPECT_EQ(cells[k]->letterText->text(), eng::text::codePoints(words[w].Word)[k]);
            EXPECT_EQ(cells[k]->HasCoin, words[w].AwardCoins);
            EXPECT_EQ(cells[k]->coinObject->activeSelf(), words[w].AwardCoins);
            // Words 0-3 in the left column, 4-6 in the right one, top down; letters left to right.
            const size_t column = w < 4 ? 0 : 1, row = w < 4 ? w : w - 4;
            const eng::Vector3 first = Pos(Cells(words[0])[0]);
            EXPECT_NEAR(Pos(cells[k]).x - first.x, (column * (columnWidth + 20) + k * (cell + 5)) * scale, 0.05);
            EXPECT_NEAR(Pos(cells[k]).y - first.y, -(row * (cell + 10)) * scale, 0.05);
        }
    }
}

// ---------------- showing words and hints ----------------

TEST_F(WordBoardTest, ShowWordFillsTheWordsCellsOneAfterAnotherAndCollectsItsCoins) {
    Start(false);
    game->coinsMultiplier = 2;
    Setup(grid);
    std::vector<WordBoardCell*> cat = Cells(grid.Word("CAT"));
    ASSERT_EQ(cat.size(), 3u);

    board->ShowWord(grid.Word("CAT"));
    // C and T carried coins: 2 coins x multiplier 2.
    EXPECT_EQ(game->Coins, 104);
    for (WordBoardCell* c : cat) {
        EXPECT_EQ(c->CurrentState, State::Found);
        EXPECT_FALSE(c->coinObject->activeSelf());
        // The pop starts from nothing.
        EXPECT_EQ(LetterNode(c)->localScale().x, 0);
    }
    // Each letter starts 0.01 s after the one before: a few frames in, the first is ahead.
    runner.runFrames(6);
    EXPECT_GT(LetterNode(cat[0])->localScale().x, LetterNode(cat[2])->localScale().x);
    runner.runSeconds(1);
    for (WordBoardCell* c : cat) {
        EXPECT_NEAR(LetterNode(c)->localScale().x, 1, 1e-4);
        EXPECT_NEAR(LetterNode(c)->localScale().y, 1, 1e-4);
        EXPECT_EQ(c->letterText->color(), c->foundTextColor);
        EXPECT_TRUE(c->letterBackground->node().activeSelf());
        // Fades leave no opacity group behind.
        EXPECT_EQ(LetterNode(c)->getComponent<eng::ui::CanvasGroup>(), nullptr);
    }
    // The counter was told the new balance.
    EXPECT_EQ(CoinController::Instance()->coinsText->text(), "104");

    // COW shares its C with CAT: that cell stays as it is; only O and W change, W's coin counts.
    WordBoardCell* shared = cat[0];
    board->ShowWord(grid.Word("COW"));
    EXPECT_EQ(game->Coins, 106);
    EXPECT_EQ(LetterNode(shared)->getComponents<UIAnimation>().size(), 0u);
    EXPECT_FALSE(LetterNode(Cells(grid.Word("COW"))[1])->getComponents<UIAnimation>().empty());
    // A found cell never goes back, not even to a hint.
    board->ShowLetterForHint(grid.Word("COW"), 0);
    EXPECT_EQ(shared->CurrentState, State::Found);
    EXPECT_EQ(shared->letterText->color(), shared->foundTextColor);
}

// Run with and without a coin counter: a hint pays its coin only when the counter exists.
class WordBoardHintTest : public WordBoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WordBoardHintTest, AHintRevealsOneCellAndItsCoinIsPaidOnlyOnce) {
    const bool withCounter = GetParam();
    Start(false, withCounter);
    Setup(grid);
    std::vector<WordBoardCell*> cow = Cells(grid.Word("COW"));

    board->ShowLetterForHint(grid.Word("COW"), 2);
    EXPECT_EQ(cow[2]->CurrentState, State::Hint);
    EXPECT_EQ(cow[0]->CurrentState, State::Blank);
    EXPECT_EQ(cow[1]->CurrentState, State::Blank);
    EXPECT_FALSE(cow[2]->coinObject->activeSelf());
    EXPECT_EQ(game->Coins, withCounter ? 101 : 100);
    runner.runSeconds(1);
    EXPECT_EQ(cow[2]->letterText->color(), cow[2]->normalTextColor);
    EXPECT_EQ(LetterNode(cow[2])->localScale().x, 1);
    EXPECT_FALSE(cow[2]->letterBackground->node().activeSelf());

    // Finding the word collects only the C's coin: the hinted W's is gone either way.
    board->ShowWord(grid.Word("COW"));
    EXPECT_EQ(game->Coins, withCounter ? 102 : 101);
}

INSTANTIATE_TEST_SUITE_P(WordBoardCounter, WordBoardHintTest, ::testing::Bool());

TEST_F(WordBoardTest, FindingAFullyHintedWordOnlyFadesInTheBackgroundAndRecoloursTheLetters) {
    Start(true);
    Setup(list);
    const WordData& emu = list.Word("EMU");
    for (int k = 0; k < 3; ++k) board->ShowLetterForHint(emu, k, true, false);
    runner.runSeconds(1);

    board->ShowWord(emu);
    EXPECT_EQ(game->Coins, 100);
    for (WordBoardCell* c : Cells(emu)) {
        EXPECT_EQ(UIAnimation::GetAnimation(LetterNode(c), UIAnimation::Type::ScaleX), nullptr);
        EXPECT_EQ(UIAnimation::GetAnimation(LetterNode(c), UIAnimation::Type::Alpha), nullptr);
        EXPECT_NE(UIAnimation::GetAnimation(LetterNode(c), UIAnimation::Type::Color), nullptr);
        EXPECT_NE(UIAnimation::GetAnimation(&c->letterBackground->node(), UIAnimation::Type::Alpha), nullptr);
        EXPECT_EQ(c->letterText->color(), c->normalTextColor);
    }
    runner.runSeconds(1);
    for (WordBoardCell* c : Cells(emu)) EXPECT_EQ(c->letterText->color(), c->foundTextColor);
}

TEST_F(WordBoardTest, SetupRestoresFoundWordsAndHintsWithoutAnimationOrCoins) {
    Start(false);
    grid.save.foundWords = {"CAT"};
    (*grid.save.HintFlags("COW"))[2] = true;
    Setup(grid);

    std::vector<WordBoardCell*> cat = Cells(grid.Word("CAT")), cow = Cells(grid.Word("COW"));
    for (WordBoardCell* c : cat) EXPECT_EQ(c->CurrentState, State::Found);
    EXPECT_EQ(cow[1]->CurrentState, State::Blank);
    EXPECT_EQ(cow[2]->CurrentState, State::Hint);
    EXPECT_EQ(game->Coins, 100);
    for (WordBoardCell* c : {cat[0], cat[1], cat[2], cow[1], cow[2]}) {
        EXPECT_TRUE(LetterNode(c)->getComponents<UIAnimation>().empty());
        EXPECT_TRUE(c->letterBackground->node().getComponents<UIAnimation>().empty());
    }
    EXPECT_EQ(cat[2]->letterText->color(), cat[2]->foundTextColor);
    EXPECT_EQ(cow[2]->letterText->color(), cow[2]->normalTextColor);
}

TEST_F(WordBoardTest, WordsOfALevelTheBoardWasNotSetUpForChangeNothing) {
    Start(false);
    board->ShowWord(grid.Word("CAT"));
    board->ShowLetterForHint(grid.Word("COW"), 1);
    board->ShakeWord(grid.Word("CAT"));
    runner.runFrames(3);
    EXPECT_EQ(game->Coins, 100);
    EXPECT_FALSE(eng::log::capturedContains("[WordBoard]"));
}

// ---------------- taps and shaking ----------------

// Run on the grid board and on the list board.
class WordBoardTapTest : public WordBoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WordBoardTapTest, TappingACellRaisesTheBoardEventOnceWithItsRowAndColumn) {
    const bool isList = GetParam();
    Start(isList);
    Level& level = isList ? list : grid;
    std::vector<std::pair<int, int>> taps;
    board->OnWordBoardCellClicked.add([&](int32_t r, int32_t c) { taps.emplace_back(r, c); });
    // Set up twice: the pooled cells must not report twice.
    Setup(level);
    Setup(level);

    WordBoardCell* target = isList ? Cells(list.Word("EMU"))[2] : Grid()->CellAt(2, 0);
    ASSERT_TRUE(eng::ui::tapNode(target->node()));
    runner.runFrames(2);
    // EMU is the fifth word of the list; the grid reports the square.
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{isList ? std::make_pair(4, 2) : std::make_pair(2, 0)}));
}

INSTANTIATE_TEST_SUITE_P(WordBoardForms, WordBoardTapTest, ::testing::Bool());

TEST_F(WordBoardTest, ShakingNudgesNeighbouringCellsApartAcrossTheWordAndSettlesBack) {
    Start(true);
    Setup(list);
    std::vector<WordBoardCell*> cells = Cells(list.Word("DOG"));
    const float restX = cells[0]->node().anchoredPosition().x;
    board->ShakeWord(list.Word("DOG"));
    float most = 0;
    for (int f = 0; f < 20; ++f) {
        runner.step();
        const float a = cells[0]->node().anchoredPosition().y, b = cells[1]->node().anchoredPosition().y,
                    c = cells[2]->node().anchoredPosition().y;
        EXPECT_LE(a * b, 0.0f) << "frame " << f;
        EXPECT_FLOAT_EQ(a, c) << "frame " << f;
        EXPECT_EQ(cells[0]->node().anchoredPosition().x, restX);
        most = std::max(most, std::abs(a));
    }
    EXPECT_NEAR(most, 10, 1e-3);
    for (WordBoardCell* c : cells) EXPECT_EQ(c->node().anchoredPosition().y, 0);
}

} // namespace
