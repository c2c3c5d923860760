/*
 * Checks the word game's level data from JSON text to player progress: reading levels, looking up
 * words, building and saving a progress record, and loading the packs and word list from disk.
 * Level text goes into LevelData, which parses it on the first property read; LevelSaveData then
 * takes its grid and hint flags from that level and turns to and from JSON. Conversions are
 * lenient throughout, so bad input ends in zero, empty or missing values, and broken files add a
 * warning. The resource root and the captured log are shared state: tests clear the log just
 * before the step whose warnings they count, and the root is reset after each test. The last test
 * walks the real shipped assets.
 */
#include "wordgame/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <cstdio>
#include <unistd.h>

#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/json_writer.h"
#include "wordgame/level_save_data.h"

namespace fs = std::filesystem;
using eng::json::Json;

namespace {

// Keeps the order of Words(), so comparing the result checks the sorting as well as the content.
std::vector<std::string> wordTexts(const LevelData& level) {
    std::vector<std::string> out;
    for (const WordData& w : level.Words()) out.push_back(w.Word);
    return out;
}

// Counts over everything captured since the last clearCaptured(), so a test must clear first or
// compare running totals. Entries of other levels are ignored even when their text matches.
int warningsContaining(std::string_view needle) {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.level == eng::log::Level::Warning && eng::text::contains(e.text, needle)) ++n;
    return n;
}

// A runner for its captured log and its clean state between tests.
class CatalogueTest : public ::testing::Test {
protected:
    // The root is set through a static call and would otherwise carry over from a test that
    // pointed it at a temporary folder.
    void TearDown() override { eng::Resources::setRoot(""); }
    eng::test::Runner runner;
};

// 2 x 3 grid: AB across from (0,0), BC down from (0,1) sharing the B.
const char* kSmallGrid = R"({"id":"g1","type":0,"letters":"ABC","rowCount":2,"colCount":3,"words":[
    {"word":"BC","vertical":true,"rowIndex":0,"colIndex":1,"coinIndices":[1]},
    {"word":"AB","vertical":false,"rowIndex":0,"colIndex":0}]})";

} // namespace

TEST_F(CatalogueTest, LenientValueConversions) {
    struct Case {
        const char* json;
        int32_t asInt;
        bool asBool;
        std::string asText;
    };
    // Int takes text only if all of it, blanks aside, is a whole number in 32 bits: 2.5 gives 0,
    // not 2. Bool is false for null, arrays, empty text and "false" in any case with blanks around
    // it; the rest is true, even the number 0. Text keeps its blanks as they are.
    const std::vector<Case> cases = {
        {R"(7)", 7, true, "7"},
        {R"("12")", 12, true, "12"},
        {R"(" -4 ")", -4, true, " -4 "},
        {R"(2.5)", 0, true, "2.5"},
        {R"("abc")", 0, true, "abc"},
        {R"("")", 0, false, ""},
        {R"(99999999999)", 0, true, "99999999999"},  // past 32 bits
        {R"(true)", 0, true, "true"},
        {R"(" FaLsE ")", 0, false, " FaLsE "},
        {R"("yes")", 0, true, "yes"},
        {R"(0)", 0, true, "0"},
        {R"(null)", 0, false, ""},
        {R"([1])", 0, false, ""},
    };
    for (const Case& c : cases) {
        // The parse result is dereferenced unchecked, so a new row must hold valid JSON.
        Json v = *eng::json::parse(c.json);
        EXPECT_EQ(LenientJson::Int(&v), c.asInt) << c.json;
        EXPECT_EQ(LenientJson::Bool(&v), c.asBool) << c.json;
        EXPECT_EQ(LenientJson::Text(&v), c.asText) << c.json;
    }
    // The forms that take a key treat a missing key like null, and asking a non-object for a key
    // gives the empty value too.
    Json obj = {{"a", 1}};
    EXPECT_EQ(LenientJson::Int(obj, "missing"), 0);
    EXPECT_FALSE(LenientJson::Bool(obj, "missing"));
    EXPECT_TRUE(LenientJson::Array(obj, "a").empty());  // not an array
    EXPECT_EQ(LenientJson::Text(Json::array(), "a"), "");
}

