/*
 * Plays the picture level on a small hand-built scene and checks its board, prices, hints and
 * completion. The fixture writes answer tables into a temporary resource folder, Start builds the
 * scene, and SetUpLevel lays out a board, usually followed by FinishSpawn so that the spawn
 * sequence and hint replay are over. Tests then tap tiles or call UseHint, and the host's
 * per-frame check turns a correct board into a completion count. Preferences carry the language
 * number and the bought hints between boards, while the answer, the tile list and the prices are
 * static members of the level.
 */
#include "wordgame/picture_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answers/answer_base.h"
#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/popup_controller.h"
#include "framework/ui_build.h"
#include "letterboard/letter_board.h"
#include "shell/game_state.h"
#include "wordgame/coin_controller.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the word-game controller: runs the answer check every frame, as it does.
class PictureTestHost : public eng::Component, public PictureAnswerLevel {
    ENG_COMPONENT(PictureTestHost, "Test.PictureTestHost")
public:
    int coins = 1000;
    // A count rather than a flag, so a second completion of the same board shows up as 2.
    int completions = 0;

    eng::Component& PictureLevelHost() override { return *this; }
    // Returned by reference, so a hint's payment lands directly in `coins`, where the tests read
    // it.
    int& PictureLevelCoins() override { return coins; }
    void PictureLevelCompleted() override { ++completions; }
    void onUpdate() override {
        // The check runs in the update, not inside a tap or a hint, so at least one frame must
        // pass before `completions` can change.
        if (levelStart == 1) CheckForRightAnswer();
    }
};

// Rows of the English table the tests play (level = row + 1 in world 1).
enum Row { kTiger, k15, k16, k17, kSeaLion, kCapitals, k11, k31, kOne, kComma, kSlash, kRowsUsed };
// The order must match Row, because the enumerator is both the index here and the table row. A new
// answer needs an enumerator before kRowsUsed and its string at the same position. The numbered
// names give the answer's length: k11 is the 11 letters of "hippopotamu".
const char* const kEnglish[kRowsUsed] = {
    "tiger", "abcdefghijklmno", "abcdefghijklmnop", "abcdefghijklmnopq", "sea lion", "LiOn", "hippopotamu",
    "abcdefghijklmnopqrstuvwxyzabcde", "a", "owl, barn", "cat/dog",
};

class PictureLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing a folder and
        // deleting each other's files.
        root = fs::temp_directory_path() / ("picture_level_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "answers");
        fs::create_directories(root / "pic");
        nlohmann::json english = nlohmann::json::array(), portuguese = nlohmann::json::array();
        for (int r = 0; r < AnswerBase::kRowCount; ++r) {
            // Rows after the listed ones all hold "cat". World 2 tests rely on this: level 3 there
            // is row 40 + 3 - 1 = 42, which is past the 11 listed rows.
            english.push_back(r < kRowsUsed ? kEnglish[r] : "cat");
            portuguese.push_back(r == 0 ? "tigre" : "gato");
        }
        std::ofstream(root / "answers/english.json") << english.dump();
        std::ofstream(root / "answers/portuguese.json") << portuguese.dump();
        // The tiger is the one picture in this folder, so levels with another picture exercise the
        // missing-file path.
        fs::copy_file(fs::path(MENAGERIE_SOURCE_DIR) / "assets/resources/pic/tiger.png", root / "pic/tiger.png");
        eng::Resources::setRoot(root.string());
    }

    void TearDown() override {
        // The scene goes first, while the resource folder it was built on still exists.
        runner.reset();
        eng::Resources::setRoot("");
        fs::remove_all(root);
    }

    // Builds a new scene and reassigns the raw pointers `host`, `popup` and `coinText`. After
    // `runner.reset()` they belong to the old scene, so a test has to call Start again before
    // using them. The screen size matters because the level picks its grid sizes from it.
    void Start(int width = 1080, int height = 1920) {
        eng::test::RunnerConfig cfg;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        runner = std::make_unique<eng::test::Runner>(cfg);
        runner->scenes().add(0, "Game", [this] {
            UiBuild::NewEventSystem();
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            eng::Node* picture = eng::Node::createUI("TaskImage", canvas);
            UiBuild::Place(picture, {0, 600}, {400, 400});
            auto* image = picture->addComponent<eng::ui::Image>();
            eng::Node* fields = eng::Node::createUI("LettersFields", canvas);
            UiBuild::Place(fields, {0, 100}, {1000, 200});
            auto* slotGrid = fields->addComponent<eng::ui::GridLayoutGroup>();
            // The 33 here and the 44 of the tile grid are values that no screen class in the size
            // test assigns to a tiger board, so finding them unchanged shows that nothing was
            // resized.
            slotGrid->cellSize = {33, 33};
            eng::Node* board = eng::Node::createUI("LettersBoard", canvas);
            UiBuild::Place(board, {0, -500}, {1060, 400});
            auto* tileGrid = board->addComponent<eng::ui::GridLayoutGroup>();
            // With a fixed row count, `constraintCount` means rows, which is how the tests read
            // it: 2 or 3.
            tileGrid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedRowCount;
            tileGrid->cellSize = {44, 44};
            eng::Node::create(AnswerBase::kNodeName)->addComponent<AnswerBase>();

            coinText = UiBuild::Label(canvas, "Coins", "", {0, 900}, {300, 80}, 40, eng::Color::white());
            eng::Node::create("CoinCounter")->addComponent<CoinController>()->coinsText = coinText;

            eng::Node* popups = eng::Node::createUI("Popups", canvas);
            auto* controller = popups->addComponent<PopupController>();
            eng::Node* notEnough = eng::Node::createUI("NotEnough", popups);
            notEnough->setActive(false);
            popup = notEnough->addComponent<Popup>();
            // The name is the key for the popup shown when a hint costs more than the balance; the
            // tests watch its `isShowing`.
            controller->popupInfos.push_back({"not_enough_coins", popup});

            host = eng::Node::create("Host")->addComponent<PictureTestHost>();
            // The level's references are filled in by hand here, before the first frame and before
            // SetUpLevel uses them.
            host->taskImage = image;
            host->lettersBoard = board;
            host->lettersFields = fields;
            host->tileGrid = tileGrid;
            host->slotGrid = slotGrid;
            host->revealText = UiBuild::Label(canvas, "Reveal", "", {-300, -900}, {200, 80}, 40, eng::Color::white());
            host->bombText = UiBuild::Label(canvas, "Bomb", "", {0, -900}, {200, 80}, 40, eng::Color::white());
            host->solveText = UiBuild::Label(canvas, "Solve", "", {300, -900}, {200, 80}, 40, eng::Color::white());
            host->revealText_ipad = UiBuild::Label(canvas, "Reveal2", "", {-300, -800}, {200, 80}, 40, eng::Color::white());
            host->bombText_ipad = UiBuild::Label(canvas, "Bomb2", "", {0, -800}, {200, 80}, 40, eng::Color::white());
            host->solveText_ipad = UiBuild::Label(canvas, "Solve2", "", {300, -800}, {200, 80}, 40, eng::Color::white());
        });
        ASSERT_TRUE(runner->start());
        runner->runFrames(1);
    }

    // What the level start does: world and level, then the picture and the board.
    void SetUpLevel(int level, int world = 1) {
        // Level and world count from 1, while `worldIndex` is the number of levels before the
        // world. World 2, level 3 gives 40, and 40 + 3 - 1 is row 42. The hint counters use the
        // same pair, as in "reveal3_40".
        GameState::chosenWorld = world;
        GameState::chosenLevel = level;
        host->worldIndex = (world - 1) * 40;
        host->AddImage();
        host->FullSetup();
    }
    void SetUpRow(Row row) { SetUpLevel(int(row) + 1); }

    // Tiles appear one per frame, then 0.2 s (12 frames) pass before the hints are replayed.
    void FinishSpawn() { runner->runFrames(int(host->letterListUI.size()) + 14); }

    // Removes tiles and slots, then lowers the completion flag so that the next board can
    // complete. Hint counters in the preferences are left alone, which is what lets a later board
    // replay them.
    void ClearBoard() {
        host->ClearChildrenLetters();
        host->ClearChildrenLetterFields();
        host->CompleteWasShown = false;
    }

    // The first tappable tile showing `letter`.
    Letter* TileWith(const std::string& letter) {
        // Compares with the text shown on the tile, so callers pass capitals. Used and removed
        // tiles are not tappable and are skipped, so asking twice for the same letter finds a
        // second tile, or null if there is none.
        for (auto& ref : host->letterListUI)
            if (ref.live() && ref->tappable() && ref->text() == letter) return ref.get();
        return nullptr;
    }

    void Tap(const eng::Node& n) {
        // A gtest ASSERT returns from the function it stands in, which must therefore return void.
        ASSERT_TRUE(eng::ui::tapNode(n)) << n.name();
        // These frames also run the host's check, so after the last correct tap `completions` is
        // already raised.
        runner->runFrames(3);
    }
    void TapTiles(const std::string& letters) {
        // Splits by code point rather than byte, so a letter such as "İ", two bytes in UTF-8, is
        // looked up as one tile.
        for (const std::string& c : eng::text::codePoints(letters)) {
            Letter* tile = TileWith(c);
            ASSERT_NE(tile, nullptr) << c;
            Tap(tile->node());
        }
    }

    // Slot texts with "_" for an empty slot.
    std::string Slots() const {
        std::string out;
        // The list has slots for letters only, so gaps leave no mark: "sea lion" gives seven
        // characters, not eight.
        for (auto& ref : host->letterFieldsListUI) {
            // A destroyed slot ends the walk with a marker, so the comparison fails with a
            // readable text instead of touching a dead object.
            if (!ref.live()) return out + "<dead>";
            out += ref->isEmpty ? std::string("_") : ref->text->text();
        }
        return out;
    }
    int LockedSlots() const {
        int n = 0;
        // Slots filled by a reveal are locked, while letters placed by tapping are not, so this
        // tells replayed reveals from taps. The bool adds 0 or 1.
        for (auto& ref : host->letterFieldsListUI) n += ref.live() && ref->isLocked;
        return n;
    }
    int UntappableTiles() const {
        int n = 0;
        // Counts tiles used in slots as well as tiles removed by the bomb. To prove that a bomb
        // worked, a test has to expect more than the number of letters already placed.
        for (auto& ref : host->letterListUI) n += ref.live() && !ref->tappable();
        return n;
    }

    fs::path root;
    std::unique_ptr<eng::test::Runner> runner;
    PictureTestHost* host = nullptr;
    Popup* popup = nullptr;
    eng::ui::Text* coinText = nullptr;
};