TEST_F(CatalogueTest, ParsesOnFirstPropertyReadWithLenientFields) {
    LevelData level(R"({"id":17,"type":"0","letters":"abcd","rowCount":"3","colCount":4.5,"extra":1,"words":[
        {"word":"abc","awardCoins":"yes","rowIndex":2.5,"colIndex":"1","vertical":"TRUE"},
        {"word":"bcd","awardCoins":0,"rowIndex":1,"colIndex":0}]})");
    // This has to come before any getter, because the Id() call below is what starts the parse.
    EXPECT_FALSE(level.IsLoaded());
    // A numeric id is turned into text.
    EXPECT_EQ(level.Id(), "17");
    EXPECT_TRUE(level.IsLoaded());
    EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);
    EXPECT_EQ(level.Letters(), "abcd");
    EXPECT_EQ(level.BoardRows(), 3);
    // colCount is 4.5, which is no whole number, so it becomes 0 and is not rounded to 4.
    EXPECT_EQ(level.BoardCols(), 0);

    const WordData* abc = level.GetLevelWordData("abc");
    ASSERT_NE(abc, nullptr);
    EXPECT_TRUE(abc->AwardCoins);
    EXPECT_TRUE(abc->IsVerticalOnBoard);
    // rowIndex 2.5 falls back to 0. The word runs down three letters, so its end row is 0 + 3 - 1
    // = 2 while the column stays at 1; end indices are inclusive.
    EXPECT_EQ(abc->BoardRowStartIndex, 0);
    EXPECT_EQ(abc->BoardColStartIndex, 1);
    EXPECT_EQ(abc->BoardRowEndIndex, 2);
    EXPECT_EQ(abc->BoardColEndIndex, 1);
    // In a grid level an absent coinIndices gives a list that is present but empty; in a list
    // level the optional has no value.
    ASSERT_TRUE(abc->CoinIndices.has_value());
    EXPECT_TRUE(abc->CoinIndices->empty());

    const WordData* bcd = level.GetLevelWordData("bcd");
    ASSERT_NE(bcd, nullptr);
    EXPECT_TRUE(bcd->AwardCoins);  // 0 is non-empty text
    EXPECT_FALSE(bcd->IsVerticalOnBoard);
    // Across, the row stays at 1 and the end column is 0 + 3 - 1 = 2.
    EXPECT_EQ(bcd->BoardRowEndIndex, 1);
    EXPECT_EQ(bcd->BoardColEndIndex, 2);
}

// The JSON carries grid sizes and positions on purpose: for a list level they must be ignored even
// when they are there.
TEST_F(CatalogueTest, ListLevelReadsOnlyWordAndCoins) {
    LevelData level(R"({"id":"l1","type":1,"letters":"xyz","rowCount":5,"colCount":5,"words":[
        {"word":"xyz","vertical":true,"rowIndex":3,"colIndex":2,"coinIndices":[0,1]},{"word":"zy","awardCoins":true}]})");
    EXPECT_EQ(level.LevelType(), LevelData::Type::List);
    EXPECT_EQ(level.BoardRows(), 0);
    EXPECT_EQ(level.BoardCols(), 0);
    for (const WordData& w : level.Words()) {
        EXPECT_FALSE(w.IsVerticalOnBoard) << w.Word;
        // Had the position of "xyz" been read, the sum would be 3 + 2 + 5 + 2 = 12.
        EXPECT_EQ(w.BoardRowStartIndex + w.BoardColStartIndex + w.BoardRowEndIndex + w.BoardColEndIndex, 0) << w.Word;
        EXPECT_FALSE(w.CoinIndices.has_value()) << w.Word;
    }
    EXPECT_FALSE(level.GetLevelWordData("xyz")->AwardCoins);
    EXPECT_TRUE(level.GetLevelWordData("zy")->AwardCoins);
}

TEST_F(CatalogueTest, WordsSortShorterFirstThenCollated) {
    // Byte order would put "Bob" first and "été" (5 bytes) after the four-letter word.
    LevelData level(R"({"type":1,"words":[{"word":"fig"},{"word":"été"},{"word":"bear"},{"word":"cat"},
        {"word":"Bob"},{"word":"ant"},{"word":"ox"}]})");
    // Length counts characters, so "été" sorts among the three-letter words. Within one length,
    // case does not put "Bob" ahead of "ant", and é sorts as an e, between "cat" and "fig".
    EXPECT_EQ(wordTexts(level), (std::vector<std::string>{"ox", "ant", "Bob", "cat", "été", "fig", "bear"}));
}