std::string Utf8(const PictureAnswerLevel::CharList& chars) { return eng::text::toUtf8(std::u32string(chars.begin(), chars.end())); }

TEST_F(PictureLevelTest, TilesSlotsAndFillersFollowTheAnswerLength) {
    struct Case {
        Row row;
        size_t tiles, fillers, cells, slots;
        int tileRows;
        bool smallFonts, centred;
    };
    // Up to 15 letters get 16 tiles, 16 and 17 letters get 30, and 31 letters get one tile each
    // with no filler. Each time tiles = letters + fillers, as in 5 + 11 for "tiger". "sea lion"
    // has 8 cells but 7 slots, because the space takes a grid cell without a slot. Small fonts
    // start at 17 letters, although the third tile row starts at 16.
    const Case cases[] = {
        {kTiger, 16, 11, 5, 5, 2, false, false},  {k15, 16, 1, 15, 15, 2, false, true},
        {k16, 30, 14, 16, 16, 3, false, true},    {k17, 30, 13, 17, 17, 3, true, true},
        {kSeaLion, 16, 9, 8, 7, 2, false, false}, {k31, 31, 0, 31, 31, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kEnglish[c.row]);
        Start();
        SetUpRow(c.row);
        const std::string answer = kEnglish[c.row];
        std::string noSpaces = answer;
        noSpaces.erase(std::remove(noSpaces.begin(), noSpaces.end(), ' '), noSpaces.end());

        EXPECT_EQ(host->word, answer);
        EXPECT_EQ(PictureAnswerLevel::rightAnswerNoSpaces, noSpaces);
        EXPECT_EQ(Utf8(PictureAnswerLevel::rightAnswerList), answer);
        EXPECT_EQ(host->letterListUI.size(), c.tiles);
        EXPECT_EQ(host->lettersBoard->childCount(), c.tiles);
        EXPECT_EQ(host->lettersFields->childCount(), c.cells);
        EXPECT_EQ(host->letterFieldsListUI.size(), c.slots);
        EXPECT_EQ(host->tileGrid->constraintCount, c.tileRows);
        EXPECT_EQ(host->isThirdRowRequired, c.smallFonts);
        EXPECT_EQ(host->slotGrid->childAlignment,
                  c.centred ? eng::ui::Alignment::MiddleCenter : eng::ui::Alignment::UpperLeft);
        EXPECT_EQ(host->levelStart, 1);

        // The unshuffled list is the answer's letters, then fillers drawn without repeats.
        const PictureAnswerLevel::CharList unshuffled = host->CreateListOfLetters(host->alphabet_to_shuffle);
        ASSERT_EQ(unshuffled.size(), c.tiles);
        // Only the front part is compared with the answer; what follows it are the fillers,
        // checked below.
        EXPECT_EQ(Utf8({unshuffled.begin(), unshuffled.begin() + long(noSpaces.size())}), noSpaces);
        std::set<char32_t> fillers(unshuffled.begin() + long(noSpaces.size()), unshuffled.end());
        // The set drops repeats, so its size equals the filler count only if each filler is
        // different.
        EXPECT_EQ(fillers.size(), c.fillers);
        for (char32_t f : fillers) EXPECT_TRUE(f >= U'a' && f <= U'z');

        // The tiles hold the shuffled list in upper case.
        PictureAnswerLevel::CharList shuffled = PictureAnswerLevel::fullList, expected = unshuffled;
        ASSERT_EQ(shuffled.size(), c.tiles);
        for (size_t i = 0; i < c.tiles; ++i) EXPECT_EQ(host->letterListUI[i]->text(), LetterBoard::UpperText(shuffled[i]));
        // Answer letters are all among the tiles.
        std::multiset<char32_t> have(shuffled.begin(), shuffled.end());
        for (char32_t ch : eng::text::toUtf32(noSpaces)) {
            auto it = have.find(ch);
            ASSERT_NE(it, have.end());
            // Erasing the iterator removes one tile, so a repeated letter needs as many tiles as
            // it has occurrences. The 31-letter answer has a to e twice; erasing by value would
            // take both copies at once.
            have.erase(it);
        }
        runner.reset();
    }
}

// The screen class comes from height divided by width: 2048/1536 is 1.33, 1920/1080 is 1.78 and
// 2340/1080 is 2.17. Within a class the slot size also shrinks with the answer length, from 140
// for "tiger" to 67 for 17 letters at 1.78. A one-letter answer keeps its configured slot cell of
// 33, though the grid height and tile cells still change.
TEST_F(PictureLevelTest, GridSizesFollowTheScreenClass) {
    struct Case {
        int width, height;
        Row row;
        float slotCell, slotHeight, tileCell;
    };
    // Configured sizes: slot cell 33, tile cell 44, slot grid height 200.
    const Case cases[] = {
        {1536, 2048, kTiger, 150, 200, 150}, {1536, 2048, k11, 120, 200, 150}, {1536, 2048, k16, 90, 250, 120},
        {1080, 1920, kTiger, 140, 200, 115}, {1080, 1920, kSeaLion, 120, 200, 115}, {1080, 1920, k15, 71, 200, 115},
        {1080, 1920, k17, 67, 220, 100},     {1080, 2340, kTiger, 130, 170, 105}, {1080, 2340, k11, 82, 170, 105},
        {1080, 2340, k16, 69, 250, 80},      {1080, 2340, kOne, 33, 170, 105},
        // r = 2.025 belongs to no class: nothing is resized.
        {1000, 2025, kTiger, 33, 200, 44},   {1000, 2025, k16, 33, 200, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + kEnglish[c.row]);
        Start(c.width, c.height);
        SetUpRow(c.row);
        EXPECT_FLOAT_EQ(host->slotGrid->cellSize.x, c.slotCell);
        EXPECT_FLOAT_EQ(host->slotGrid->cellSize.y, c.slotCell);
        EXPECT_FLOAT_EQ(host->lettersFields->sizeDelta().y, c.slotHeight);
        // Just the height of the slot area may change; the width stays as Start placed it.
        EXPECT_FLOAT_EQ(host->lettersFields->sizeDelta().x, 1000);
        EXPECT_FLOAT_EQ(host->tileGrid->cellSize.x, c.tileCell);
        EXPECT_FLOAT_EQ(host->tileGrid->cellSize.y, c.tileCell);
        // The row count depends on the answer alone. At 1000x2025 the 16-letter answer still gets
        // 3 rows, although its cells stay at 44.
        EXPECT_EQ(host->tileGrid->constraintCount, std::string(kEnglish[c.row]).size() >= 16 ? 3 : 2);
        runner.reset();
    }
}