TEST_F(CatalogueTest, BrokenLevelFileWarnsOnceAndStaysEmpty) {
    LevelData level("{\"id\":\"x\",\"words\":[");
    // Cleared after construction but before the first getter: if the constructor parsed, its
    // warning would be lost here and the count below would be 0.
    eng::log::clearCaptured();
    EXPECT_EQ(level.Id(), "");
    EXPECT_TRUE(level.Words().empty());
    EXPECT_EQ(level.Letters(), "");
    // A failed parse also counts as loaded, which is why three getters leave a single warning
    // instead of one each.
    EXPECT_TRUE(level.IsLoaded());
    EXPECT_EQ(eng::log::captured().size(), 1u);
    EXPECT_EQ(eng::log::captured()[0].level, eng::log::Level::Warning);

    // Valid JSON that is not an object is no level either.
    LevelData array("[1,2]");
    eng::log::clearCaptured();
    EXPECT_TRUE(array.Words().empty());
    EXPECT_EQ(eng::log::captured().size(), 1u);
    // Grid is the type when none could be read. The repeated count after it shows that this getter
    // did not parse again.
    EXPECT_EQ(array.LevelType(), LevelData::Type::Grid);
    EXPECT_EQ(eng::log::captured().size(), 1u);
}

TEST_F(CatalogueTest, WordLookups) {
    LevelData level(kSmallGrid);
    // The JSON lists BC first, so this also proves the sort. The shared-cell lookups below depend
    // on AB coming first.
    ASSERT_EQ(wordTexts(level), (std::vector<std::string>{"AB", "BC"}));

    EXPECT_EQ(level.GetLevelWordData("BC")->Word, "BC");
    EXPECT_EQ(level.GetLevelWordData("bc"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(level.GetLevelWordData("A"), nullptr);
    EXPECT_EQ(*level.GetLevelWordData("BC")->CoinIndices, std::vector<int32_t>{1});

    // By direction.
    EXPECT_EQ(level.GetLevelWordData(true, 1, 1)->Word, "BC");
    // Cell (0,1) holds the B of both words; the direction argument decides which one is returned
    // here and in the next line.
    EXPECT_EQ(level.GetLevelWordData(true, 0, 1)->Word, "BC");
    EXPECT_EQ(level.GetLevelWordData(false, 0, 1)->Word, "AB");
    EXPECT_EQ(level.GetLevelWordData(false, 1, 1), nullptr);
    EXPECT_EQ(level.GetLevelWordData(true, 0, 0), nullptr);

    // Either direction: the shared cell resolves to the earlier word in Words order.
    struct Case {
        int32_t row, col;
        const char* word;
        int32_t letterIndex;
    };
    // letterIndex counts from the start of the word found: (1,1) lies one row below the start of
    // BC, so it is 1. The last three cells belong to no word, one of them lying outside the grid.
    for (const Case& c : std::vector<Case>{{0, 0, "AB", 0}, {0, 1, "AB", 1}, {1, 1, "BC", 1}, {1, 0, nullptr, 0},
                                           {0, 2, nullptr, 0}, {-1, 1, nullptr, 0}}) {
        // Starts at a value no case expects, so a miss must write 0 and cannot just leave the
        // caller's variable alone.
        int32_t letterIndex = 42;
        const WordData* w = level.GetLevelWordData(c.row, c.col, letterIndex);
        if (c.word) {
            ASSERT_NE(w, nullptr) << c.row << "," << c.col;
            EXPECT_EQ(w->Word, c.word) << c.row << "," << c.col;
        } else {
            EXPECT_EQ(w, nullptr) << c.row << "," << c.col;
        }
        EXPECT_EQ(letterIndex, c.letterIndex) << c.row << "," << c.col;
    }
}

TEST_F(CatalogueTest, FreshGridRecordAndItsSavedForm) {
    LevelData level(kSmallGrid);
    LevelSaveData save(level);
    // A space marks a cell that belongs to a word still to be found, and 0 a cell no word uses. AB
    // covers (0,0) and (0,1), BC covers (0,1) and (1,1), which leaves three unused cells.
    EXPECT_EQ(save.characterGrid, (LevelSaveData::CharacterGrid{{u' ', u' ', 0}, {0, u' ', 0}}));
    ASSERT_EQ(save.hintIndicesUsed.size(), 2u);
    EXPECT_EQ(save.hintIndicesUsed.begin()->first, "AB");  // Words order
    // One flag for each letter of the word, all unset at the start; a word the level does not have
    // gives null instead.
    EXPECT_EQ(*save.HintFlags("BC"), (std::vector<bool>{false, false}));
    EXPECT_EQ(save.HintFlags("CD"), nullptr);

    // AB found: its letters placed; BC still has a blank cell.
    save.foundWords.push_back("AB");
    // Adding to foundWords does not fill the grid, so both have to be updated together.
    save.characterGrid[0][0] = u'A';
    save.characterGrid[0][1] = u'B';
    (*save.HintFlags("BC"))[1] = true;
    save.extraWords = 2;
    // Pins the exact text, key order included. Grid cells are written as character codes: A is 65,
    // B is 66, a blank cell 32 and an unused one 0. Hints are a list of key and value pairs in
    // Words order.
    EXPECT_EQ(WordGame::ConvertToJsonString(save.Save(), false),
              R"({"found_words":["AB"],"hint_indices":[{"key":"AB","value":[false,false]},)"
              R"({"key":"BC","value":[false,true]}],"character_grid":[[65,66,0],[0,32,0]],)"
              R"("completed":false,"extra_words":2})");
}

TEST_F(CatalogueTest, SavedRecordRoundTrips) {
    LevelData level(kSmallGrid);
    LevelSaveData save(level);
    save.foundWords = {"AB", "ba"};
    save.characterGrid[0][0] = u'A';
    // A character outside ASCII, to show that the numeric form of the grid carries it unchanged.
    save.characterGrid[1][1] = u'\u00E9';
    (*save.HintFlags("AB"))[0] = true;
    save.completed = true;
    save.extraWords = 1;

    // Goes through real text and a fresh parse, so the writer and the reader are both covered.
    auto parsed = eng::json::parse(WordGame::ConvertToJsonString(save.Save(), false));
    ASSERT_TRUE(parsed);
    LevelSaveData back(*parsed);
    EXPECT_EQ(back.foundWords, save.foundWords);
    EXPECT_EQ(back.hintIndicesUsed, save.hintIndicesUsed);
    EXPECT_EQ(back.characterGrid, save.characterGrid);
    EXPECT_TRUE(back.completed);
    EXPECT_EQ(back.extraWords, 1);

    // A List level writes an empty grid.
    LevelData list(R"({"id":"l","type":1,"words":[{"word":"abc"}]})");
    Json listJson = LevelSaveData(list).Save();
    // There is no board to fill, but hint flags are still made, three for the three letters of
    // "abc".
    EXPECT_EQ(listJson["character_grid"], Json::array());
    EXPECT_EQ(listJson["hint_indices"][0]["value"], Json::parse("[false,false,false]"));
}

TEST_F(CatalogueTest, LoadingASavedRecordIsLenient) {
    auto json = eng::json::parse(R"({"found_words":["a",3],"completed":" TRUE ","extra_words":"4",
        "hint_indices":[{"key":"ab","value":[true,0,"false"]},{"key":"cd","value":[]},{"key":"ab","value":[false]}],
        "character_grid":[[65,-1,70000,"66"],[]]})");
    ASSERT_TRUE(json);
    LevelSaveData save(*json);
    // The number 3 is kept as the text "3" and not dropped.
    EXPECT_EQ(save.foundWords, (std::vector<std::string>{"a", "3"}));
    EXPECT_TRUE(save.completed);
    EXPECT_EQ(save.extraWords, 4);
    // Three entries but two distinct keys, since "ab" appears twice.
    ASSERT_EQ(save.hintIndicesUsed.size(), 2u);
    EXPECT_EQ(*save.HintFlags("ab"), std::vector<bool>{false});  // the later entry wins
    EXPECT_TRUE(save.HintFlags("cd")->empty());
    // Codes that do not fit 16 bits, -1 and 70000, become 0, while the text "66" is read as B. The
    // empty second row stays, so row numbers do not shift.
    EXPECT_EQ(save.characterGrid, (LevelSaveData::CharacterGrid{{u'A', 0, 0, u'B'}, {}}));

    // An object without any of the keys loads as an empty record and is no error.
    LevelSaveData empty(Json::object());
    EXPECT_TRUE(empty.foundWords.empty());
    EXPECT_TRUE(empty.hintIndicesUsed.empty());
    EXPECT_TRUE(empty.characterGrid.empty());
    EXPECT_FALSE(empty.completed);
    EXPECT_EQ(empty.extraWords, 0);
}

TEST_F(CatalogueTest, ResetStartsTheLevelAgainButKeepsCompleted) {
    LevelData level(kSmallGrid);
    LevelSaveData save(level);
    save.foundWords = {"AB", "BC", "CAB"};
    save.characterGrid = {{u'A', u'B', 0}, {0, u'C', 0}};
    save.hintIndicesUsed["AB"] = {true, true};
    // This key is no word of the level. It must be gone after Reset, so clearing the existing
    // flags in place would not be enough.
    save.hintIndicesUsed["stale"] = {true};
    save.extraWords = 1;
    save.completed = true;

    save.Reset(level);
    EXPECT_TRUE(save.completed);
    EXPECT_TRUE(save.foundWords.empty());
    EXPECT_EQ(save.extraWords, 0);
    // Compared with a newly built record, so Reset and the constructor must agree on the starting
    // state.
    EXPECT_EQ(save.characterGrid, LevelSaveData(level).characterGrid);
    EXPECT_EQ(save.hintIndicesUsed, LevelSaveData(level).hintIndicesUsed);
}

TEST_F(CatalogueTest, GridWordsOutsideTheGridAreSkipped) {
    LevelData level(R"({"id":"bad","type":0,"rowCount":1,"colCount":2,"words":[{"word":"abc","rowIndex":0,"colIndex":1},
        {"word":"xy","vertical":true,"rowIndex":-1,"colIndex":0}]})");
    // The grid is filled while the record is constructed, so the log has to be empty before that
    // line.
    eng::log::clearCaptured();
    LevelSaveData save(level);
    // Just the cells that fall outside are left out. "abc" needs columns 1 to 3 of a two-column
    // grid and still marks column 1; "xy" starts at row -1 and still marks row 0. Together they
    // give one warning, not two.
    EXPECT_EQ(save.characterGrid, (LevelSaveData::CharacterGrid{{u' ', u' '}}));
    EXPECT_EQ(warningsContaining("outside its grid"), 1);
}