TEST_F(PictureLevelTest, LanguageNumberChoosesTableAndAlphabet) {
    Start();
    // First run, number out of range: the first-run answer and the English alphabet stay.
    eng::Prefs::setInt("numberLanguae", 30);
    SetUpRow(kTiger);
    // No row of either test table holds this text, so the lookup was skipped rather than sent to
    // some default table.
    EXPECT_EQ(host->word, "Don't change");
    EXPECT_EQ(Utf8(host->alphabet_to_shuffle), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_TRUE(eng::log::capturedContains("out of range"));

    const std::string portugueseAlphabet = "abcdefghijklmnopqrstuvwxyzáâãàçéêíóôõú";
    // Two language numbers share the Portuguese table and alphabet.
    for (int language : {12, 14}) {
        ClearBoard();
        eng::Prefs::setInt("numberLanguae", language);
        SetUpRow(kTiger);
        EXPECT_EQ(host->word, "tigre") << language;
        EXPECT_EQ(Utf8(host->alphabet_to_shuffle), portugueseAlphabet) << language;
    }
    // A bad number later keeps the previous language's answer and alphabet.
    ClearBoard();
    eng::Prefs::setInt("numberLanguae", -1);
    // Row 1 is "gato" in the Portuguese table and a 15-letter string in the English one, so a
    // remaining "tigre" shows that no table was read.
    SetUpLevel(2);
    EXPECT_EQ(host->word, "tigre");
    EXPECT_EQ(Utf8(host->alphabet_to_shuffle), portugueseAlphabet);
}

// Needs no fixture, since AlphabetForLanguage is static and works without a scene or resource
// files.
TEST(PictureLevelAlphabet, KoreanIsGeneratedVowelByVowel) {
    const PictureAnswerLevel::CharList korean = PictureAnswerLevel::AlphabetForLanguage(7);
    // 21 vowels with 20 entries each: the vowel itself, then its syllables with 19 initial
    // consonants. Index 20 therefore starts the second vowel, and the last group starts at 420 -
    // 20 = 400.
    ASSERT_EQ(korean.size(), 420u);
    EXPECT_EQ(Utf8({korean.begin(), korean.begin() + 20}), "ㅏ가나다라마바사아자차카타파하까따빠싸짜");
    EXPECT_EQ(Utf8({korean.begin() + 20, korean.begin() + 24}), "ㅑ갸냐댜");
    EXPECT_EQ(Utf8({korean.end() - 20, korean.end() - 17}), "ㅢ긔늬");
    EXPECT_EQ(Utf8({korean.end() - 1, korean.end()}), "쯰");
    EXPECT_EQ(PictureAnswerLevel::AlphabetForLanguage(12), PictureAnswerLevel::AlphabetForLanguage(14));
    EXPECT_EQ(PictureAnswerLevel::AlphabetForLanguage(1).size(), 90u);  // Vietnamese keeps its duplicate
    EXPECT_TRUE(PictureAnswerLevel::AlphabetForLanguage(30).empty());
}

TEST_F(PictureLevelTest, PictureOfTheLevelPositionOrEmptyWhenMissing) {
    Start();
    SetUpRow(kTiger);
    ASSERT_NE(host->taskImage->sprite(), nullptr);
    ClearBoard();
    SetUpLevel(3, 2);  // position 42, "bat": not shipped in this resource folder
    // The tiger sprite of the previous level must not stay on screen when the new picture can't be
    // loaded.
    EXPECT_EQ(host->taskImage->sprite(), nullptr);
    EXPECT_TRUE(eng::log::capturedContains("pic/bat"));
    // A missing picture does not stop the rest of the setup: the answer and its 16 tiles are still
    // there.
    EXPECT_EQ(host->word, "cat");
    EXPECT_EQ(host->letterListUI.size(), 16u);
}

TEST_F(PictureLevelTest, SpawnShowsOneTilePerStepThenReplaysHints) {
    Start();
    SetUpRow(kTiger);
    auto visible = [&] {
        int n = 0;
        // All tiles exist from the start and the spawn only makes them visible, so a tile counts
        // once both its image and its text are enabled.
        for (auto& t : host->letterListUI) n += t->image()->enabled() && t->textField->enabled();
        return n;
    };
    EXPECT_EQ(visible(), 1);  // the first tile at once
    for (int i = 2; i <= 16; ++i) {
        runner->runFrames(1);
        EXPECT_EQ(visible(), i);
    }
    // 0.01 s after the last tile, then 0.2 s.
    runner->runFrames(12);
    EXPECT_FALSE(eng::log::capturedContains("-----START REMEBER HINTS-----"));
    // The replay starts 13 frames after the last tile. For 16 tiles that is 15 + 13 = 28 frames
    // after setup, within the 16 + 14 = 30 that FinishSpawn runs.
    runner->runFrames(1);
    EXPECT_TRUE(eng::log::capturedContains("-----START REMEBER HINTS-----"));
}

TEST_F(PictureLevelTest, ClearingDuringTheSpawnStopsIt) {
    Start();
    // One bought reveal gives a replay something visible to do, so a sequence that outlived its
    // board would be noticed.
    eng::Prefs::setInt("reveal1_0", 1);
    SetUpRow(kTiger);
    runner->runFrames(3);
    ClearBoard();
    EXPECT_EQ(host->lettersBoard->childCount(), 0u);
    EXPECT_EQ(host->lettersFields->childCount(), 0u);
    EXPECT_TRUE(eng::log::capturedContains("after delete all letters"));
    // Longer than the 28 frames a whole 16-tile spawn and its wait take, so a surviving sequence
    // would have reached the replay by now.
    runner->runFrames(40);
    EXPECT_FALSE(eng::log::capturedContains("-----START REMEBER HINTS-----"));
    EXPECT_EQ(host->completions, 0);

    // A new board is spawned by its own sequence alone and gets the replay once.
    SetUpRow(kTiger);
    FinishSpawn();
    // One stored reveal replayed once gives one letter. A second replay would show "TI___" and two
    // locked slots.
    EXPECT_EQ(Slots(), "T____");
    EXPECT_EQ(LockedSlots(), 1);
}

TEST_F(PictureLevelTest, SpellingTheAnswerCompletesOnce) {
    Start();
    SetUpRow(kTiger);
    FinishSpawn();
    // Set after the spawn, so the replay has already passed and places no letters. The values are
    // there to be cleared by the completion.
    eng::Prefs::setInt("reveal1_0", 3);
    eng::Prefs::setInt("bomb1_0", 2);

    TapTiles("TIGRE");
    EXPECT_EQ(Slots(), "TIGRE");
    runner->runFrames(5);
    EXPECT_EQ(host->completions, 0);  // a full wrong answer does nothing

    // Give back R and E by tapping their slots, then place them the right way round.
    Tap(host->letterFieldsListUI[3]->node());
    Tap(host->letterFieldsListUI[4]->node());
    EXPECT_EQ(Slots(), "TIG__");
    TapTiles("ER");
    EXPECT_EQ(host->completions, 1);
    EXPECT_TRUE(host->CompleteWasShown);
    // The default of -1 separates a counter stored as 0 from a key that does not exist.
    EXPECT_EQ(eng::Prefs::getInt("reveal1_0", -1), 0);
    EXPECT_EQ(eng::Prefs::getInt("bomb1_0", -1), 0);
    // The right answer is still on the board and is checked each frame, yet it must not complete
    // again.
    runner->runFrames(30);
    EXPECT_EQ(host->completions, 1);

    // After the board is cleared the check sees no slots and completes nothing.
    ClearBoard();
    // ClearBoard has lowered the completion flag, so it can't be the flag that holds the count at
    // 1 here.
    runner->runFrames(5);
    EXPECT_EQ(host->completions, 1);
}

TEST_F(PictureLevelTest, GapsAreNotComparedAndCaseIsIgnored) {
    for (Row row : {kSeaLion, kCapitals}) {
        SCOPED_TRACE(kEnglish[row]);
        Start();
        SetUpRow(row);
        FinishSpawn();
        // The spaceless answer in capitals is what the tiles show: "sea lion" becomes "SEALION",
        // and the mixed-case "LiOn" becomes "LION".
        TapTiles(eng::text::toUpper(PictureAnswerLevel::rightAnswerNoSpaces));
        EXPECT_EQ(host->completions, 1);
        runner.reset();
    }
}

TEST_F(PictureLevelTest, CommasAndSlashesAreGapsForTheTilesTheCheckAndTheHints) {
    for (Row row : {kComma, kSlash}) {
        for (bool byHint : {false, true}) {
            SCOPED_TRACE(std::string(kEnglish[row]) + (byHint ? " solved by the hint" : " spelled"));
            Start();
            SetUpRow(row);
            FinishSpawn();
            for (auto& ref : host->letterListUI) EXPECT_TRUE(ref->text() != "," && ref->text() != "/");
            // The std::string makes this a comparison of text; two `const char*` would be compared
            // by address.
            const std::string letters = kEnglish[row] == std::string("cat/dog") ? "CATDOG" : "OWLBARN";
            // In "owl, barn" both the comma and the space are gaps, leaving 7 slots out of 9
            // characters.
            EXPECT_EQ(host->letterFieldsListUI.size(), letters.size());
            if (byHint) {
                host->UseHint(2);
                runner->runFrames(2);
            } else {
                TapTiles(letters);
            }
            EXPECT_EQ(Slots(), letters);
            EXPECT_EQ(host->completions, 1);
            runner.reset();
        }
    }
}

// Tiles show the letter as the player's language writes it; which tiles solve is unchanged.
TEST_F(PictureLevelTest, TurkishTilesShowDottedAndDotlessCapitals) {
    nlohmann::json turkish = nlohmann::json::array();
    for (int r = 0; r < AnswerBase::kRowCount; ++r) turkish.push_back(r == 0 ? "kedi" : "kuşlı");
    // The fixture writes just the English and Portuguese tables, so the Turkish one has to be in
    // place before a level reads it.
    std::ofstream(root / "answers/turkish.json") << turkish.dump();
    const int language = AnswerBase::LanguageForCode("tr");
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        Start();
        eng::Prefs::setInt("numberLanguae", language);
        SetUpLevel(level);
        FinishSpawn();
        // Turkish pairs i with İ and ı with I. TapTiles looks for the exact shown text, so a plain
        // "I" on the "kedi" board would leave it without the tile it asks for.
        const std::string shown = level == 1 ? "KEDİ" : "KUŞLI";
        TapTiles(shown);
        EXPECT_EQ(Slots(), shown);
        EXPECT_EQ(host->completions, 1);
        runner.reset();
    }
}

// Every row of every shipped table is laid out and solved through the board's own operations:
// even rows by the solve hint, odd rows by tapping, for each answer character in turn, a tile
// that matches it.
TEST_F(PictureLevelTest, EveryShippedAnswerCanBeSolved) {
    // Replaces the fixture's temporary folder with the real assets before the scene is built.
    eng::Resources::setRoot((fs::path(MENAGERIE_SOURCE_DIR) / "assets/resources").string());
    Start();
    std::set<int> tablesDone;
    std::vector<std::string> failures;
    int played = 0;
    for (int language = 0; language < AnswerBase::kLanguageCount; ++language) {
        // Languages can share a table; `insert` reports false for a table already played, so each
        // one is played once.
        if (!tablesDone.insert(AnswerBase::TableForLanguage(language)).second) continue;
        eng::Prefs::setInt("numberLanguae", language);
        for (int row = 0; row < AnswerBase::kRowCount; ++row) {
            // Row 42 becomes level 3 of world 2. Rows follow each other without ClearBoard or
            // FinishSpawn, so the setup itself has to replace the old board and allow a new
            // completion, and tiles must take clicks before the spawn has shown them.
            SetUpLevel(row % 40 + 1, row / 40 + 1);
            const int before = host->completions;
            if (row % 2 == 0) {
                // Refilled for each hinted row, so the balance can't run out in the course of the
                // tables.
                host->coins = 100000;
                host->UseHint(2);
            } else {
                for (PictureAnswerLevel::Char c : LetterBoard::WithoutSpacers(PictureAnswerLevel::rightAnswerList)) {
                    Letter* tile = nullptr;
                    // Matches on `matchText` rather than the shown text, since the shown capital
                    // depends on the language.
                    for (auto& ref : host->letterListUI)
                        if (ref.live() && ref->tappable() && LetterBoard::Matches(ref->matchText(), c)) {
                            tile = ref.get();
                            break;
                        }
                    // With no matching tile the slot stays empty, so the row ends up in the
                    // failure list and the loop goes on.
                    if (tile) tile->OnClick();
                }
            }
            runner->runFrames(1);
            ++played;
            // The count runs on across rows, so each row has to add exactly one; zero and two are
            // both failures.
            if (host->completions != before + 1)
                failures.push_back(std::string(AnswerBase::TableName(AnswerBase::TableForLanguage(language))) + " row " +
                                   std::to_string(row) + " \"" + host->word + "\"");
        }
    }
    // Guards against an empty pass: a skipped table would otherwise leave the failure list empty
    // too.
    EXPECT_EQ(played, AnswerBase::kTableCount * AnswerBase::kRowCount);
    EXPECT_TRUE(failures.empty()) << failures.size() << " unsolvable, first: " << (failures.empty() ? "" : failures[0]);
}

TEST_F(PictureLevelTest, PricesFollowTheAnswerLength) {
    Start();
    SetUpRow(kTiger);
    EXPECT_EQ(host->revealText->text(), "170");
    EXPECT_EQ(host->bombText->text(), "310");
    EXPECT_EQ(host->solveText->text(), "350");
    EXPECT_EQ(host->revealText_ipad->text(), "170");
    EXPECT_EQ(host->bombText_ipad->text(), "310");
    EXPECT_EQ(host->solveText_ipad->text(), "350");

    // Spaces affect the prices. "sea lion" and "elephant" both have 8 characters, but their
    // reveals cost 120 and 110. The solve price goes from 350 to 380 at 11 characters with spaces
    // counted: "polar bears" has 10 letters and costs 380, "chimpanzee" has 10 and costs 350.
    struct Case {
        const char* word;
        int reveal, bomb, solve;
    };
    const Case cases[] = {
        {"sea lion", 120, 220, 350},   {"hippopotamu", 80, 150, 380}, {"cat", 270, 510, 350},
        {"bear", 210, 380, 350},       {"monkey", 140, 260, 350},     {"elephant", 110, 190, 350},
        {"armadillo", 90, 170, 350},   {"chimpanzee", 90, 160, 350},  {"polar bears", 90, 170, 380},
        {"abcdefghijkl", 80, 140, 380}, {"abcdefghijklm", 70, 130, 380}, {"abcdefghijklmn", 70, 120, 380},
        {"abcdefghijklmno", 60, 110, 380}, {"abcdefghijklmnopqrst", 50, 90, 380},
        {"abcdefghijklmnopqrstuvwxyzabcd", 30, 60, 380},
    };
    for (const Case& c : cases) {
        // The prices are recomputed from `word` alone, so no new board is needed for each case.
        host->word = c.word;
        host->WriteCosts();
        // The parentheses around the array keep the commas in its braces from being read as
        // separate macro arguments.
        EXPECT_EQ(PictureAnswerLevel::hintsCost, (std::array<int, 6>{c.reveal, c.bomb, c.solve, 0, 0, 0})) << c.word;
        EXPECT_EQ(host->revealText->text(), std::to_string(c.reveal)) << c.word;
        EXPECT_EQ(host->bombText_ipad->text(), std::to_string(c.bomb)) << c.word;
    }
}