TEST_F(CatalogueTest, MissingShippedFilesGiveEmptyResults) {
    // The process id keeps test runs at the same time from sharing a folder; the removal after it
    // clears what a stopped run may have left.
    fs::path root = fs::temp_directory_path() / ("catalogue_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "wordgame" / "levels");
    eng::Resources::setRoot(root.string());

    eng::log::clearCaptured();
    EXPECT_TRUE(LoadShippedPacks().empty());
    EXPECT_EQ(LoadShippedWordList(), "");
    EXPECT_EQ(warningsContaining("wordgame/packs"), 1);
    EXPECT_EQ(warningsContaining("wordgame/words"), 1);

    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(root / "wordgame" / "levels" / "a.json") << R"({"id":"a","type":1})";
    std::ofstream(root / "wordgame" / "packs.json")
        << R"({"packs":[{"packName":"P","color":"#FF000080","categoryInfos":[{"displayName":"C","coinsAwarded":"5",)"
           R"("levelFiles":["wordgame/levels/a","wordgame/levels/gone"]}]},{"packName":"Q","color":"red"}]})";
    auto packs = LoadShippedPacks();
    ASSERT_EQ(packs.size(), 2u);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(packs[0].color, (eng::Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(packs[1].color, eng::Color::white());  // unreadable colour
    ASSERT_EQ(packs[0].categoryInfos.size(), 1u);
    const CategoryInfo& c = packs[0].categoryInfos[0];
    EXPECT_EQ(c.coinsAwarded, 5);
    ASSERT_EQ(c.levelFiles.size(), 2u);
    ASSERT_TRUE(c.levelFiles[0].has_value());
    EXPECT_EQ(LevelData(*c.levelFiles[0]).Id(), "a");
    // A missing level file keeps its place as an empty optional, so an index into levelFiles still
    // matches the order in packs.json.
    EXPECT_FALSE(c.levelFiles[1].has_value());
    fs::remove_all(root);
}

// Packs files that parse but have the wrong shape, and level files that do not parse: each is
// logged, naming what is wrong; none is a silent empty word game.
TEST_F(CatalogueTest, WrongShapesAreLoggedAndLevelFileErrorsNameTheFile) {
    struct Case {
        const char* packs;
        const char* logged;
    };
    // Packs are counted from 1 in the messages, so the element at index 0 is reported as pack 1.
    const Case cases[] = {
        {R"([1, 2])", "packs file is not a JSON object"},
        {R"({"packs":{"packName":"P"}})", "has no \"packs\" array"},
        {R"({"pack":[]})", "has no \"packs\" array"},
        {R"({"packs":[7]})", "pack 1 is not an object"},
        {R"({"packs":[{"packName":"P","categoryInfos":{}}]})", "pack \"P\" has no \"categoryInfos\" array"},
        {R"({"packs":[{"packName":"P","categoryInfos":[{"displayName":"C","levelFiles":"a"}]}]})",
         "category \"C\" of pack \"P\" has no \"levelFiles\" array"},
    };
    for (const Case& c : cases) {
        eng::log::clearCaptured();
        auto json = eng::json::parse(c.packs);
        ASSERT_TRUE(json) << c.packs;
        for (const PackInfo& pack : PacksFromJson(*json))
            for (const CategoryInfo& category : pack.categoryInfos) EXPECT_TRUE(category.levelFiles.empty()) << c.packs;
        // Exactly one warning: a wrong shape must not be silent, nor be reported again further
        // down.
        EXPECT_EQ(warningsContaining(c.logged), 1) << c.packs;
    }

    eng::log::clearCaptured();
    // The second argument names the level in warnings. Nothing is logged until a getter runs, so
    // the Id() and Words() calls are needed before the counts.
    LevelData notJson("{\"id\":", "wordgame/levels/3_7");
    EXPECT_EQ(notJson.Id(), "");
    LevelData notObject("[1]", "wordgame/levels/3_8");
    EXPECT_EQ(notObject.Words().size(), 0u);
    EXPECT_EQ(warningsContaining("Level file \"wordgame/levels/3_7\" is not JSON"), 1);
    EXPECT_EQ(warningsContaining("Level file \"wordgame/levels/3_8\" is not a JSON object"), 1);
}

// The catalogue is read once per run: a second load reads no file again (so a missing one is not
// reported twice) until one of the files changes.
TEST_F(CatalogueTest, ShippedPacksAreReadOnceUntilAFileChanges) {
    fs::path root = fs::temp_directory_path() / ("catalogue_once_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "wordgame" / "levels");
    eng::Resources::setRoot(root.string());
    std::ofstream(root / "wordgame" / "levels" / "a.json") << R"({"id":"a","type":1})";
    std::ofstream(root / "wordgame" / "packs.json")
        << R"({"packs":[{"packName":"P","categoryInfos":[{"displayName":"C","levelFiles":["wordgame/levels/a","wordgame/levels/gone"]}]}]})";

    eng::log::clearCaptured();
    auto first = LoadShippedPacks();
    EXPECT_EQ(warningsContaining("wordgame/levels/gone"), 2);  // the resource and the catalogue
    auto again = LoadShippedPacks();
    // The log was not cleared in between, so a total still at 2 means the second load added
    // nothing.
    EXPECT_EQ(warningsContaining("wordgame/levels/gone"), 2);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].categoryInfos[0].levelFiles.size(), 2u);
    EXPECT_EQ(LevelData(*again[0].categoryInfos[0].levelFiles[0]).Id(), "a");
    // levelFileNames runs parallel to levelFiles and keeps the name even where the file is
    // missing.
    EXPECT_EQ(again[0].categoryInfos[0].levelFileNames[1], "wordgame/levels/gone");

    // One level file is rewritten and one appears for the first time, while packs.json stays
    // untouched: either kind of change must be noticed, not just a change to the packs file.
    std::ofstream(root / "wordgame" / "levels" / "a.json") << R"({"id":"a2","type":1})";
    std::ofstream(root / "wordgame" / "levels" / "gone.json") << R"({"id":"back","type":1})";
    auto changed = LoadShippedPacks();
    ASSERT_EQ(changed[0].categoryInfos[0].levelFiles.size(), 2u);
    EXPECT_EQ(LevelData(*changed[0].categoryInfos[0].levelFiles[0]).Id(), "a2");
    ASSERT_TRUE(changed[0].categoryInfos[0].levelFiles[1].has_value());
    EXPECT_EQ(LevelData(*changed[0].categoryInfos[0].levelFiles[1]).Id(), "back");
    fs::remove_all(root);
}

TEST_F(CatalogueTest, ShippedContentIsCompleteAndConsistent) {
    eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
    std::vector<PackInfo> packs = LoadShippedPacks();
    std::set<std::string> accepted;
    for (const std::string& line : eng::text::splitLines(LoadShippedWordList())) accepted.insert(eng::text::trim(line));
    // Stops here if the word list could not be read, since otherwise every word below would fail
    // its lookup.
    ASSERT_GT(accepted.size(), 100u);

    ASSERT_EQ(packs.size(), 5u);
    std::set<std::string> ids;
    for (size_t p = 0; p < packs.size(); ++p) {
        const PackInfo& pack = packs[p];
        EXPECT_EQ(pack.packName, "World " + std::to_string(p + 1));
        // White is also what an unreadable colour gives, so a shipped pack must use another
        // colour.
        EXPECT_NE(pack.color, eng::Color::white());
        ASSERT_EQ(pack.categoryInfos.size(), 1u);
        const CategoryInfo& category = pack.categoryInfos[0];
        EXPECT_FALSE(category.displayName.empty());
        EXPECT_GT(category.coinsAwarded, 0);
        ASSERT_EQ(category.levelFiles.size(), 40u);
        for (size_t k = 0; k < category.levelFiles.size(); ++k) {
            ASSERT_TRUE(category.levelFiles[k].has_value()) << p << "/" << k;
            // Cleared before each level because the Id() call below parses it; a log still empty
            // after that means this level gave no warning.
            eng::log::clearCaptured();
            LevelData level(*category.levelFiles[k]);
            const std::string& id = level.Id();
            EXPECT_TRUE(eng::log::captured().empty()) << id;
            char expectedId[48];
            // Numbers count from 1 and the level is padded to two digits: the first id is p1_l01,
            // the last p5_l40.
            std::snprintf(expectedId, sizeof expectedId, "p%zu_l%02zu", p + 1, k + 1);
            EXPECT_EQ(id, expectedId);
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_EQ(level.LevelType(), LevelData::Type::List) << id;

            const std::string& letters = level.Letters();
            EXPECT_GE(letters.size(), 5u) << id;
            EXPECT_LE(letters.size(), 7u) << id;
            // Counts how often each letter is offered, because a word may use a letter no more
            // often than that.
            std::map<char, int> available;
            for (char ch : letters) {
                EXPECT_TRUE(ch >= 'a' && ch <= 'z') << id;
                ++available[ch];
            }
            EXPECT_GE(level.Words().size(), 2u) << id;
            EXPECT_LE(level.Words().size(), 6u) << id;
            std::set<std::string> distinct;
            for (const WordData& w : level.Words()) {
                EXPECT_TRUE(distinct.insert(w.Word).second) << id << " " << w.Word;
                EXPECT_GE(w.Word.size(), 3u) << id << " " << w.Word;
                EXPECT_TRUE(accepted.count(w.Word)) << id << " " << w.Word;
                std::map<char, int> used;
                for (char ch : w.Word) ++used[ch];
                // A letter that is not offered reads as 0 from the map, so a word using it fails
                // here too.
                for (auto [ch, n] : used) EXPECT_LE(n, available[ch]) << id << " " << w.Word;
            }
        }
    }
    // Five packs of one category with 40 levels each, so ids must be unique across packs and not
    // just within one.
    EXPECT_EQ(ids.size(), 200u);
}