TEST_F(PictureLevelTest, HintsArePaidFromTheBalance) {
    Start();
    SetUpRow(kTiger);
    FinishSpawn();

    // Exactly the reveal price: paid, the balance reaches 0 and the counter shows it.
    host->coins = 170;
    host->UseHint(0);
    EXPECT_EQ(host->coins, 0);
    EXPECT_EQ(coinText->text(), "0");
    EXPECT_EQ(Slots(), "T____");
    EXPECT_EQ(eng::Prefs::getInt("revealUsed"), 1);
    EXPECT_EQ(eng::Prefs::getInt("reveal1_0"), 1);
    EXPECT_TRUE(eng::log::capturedContains("try to use one letter"));

    // Not enough for any hint: the popup, nothing paid, nothing changed.
    host->coins = 100;
    for (int hint : {0, 1, 2}) {
        // Lowered before each hint, so that every one of the three has to raise the popup itself.
        popup->isShowing = false;
        host->UseHint(hint);
        EXPECT_TRUE(popup->isShowing) << hint;
    }
    EXPECT_EQ(host->coins, 100);
    EXPECT_EQ(Slots(), "T____");
    // The one tile used by the earlier reveal; the refused bomb has removed nothing.
    EXPECT_EQ(UntappableTiles(), 1);
    EXPECT_EQ(eng::Prefs::getInt("revealUsed"), 1);
    EXPECT_EQ(eng::Prefs::getInt("bombUsed"), 0);
    EXPECT_EQ(eng::Prefs::getInt("solveUsed"), 0);

    // A free reveal counts like a paid one; unknown hints do nothing.
    host->UseHint(4);
    host->UseHint(3);
    host->UseHint(-1);
    EXPECT_EQ(host->coins, 100);
    EXPECT_EQ(Slots(), "TI___");
    EXPECT_EQ(eng::Prefs::getInt("revealUsed"), 2);
    EXPECT_EQ(eng::Prefs::getInt("reveal1_0"), 2);

    host->coins = 1000;
    host->UseHint(1);
    // 1000 - 310 for the bomb. The solve below takes 350 more and leaves 340.
    EXPECT_EQ(host->coins, 690);
    EXPECT_EQ(eng::Prefs::getInt("bombUsed"), 1);
    EXPECT_EQ(eng::Prefs::getInt("bomb1_0"), 1);
    // The two reveals already account for two tiles, so the bomb is shown by anything above that.
    EXPECT_GT(UntappableTiles(), 2);

    // The solve fills the rest; the check completes on the next frame.
    host->UseHint(2);
    EXPECT_EQ(host->coins, 340);
    EXPECT_EQ(Slots(), "TIGER");
    EXPECT_EQ(eng::Prefs::getInt("solveUsed"), 1);
    // UseHint fills the slots but does not run the check, which waits for the host's next update.
    EXPECT_EQ(host->completions, 0);
    runner->runFrames(1);
    EXPECT_EQ(host->completions, 1);
    EXPECT_EQ(eng::Prefs::getInt("reveal1_0"), 0);
    EXPECT_EQ(eng::Prefs::getInt("bomb1_0"), 0);
}

TEST_F(PictureLevelTest, HintsBoughtOnALevelAreReplayedUntilItIsCompleted) {
    Start();
    // World 2, level 3: the counters are "reveal3_40" and "bomb3_40".
    SetUpLevel(3, 2);
    FinishSpawn();
    host->coins = 5000;
    host->UseHint(0);
    host->UseHint(1);
    host->UseHint(0);
    EXPECT_EQ(eng::Prefs::getInt("reveal3_40"), 2);
    EXPECT_EQ(eng::Prefs::getInt("bomb3_40"), 1);
    const int coins = host->coins;

    ClearBoard();
    SetUpLevel(3, 2);
    // The stored reveals are not applied during setup; they wait until the tiles have spawned.
    EXPECT_EQ(Slots(), "___");
    FinishSpawn();
    EXPECT_TRUE(eng::log::capturedContains("-----START REMEBER HINTS-----"));
    EXPECT_EQ(Slots(), "CA_");
    EXPECT_EQ(LockedSlots(), 2);
    EXPECT_GT(UntappableTiles(), 2);  // the bomb was applied again
    // Replayed hints were paid for when bought, so neither the balance nor the counters move.
    EXPECT_EQ(host->coins, coins);
    EXPECT_EQ(eng::Prefs::getInt("reveal3_40"), 2);
    EXPECT_EQ(eng::Prefs::getInt("bomb3_40"), 1);

    // The replay has placed C and A and the bomb takes only wrong tiles, so T is still there to
    // finish the word.
    TapTiles("T");
    EXPECT_EQ(host->completions, 1);

    ClearBoard();
    SetUpLevel(3, 2);
    FinishSpawn();
    // Completing the level set both counters to 0, so playing it again starts from a clean board.
    EXPECT_EQ(Slots(), "___");
    EXPECT_EQ(UntappableTiles(), 0);
}

TEST_F(PictureLevelTest, HintsArePaidOnlyWhenTheyChangeTheBoard) {
    Start();
    auto nothingPaidOrCounted = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int hint : {0, 1, 2, 4}) {
            // Enough for each of the hints on this board, so a refusal can't come from the price.
            // The popup staying hidden confirms that.
            host->coins = 1000;
            popup->isShowing = false;
            host->UseHint(hint);
            EXPECT_EQ(host->coins, 1000) << hint;
            EXPECT_FALSE(popup->isShowing) << hint;
        }
        for (const char* key : {"revealUsed", "bombUsed", "solveUsed", "reveal1_0", "bomb1_0"})
            EXPECT_EQ(eng::Prefs::getInt(key), 0) << key;
    };

    // Between the last letter and the popup the level is done.
    SetUpRow(kTiger);
    FinishSpawn();
    TapTiles("TIGER");
    ASSERT_EQ(host->completions, 1);
    nothingPaidOrCounted("answer spelled");
    EXPECT_EQ(Slots(), "TIGER");

    // Once the popup has cleared the board there is nothing to reveal or remove.
    ClearBoard();
    nothingPaidOrCounted("no board");

    // An answer that fills every tile leaves the bomb no wrong tile to remove.
    SetUpRow(k31);
    FinishSpawn();
    host->coins = 1000;
    host->UseHint(1);
    EXPECT_EQ(host->coins, 1000);
    EXPECT_EQ(eng::Prefs::getInt("bombUsed"), 0);
    host->UseHint(0);  // a reveal still has letters to place
    // The price is read from the table the level filled for this answer, after WriteCosts has run
    // for the 31 letters.
    EXPECT_EQ(host->coins, 1000 - PictureAnswerLevel::hintsCost[0]);
    EXPECT_EQ(eng::Prefs::getInt("revealUsed"), 1);
}

TEST_F(PictureLevelTest, HintCountersAtTheTopOfTheRangeStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const char* const keys[] = {"revealUsed", "bombUsed", "solveUsed", "reveal1_0", "bomb1_0"};
    Start();
    SetUpRow(kTiger);
    // Filled after the spawn, so that these counts are not replayed onto the board first.
    FinishSpawn();
    // A damaged or edited preferences file: each count a hint raises already full.
    for (const char* key : keys) eng::Prefs::setInt(key, kMax);
    host->coins = 100000;
    // The solve comes last because it leaves nothing for the others to change, and an ineffective
    // hint is not counted.
    for (int hint : {0, 4, 1, 2}) host->UseHint(hint);
    EXPECT_EQ(Slots(), "TIGER");
    // Read before another frame runs: the board is solved, and the completion check would set the
    // two level counters to 0.
    for (const char* key : keys) EXPECT_EQ(eng::Prefs::getInt(key), kMax) << key;
}

TEST_F(PictureLevelTest, ReplayedHintsStopWhenTheBoardHasNothingLeftToChange) {
    Start();
    // Counts far beyond what any board can use are replayed only as far as they change it.
    eng::Prefs::setInt("reveal1_0", std::numeric_limits<int>::max());
    // The replay has to stop when a hint changes nothing. The fifth reveal fills "TIGER", far
    // short of the stored count.
    eng::Prefs::setInt("bomb1_0", std::numeric_limits<int>::max());
    SetUpRow(kTiger);
    FinishSpawn();
    EXPECT_EQ(Slots(), "TIGER");
    // All five slots locked shows that the reveals filled the word.
    EXPECT_EQ(LockedSlots(), 5);
    runner->runFrames(1);
    EXPECT_EQ(host->completions, 1);
}

TEST_F(PictureLevelTest, HintCountersOfDifferentLevelsNeverShareAKey) {
    Start();
    // World 1 level 14 and world 2 level 1 would both be "reveal140" without a separator.
    SetUpLevel(14, 1);
    FinishSpawn();
    host->UseHint(0);
    // The key joins the level and the world's offset with an underscore, so this level uses
    // "reveal14_0" and world 2, level 1 uses "reveal1_40".
    EXPECT_EQ(eng::Prefs::getInt("reveal14_0"), 1);

    ClearBoard();
    SetUpLevel(1, 2);
    FinishSpawn();
    EXPECT_EQ(LockedSlots(), 0);  // nothing bought here is replayed
    EXPECT_EQ(eng::Prefs::getInt("reveal1_40"), 0);
    TapTiles("CAT");
    EXPECT_EQ(host->completions, 1);
    EXPECT_EQ(eng::Prefs::getInt("reveal14_0"), 1);  // the other level keeps its hint

    ClearBoard();
    SetUpLevel(14, 1);
    FinishSpawn();
    // Completing the other level cleared only that level's counters, so the reveal bought here is
    // replayed.
    EXPECT_EQ(LockedSlots(), 1);
}

}  // namespace
