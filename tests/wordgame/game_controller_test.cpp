/*
 * Runs the word game's controller in a small scene and checks what it does to coins, points, level
 * records, preferences, popups and screens. Make registers the scene without starting it, so a
 * test can put a save file in place first; Start also starts it and runs one frame. Words enter
 * through the wheel's event and completions through the picture's entry point, and the results are
 * read from the controller, the recording popups and the files on disk. Two stores matter
 * throughout: the save file with coins and level records, and the preferences with progress
 * counts. Tests that loop over cases end the runner after each case, so the next one starts from a
 * newly built scene.
 */
#include "wordgame/game_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/json.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/ad_service.h"
#include "framework/coin_wallet.h"
#include "framework/popup_controller.h"
#include "framework/progress_events.h"
#include "framework/screen_controller.h"
#include "framework/ui_build.h"
#include "letterboard/letter_board.h"
#include "shell/game_state.h"
#include "tests/framework/milestone_recorder.h"
#include "wordgame/coin_controller.h"
#include "wordgame/letter_wheel.h"
#include "wordgame/word_board.h"

namespace fs = std::filesystem;
using eng::json::Json;

namespace {

// A popup that remembers what it was shown with.
class RecordingPopup : public Popup {
    ENG_COMPONENT(RecordingPopup, "Test.RecordingPopup")
public:
    // Empty until the popup is shown, which lets a test tell "not shown" from "shown without
    // data". Helpers clear it between completions, while timesShown keeps counting.
    std::optional<PopupData> shownWith;
    int timesShown = 0;
    void OnShowing(const std::optional<PopupData>& inData) override {
        shownWith = inData;
        ++timesShown;
    }
};

// Returns the level as JSON text, the form levelFiles holds in these packs. Type 1 is the list
// form, whose words carry no position.
std::string ListLevel(const std::string& id, const std::string& letters, const std::vector<std::string>& words) {
    Json level = {{"id", id}, {"type", 1}, {"letters", letters}, {"words", Json::array()}};
    for (const auto& w : words) level["words"].push_back({{"word", w}});
    return level.dump();
}

// 3 x 4 crossword:   A B C .
//                    . E . .
//                    . D O G
std::string GridLevel() {
    // ABC and BED share the B at row 0, column 1; BED and DOG share the D at row 2, column 1. That
    // leaves seven letter cells for nine letters of words, which the hint tests rely on.
    Json level = {{"id", "g1"}, {"type", 0}, {"letters", "ABCDEOG"}, {"rowCount", 3}, {"colCount", 4}};
    level["words"] = Json::array({
        {{"word", "ABC"}, {"vertical", false}, {"rowIndex", 0}, {"colIndex", 0}},
        {{"word", "BED"}, {"vertical", true}, {"rowIndex", 0}, {"colIndex", 1}},
        {{"word", "DOG"}, {"vertical", false}, {"rowIndex", 2}, {"colIndex", 1}},
    });
    return level.dump();
}

// Pack 0: one category with the crossword and a list level. Pack 1: one category of three
// list levels, paying 50 coins once all three are completed.
std::vector<PackInfo> TinyPacks() {
    CategoryInfo first;
    first.displayName = "First";
    // Levels are numbered through all packs from 1: g1 is 1, l2 is 2, b1 is 3, b2 is 4 and b3 is
    // 5. The points and log checks depend on b3 being 5.
    first.levelFiles = {GridLevel(), ListLevel("l2", "CAT", {"CAT", "ACT", "AT"})};
    CategoryInfo second;
    second.displayName = "Second";
    second.coinsAwarded = 50;
    second.levelFiles = {ListLevel("b1", "DOG", {"DOG", "GOD"}), ListLevel("b2", "SUN", {"SUN"}),
                         ListLevel("b3", "ART", {"ART", "RAT"})};
    PackInfo alpha;
    alpha.packName = "Alpha";
    alpha.categoryInfos = {first};
    PackInfo beta;
    beta.packName = "Beta";
    beta.color = eng::Color(0.2f, 0.4f, 0.8f, 1);
    beta.categoryInfos = {second};
    return {alpha, beta};
}

// The word game's scene as the controller sees it: the wheel with its label and counter, the
// coin counter, the popups, three screens and the ad layer; no boards and no menus.
class GameControllerTest : public ::testing::Test {
protected:
    // Optional so that one test can end a run and begin another. The node and component pointers
    // below are filled in when the scene is built, so they must not be used before the runner has
    // started or after it has been reset.
    std::optional<eng::test::Runner> runner;
    GameController* gc = nullptr;
    LetterWheelNodes wheel;
    CoinController* coins = nullptr;
    RecordingPopup* completePopup = nullptr;
    RecordingPopup* notEnoughPopup = nullptr;
    ScreenController* screens = nullptr;
    eng::Node* gcNode = nullptr;
    // Runs as the last step of the scene builder, before the controller has had a frame. A test
    // that needs other settings must assign it before calling Make or Start.
    std::function<void(GameController&)> configure;

    void TearDown() override { runner.reset(); }

    std::string SavePath() const { return eng::files::join(runner->privateFolder(), "save.json"); }

    // The builder is only registered here. Between this call and runner->start() the private
    // folder exists but the controller does not, which is the moment for writing a save file or
    // presetting preferences.
    void Make(eng::test::RunnerConfig config = {}) {
        runner.emplace(config);
        runner->scenes().add(0, "Word", [this] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            wheel = LetterWheelBuilder::Build(canvas);
            coins = CoinControllerBuilder::Build(canvas);

            eng::Node* popups = eng::Node::create("Popups");
            auto* pc = popups->addComponent<PopupController>();
            // Pairs each popup id with the address of a fixture pointer, so the same component is
            // both registered with the popup controller and reachable from the tests.
            for (auto [id, slot] : {std::pair{"level_complete", &completePopup}, std::pair{"not_enough_coins", &notEnoughPopup}}) {
                eng::Node* n = eng::Node::createUI(id, canvas);
                *slot = n->addComponent<RecordingPopup>();
                n->setActive(false);
                pc->popupInfos.push_back({id, *slot});
            }

            eng::Node* screenRoot = eng::Node::createUI("Screens", canvas);
            screens = screenRoot->addComponent<ScreenController>();
            for (const char* id : {"main", "level", "game"}) {
                auto* s = eng::Node::createUI(id, screenRoot)->addComponent<Screen>();
                s->id = id;
                screens->screens.push_back(s);
            }
            screens->homeScreenId = "main";

            gcNode = eng::Node::create("GameController");
            gc = gcNode->addComponent<GameController>();
            gc->packInfos = TinyPacks();
            // Mixes both kinds of line end and repeats TA. The set expected from it is TA, CA and
            // RAT; a carriage return left on a word would keep it from matching what is spelled.
            gc->wordFile = "TA\r\nCA\r\nRAT\nTA\n";
            gc->letterWheel = wheel.wheel;
            gc->selectedLetters = wheel.selectedLetters;
            gc->extraWords = wheel.extraWords;
            if (configure) configure(*gc);
        });
    }

    void Start(eng::test::RunnerConfig config = {}) {
        Make(config);
        runner->start();
        // The controller reads its save during its first frame, so nothing it loads can be checked
        // before this.
        runner->runFrames(1);
    }

    // Fires the wheel's own event, so a word takes the same way into the controller as a finished
    // selection, without any simulated touches.
    void Spell(const std::string& word) { wheel.wheel->OnWordSelected.invoke(word); }
    // Needs a running level. It follows the current level each time it is called, so the result
    // must not be kept across a StartLevel.
    LevelSaveData& Record() { return *gc->CurrentActiveLevel->levelSaveData; }
    std::string CoinText() const { return coins->coinsText->text(); }

    // Completes the running level as the picture's answer check does.
    void Solve() { gc->PictureLevelCompleted(); }

    // Waits just past the half second between a completion and its popup, takes the data and
    // closes the popup so that the next completion can show it again. If no popup came, the check
    // fails and the result is empty.
    PopupData PopupShownAfterCompletion() {
        runner->runSeconds(0.55);
        EXPECT_TRUE(completePopup->shownWith.has_value());
        PopupData data = completePopup->shownWith.value_or(PopupData{});
        completePopup->shownWith.reset();
        // Closed through its own "back", which leaves the controller where it is.
        completePopup->Hide(false, PopupData{std::string("back")});
        return data;
    }
};

// The cast needs the exact stored type, so an entry stored as another integer type throws and
// fails the test, as does an index past the end.
int IntAt(const PopupData& d, size_t i) { return std::any_cast<int32_t>(d.at(i)); }
bool BoolAt(const PopupData& d, size_t i) { return std::any_cast<bool>(d.at(i)); }

// ---------------------------------------------------------------- start-up and save file

TEST_F(GameControllerTest, StartUpReadsTheSaveBeforeFindingTheNextLevel) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        int coins;
        int points;
        int nextLevel;
    };
    // An opening fragment, not a whole document: it ends in a comma, and each case that uses it
    // adds the remaining keys and the closing brace.
    const std::string completedG1 =
        R"({"levels":[{"id":"g1","data":{"found_words":[],"completed":true,"extra_words":0}}],)";
    // The 1000 starting coins belong to a run without a file. A readable save that lacks the coins
    // key gives 0. Where g1 is completed the next level is index 1, which shows that the records
    // were loaded before the search ran.
    const std::vector<Case> cases = {
        {"no file: a first run", std::nullopt, 1000, 0, 0},
        {"full save", completedG1 + R"("coins":37,"game_points":12,"num_levels_till_ad_shown":2})", 37, 12, 1},
        {"save without coins", completedG1 + R"("game_points":3})", 0, 3, 1},
        {"same id twice: the later wins",
         R"({"levels":[{"id":"g1","data":{"completed":true}},{"id":"g1","data":{"completed":false}}],"coins":5})", 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        if (c.file) {
            ASSERT_TRUE(eng::files::writeText(SavePath(), *c.file));
        }
        runner->start();
        runner->runFrames(1);
        EXPECT_EQ(gc->Coins, c.coins);
        EXPECT_EQ(gc->GamePoints, c.points);
        EXPECT_EQ(CoinText(), std::to_string(c.coins));
        EXPECT_EQ(gc->NextPackIndex, 0);
        EXPECT_EQ(gc->NextLevelIndex, c.nextLevel);
        // Catalogue built and numbered, words read with their line ends and duplicates dropped.
        EXPECT_EQ(gc->GetLevelData(1, 0, 2)->GameLevelNumber, 5);
        EXPECT_EQ(gc->allWords, (std::unordered_set<std::string>{"TA", "CA", "RAT"}));
        runner.reset();
    }
}

// A damaged save is not a first run: the balance is 0, not 1000, so breaking the file does not
// earn the starting coins.
TEST_F(GameControllerTest, CorruptSaveIsKeptAsideAndGivesNoStartingCoins) {
    Make();
    ASSERT_TRUE(eng::files::writeText(SavePath(), R"({"levels":[{"id":"g1")"));
    runner->start();
    runner->runFrames(1);

    EXPECT_EQ(gc->Coins, 0);
    EXPECT_TRUE(gc->levelSaveDatas.empty());
    // Counts the warnings instead of just looking for one, so a second report of the same failure
    // would also be noticed.
    int warnings = 0;
    for (const auto& e : eng::log::captured())
        if (e.level == eng::log::Level::Warning && eng::text::contains(e.text, "Save file")) ++warnings;
    EXPECT_EQ(warnings, 1);
    bool keptAside = false;
    // Matches by prefix because the rest of the file name varies.
    for (const auto& f : eng::files::listFiles(runner->privateFolder()))
        keptAside = keptAside || eng::text::startsWith(f, "save.json.corrupt-");
    EXPECT_TRUE(keptAside);
}

TEST_F(GameControllerTest, ASaveOfTheWrongShapeIsKeptAsideLikeOneThatDoesNotParse) {
    // Gives every case valid points of 12. Reading 0 points afterwards shows that one bad value
    // rejects the whole file, not just the field it sits in.
    const char* tail = R"(,"game_points":12})";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"coins as text", std::string(R"({"levels":[],"coins":"37")") + tail},
        {"levels as an object", std::string(R"({"levels":{"id":"g1"},"coins":37)") + tail},
        {"an entry without its id", std::string(R"({"levels":[{"data":{"completed":true}}],"coins":37)") + tail},
        {"completed as text", std::string(R"({"levels":[{"id":"g1","data":{"completed":"yes"}}],"coins":37)") + tail},
        {"found words as numbers", std::string(R"({"levels":[{"id":"g1","data":{"found_words":[1,2]}}],"coins":37)") + tail},
        {"hint flags as numbers",
         std::string(R"({"levels":[{"id":"l2","data":{"hint_indices":[{"key":"CAT","value":[1]}]}}],"coins":37)") + tail},
        {"a grid row as text", std::string(R"({"levels":[{"id":"g1","data":{"character_grid":["ABC"]}}],"coins":37)") + tail},
        {"coins past 32 bits", std::string(R"({"levels":[],"coins":4294967296)") + tail},
    };
    // The last case uses 4294967296, which is 2 to the power 32 and would become 0 if cut to 32
    // bits. The expected balance is 0 as well, so there the points and the logged message are what
    // tell rejection from silent truncation.
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        Make();
        ASSERT_TRUE(eng::files::writeText(SavePath(), file));
        runner->start();
        runner->runFrames(1);
        EXPECT_EQ(gc->Coins, 0);
        EXPECT_EQ(gc->GamePoints, 0);
        EXPECT_TRUE(gc->levelSaveDatas.empty());
        EXPECT_TRUE(eng::log::capturedContains("[GameController] Save file is not readable"));
        // The next save writes defaults; the original stays aside byte for byte.
        gc->Save();
        std::optional<std::string> aside;
        for (const auto& f : eng::files::listFiles(runner->privateFolder()))
            if (eng::text::startsWith(f, "save.json.corrupt-"))
                aside = eng::files::readText(eng::files::join(runner->privateFolder(), f));
        // The fallback text turns a missing copy into an ordinary mismatch instead of an
        // exception.
        EXPECT_EQ(aside.value_or("none"), file);
        runner.reset();
    }
}

// Progress is written to two files one after the other; a kill between the writes leaves one
// of them ahead. Whichever it is, playing the level again must not count it twice, and what the
// files hold must end up as one completion.
TEST_F(GameControllerTest, ACompletionTornBetweenTheTwoFilesIsCountedOnce) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("menagerie-torn-" + std::to_string(::getpid()));
    eng::test::RunnerConfig config;
    config.privateFolder = folder.string();
    // The folder must outlive the runner, because the second run has to find the files written
    // after the first has ended.
    config.keepPrivateFolder = true;
    const std::string savePath = (folder / "save.json").string();
    const std::string prefsPath = (folder / "prefs.json").string();
    auto read = [](const std::string& path) { return eng::files::readText(path).value_or(""); };
    // Plays b3 from start to popup the same way in both runs, so any difference in the totals
    // comes from the files the run began with.
    auto replay = [&] {
        gc->StartLevel(1, 0, 2); // b3
        Spell("TA");             // an extra word: one coin at completion
        Spell("RAT");
        Solve();
        runner->runSeconds(0.55);
    };

    for (bool prefsAhead : {true, false}) {
        SCOPED_TRACE(prefsAhead ? "the preferences were written, the save was not"
                                : "the save was written, the preferences were not");
        fs::remove_all(folder);
        Start(config);
        // Opening the level and saving both stores gives the "before" pair: b3 has a record but is
        // not completed. The "after" pair is taken once the level has been played.
        gc->StartLevel(1, 0, 2);
        gc->Save();
        eng::Prefs::save();
        const std::string saveBefore = read(savePath), prefsBefore = read(prefsPath);
        replay();
        gc->Save();
        eng::Prefs::save();
        const std::string saveAfter = read(savePath), prefsAfter = read(prefsPath);
        const int coinsAfter = gc->Coins, pointsAfter = gc->GamePoints;
        ASSERT_EQ(eng::Prefs::getInt("TP"), 1);
        // The first run has to end before the files are swapped, or a later save of its own could
        // overwrite the mixed pair.
        runner.reset();

        // Combines one file from before the completion with the other from after it, which is the
        // state a kill between the two writes leaves.
        ASSERT_TRUE(eng::files::writeText(savePath, prefsAhead ? saveBefore : saveAfter));
        ASSERT_TRUE(eng::files::writeText(prefsPath, prefsAhead ? prefsAfter : prefsBefore));
        Start(config);
        replay();
        // The two passes check opposite risks. With the preferences ahead, TP is already 1 and
        // must not become 2. With the save ahead, the level is marked completed while TP is still
        // 0, and the replay has to bring it to 1.
        EXPECT_EQ(eng::Prefs::getInt("TP"), 1);
        EXPECT_EQ(eng::Prefs::getInt("maxLevel1"), 1);
        EXPECT_EQ(eng::Prefs::getInt("worldProgress2"), 1);
        // With the old save the replay pays the award again from the old balance; with the new
        // save it must pay nothing. Both ways end at the total of the uninterrupted run.
        EXPECT_EQ(gc->Coins, coinsAfter);
        EXPECT_EQ(gc->GamePoints, pointsAfter);
        EXPECT_TRUE(gc->GetLevelSaveData("b3")->completed);
        runner.reset();
    }

    // A save from before the completion marks: its completed levels were counted when played.
    fs::remove_all(folder);
    // No runner exists at this point to create the folder, and the save has to be in it before one
    // starts.
    fs::create_directories(folder);
    ASSERT_TRUE(eng::files::writeText(savePath, R"({"levels":[{"id":"b3","data":{"completed":true}}],"coins":5})"));
    Make(config);
    // Stands for the count made when the level was played. The replay must leave it at 1 and must
    // not pay for TA either, so the balance stays at 5.
    eng::Prefs::setInt("TP", 1);
    runner->start();
    runner->runFrames(1);
    replay();
    EXPECT_EQ(eng::Prefs::getInt("TP"), 1);
    EXPECT_EQ(gc->Coins, 5);
    runner.reset();
    fs::remove_all(folder);
}

// AT is a word of the level and TA an extra word. Both go into found_words in the order spelled,
// but only TA raises the extra-word count. With the tip the balance is 1000 + 5 = 1005.
TEST_F(GameControllerTest, PauseWritesTheSaveAndANewRunReadsItBack) {
    Start();
    gc->StartLevel(0, 0, 1); // l2
    Spell("AT");
    Spell("TA");
    gc->GiveTipCoins(5);
    // No call to Save is made here: pausing alone has to write the file.
    runner->pause();
    runner->step();
    runner->resume();
    runner->step();

    auto text = eng::files::readText(SavePath());
    ASSERT_TRUE(text);
    auto root = eng::json::parse(*text);
    ASSERT_TRUE(root);
    EXPECT_EQ((*root)["coins"], 1005);
    EXPECT_EQ((*root)["num_levels_till_ad_shown"], 0);
    // A level gets its record when it is started, so the four levels not opened do not appear.
    ASSERT_EQ((*root)["levels"].size(), 1u);
    EXPECT_EQ((*root)["levels"][0]["id"], "l2");
    EXPECT_EQ((*root)["levels"][0]["data"]["found_words"], Json::array({"AT", "TA"}));
    EXPECT_EQ((*root)["levels"][0]["data"]["character_grid"], Json::array());
    std::string saved = *text;
    runner.reset();

    Make();
    ASSERT_TRUE(eng::files::writeText(SavePath(), saved));
    runner->start();
    runner->runFrames(1);
    EXPECT_EQ(gc->Coins, 1005);
    LevelSaveData* record = gc->GetLevelSaveData("l2");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->foundWords, (std::vector<std::string>{"AT", "TA"}));
    EXPECT_EQ(record->extraWords, 1);
    // Starting the level again continues from the record read back.
    gc->StartLevel(0, 0, 1);
    // Compares addresses, not contents: play has to continue in the record that was loaded, since
    // changes to a copy would not be in the next save.
    EXPECT_EQ(gc->CurrentActiveLevel->levelSaveData, record);
    EXPECT_EQ(wheel.extraWords->extraWordsText->text(), "1");
}

TEST_F(GameControllerTest, TheSaveFileIsPrivateToItsUser) {
    // Read and write for the owner, read for everyone else. The save must end up without the last
    // two, even when it replaces a file that had them.
    const fs::perms everyoneReads =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    // Written fresh, and over a save left readable by everyone (as earlier runs wrote it).
    for (bool earlierSave : {false, true}) {
        SCOPED_TRACE(earlierSave);
        Make();
        if (earlierSave) {
            ASSERT_TRUE(eng::files::writeText(SavePath(), R"({"coins":7})", false));
            // Set explicitly, since the mode of a newly written file can depend on the process's
            // umask.
            fs::permissions(SavePath(), everyoneReads);
        }
        runner->start();
        runner->runFrames(1);
        runner->pause();
        runner->step();
        // The mask leaves just the nine permission bits, so special mode bits do not affect the
        // comparison.
        EXPECT_EQ(fs::status(SavePath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        runner.reset();
    }
}

TEST_F(GameControllerTest, AControllerGoneBeforeItStartedLeavesTheSaveAlone) {
    Make();
    const std::string saved = R"({"levels":[],"coins":777,"game_points":0,"num_levels_till_ad_shown":0})";
    ASSERT_TRUE(eng::files::writeText(SavePath(), saved));
    runner->start();
    // Removed after the scene was built but before its first frame, so this controller has not
    // read the save. If it wrote on its way out, default values would replace the 777 coins.
    eng::destroy(gcNode);
    runner->runFrames(2);
    EXPECT_EQ(eng::files::readText(SavePath()).value_or(""), saved);
}

// ---------------------------------------------------------------- level start

TEST_F(GameControllerTest, StartLevelSetsTheChosenWorldAndLevel) {
    Start();
    // The arguments count from 0 while the chosen world and level count from 1, so pack 1, level 2
    // becomes world 2, level 3.
    gc->StartLevel(1, 0, 2);
    ASSERT_TRUE(gc->CurrentActiveLevel);
    EXPECT_EQ(gc->CurrentActiveLevel->levelData->Id(), "b3");
    EXPECT_EQ(GameState::chosenWorld, 2);
    EXPECT_EQ(GameState::chosenLevel, 3);
    EXPECT_EQ(gc->worldIndex, 40);
    EXPECT_EQ(eng::Prefs::getInt("lp_1"), 1);
    EXPECT_NE(gc->GetLevelSaveData("b3"), nullptr);
    EXPECT_EQ(wheel.wheel->letterUIs.size(), 3u);

    // Positions past the end are ignored.
    for (auto [p, c, l] : {std::tuple{2, 0, 0}, std::tuple{1, 1, 0}, std::tuple{1, 0, 3}, std::tuple{-1, 0, 0}}) {
        gc->StartLevel(p, c, l);
        EXPECT_EQ(gc->CurrentActiveLevel->levelData->Id(), "b3");
    }
    EXPECT_EQ(gc->levelSaveDatas.size(), 1u);
}

// ---------------------------------------------------------------- word flow

TEST_F(GameControllerTest, WordsSpelledTwiceAreCountedOnce) {
    Start();
    gc->StartLevel(0, 0, 1); // CAT, ACT, AT; extra words TA, CA
    eng::Node* counter = &wheel.extraWords->node();
    const float restX = counter->anchoredPosition().x;
    // Watches 20 frames for any sideways movement. Calling it also lets those frames pass, so a
    // shake that has begun is over before the next word is spelled.
    auto counterShakes = [&] {
        bool moved = false;
        for (int i = 0; i < 20; ++i) {
            runner->step();
            moved = moved || counter->anchoredPosition().x != restX;
        }
        return moved;
    };

    Spell("AT");
    Spell("AT");
    EXPECT_EQ(Record().foundWords, (std::vector<std::string>{"AT"}));
    // The shake marks a repeated extra word. A repeated word of the level, and an extra word found
    // for the first time, leave the counter still.
    EXPECT_FALSE(counterShakes());

    Spell("TA");
    EXPECT_EQ(wheel.extraWords->extraWordsText->text(), "1");
    EXPECT_FALSE(counterShakes());
    Spell("TA");
    EXPECT_EQ(Record().extraWords, 1);
    EXPECT_EQ(Record().foundWords, (std::vector<std::string>{"AT", "TA"}));
    EXPECT_TRUE(counterShakes());
    // An exact comparison: an offset left over from the shake would add up over repeats and push
    // the counter out of place.
    EXPECT_EQ(counter->anchoredPosition().x, restX);

    Spell("XYZ");
    Spell("ta"); // the list is case-sensitive
    EXPECT_EQ(Record().foundWords.size(), 2u);
    EXPECT_EQ(Record().extraWords, 1);

    // With no word board set up, finding every level word does not complete the level: only
    // the picture's answer does. The wheel still counts its words and their coins.
    const int32_t balance = gc->Coins;
    Spell("ACT");
    Spell("CAT");
    EXPECT_EQ(Record().foundWords, (std::vector<std::string>{"AT", "TA", "ACT", "CAT"}));
    EXPECT_FALSE(gc->GetLevelSaveData("l2")->completed);
    EXPECT_EQ(eng::Prefs::getInt("TP"), 0);
    // Longer than the popup's half-second delay, so its absence means that no completion happened,
    // not that it was still waiting.
    runner->runSeconds(0.6);
    EXPECT_FALSE(completePopup->shownWith);
    Spell("CA");
    EXPECT_EQ(Record().extraWords, 2);

    // The answer then completes it, with the popup half a second later and the extra-word coins.
    Solve();
    EXPECT_TRUE(gc->GetLevelSaveData("l2")->completed);
    EXPECT_TRUE(Record().foundWords.empty());
    // Still short of the delay. The helper then runs another 0.55 seconds, which takes the total
    // to 0.95 and past it.
    runner->runSeconds(0.4);
    EXPECT_FALSE(completePopup->shownWith);
    PopupData data = PopupShownAfterCompletion();
    ASSERT_EQ(data.size(), 11u);
    EXPECT_EQ(IntAt(data, 7), 2); // the extra words
    // The balance was read after TA had been spelled, so a gain of 2 for TA and CA shows that
    // extra words are paid at completion and not when they are found.
    EXPECT_EQ(gc->Coins, balance + 2);
}

// ---------------------------------------------------------------- hints

TEST_F(GameControllerTest, HintPricesAndBalances) {
    struct Case {
        const char* name;
        int coins;
        std::function<void(GameController&)> act;
        int balance;
        bool notEnough;
    };
    // Row 1, column 1 is the E of BED, blank at the start and part of no other word.
    auto tapBlank = [](GameController& g) { g.OnWordGridCellClicked(1, 1); };
    // The prices are 10 for a single hint, 50 for a multi hint and 25 for a target hint. For each,
    // one coin less must leave the balance as it was and open the "not enough" popup once. In the
    // last case arming needs 25 of the 60 coins but takes none; the multi hint leaves 10 and the
    // tap charges 25, which gives -15.
    const std::vector<Case> cases = {
        {"single hint with its price", 10, [](GameController& g) { g.ShowHint(); }, 0, false},
        {"single hint one coin short", 9, [](GameController& g) { g.ShowHint(); }, 9, true},
        {"multi hint with its price", 50, [](GameController& g) { g.ShowMultiHint(); }, 0, false},
        {"multi hint one coin short", 49, [](GameController& g) { g.ShowMultiHint(); }, 49, true},
        {"target hint one coin short", 24, [](GameController& g) { g.TogglePlayerSelectingHint(); }, 24, true},
        {"target hint with its price", 25,
         [&](GameController& g) {
             g.TogglePlayerSelectingHint();
             tapBlank(g);
         },
         0, false},
        {"target hint armed, then a multi hint, then the tap", 60,
         [&](GameController& g) {
             g.TogglePlayerSelectingHint();
             g.ShowMultiHint();
             // the multi hint reveals 5 of the 7 blank cells at random; tap one still blank
             const auto& grid = g.CurrentActiveLevel->levelSaveData->characterGrid;
             // The grid is a reference to the live record, so letters the multi hint placed are
             // skipped. A successful tap ends the selecting mode, and the flag in the condition
             // then keeps the remaining blank cells from being tapped and charged too.
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 4; ++c)
                     if (grid[size_t(r)][size_t(c)] == u' ' && g.PlayerSelectingHint) g.OnWordGridCellClicked(r, c);
         },
         -15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        gc->StartLevel(0, 0, 0); // the crossword
        gc->Coins = c.coins;
        c.act(*gc);
        EXPECT_EQ(gc->Coins, c.balance);
        EXPECT_EQ(notEnoughPopup->timesShown, c.notEnough ? 1 : 0);
        EXPECT_FALSE(gc->PlayerSelectingHint);
        // The balance above was assigned directly, without the text being updated. The text can be
        // compared only where a purchase has refreshed it.
        if (!c.notEnough) {
            EXPECT_EQ(CoinText(), std::to_string(c.balance));
        }
        runner.reset();
    }
}

TEST_F(GameControllerTest, HintsRevealTheRightLetters) {
    // Word boards of both forms, so the word flow can complete a level once one is set up.
    configure = [](GameController& g) {
        eng::Node* area = eng::Node::createUI("BoardArea", UiBuild::NewCanvas("BoardCanvas"));
        UiBuild::Place(area, {0, 0}, {900, 900});
        g.wordBoardGrid = WordBoardBuilder::BuildGrid(area);
        g.wordBoardList = WordBoardBuilder::BuildList(area);
    };
    Start();
    gc->StartLevel(0, 0, 0);
    // The board is laid out from the running level, so this has to follow StartLevel.
    gc->wordBoardGrid->Setup(*gc->CurrentActiveLevel);
    auto& grid = Record().characterGrid;

    // The single hint takes the earliest position over the words: A of ABC.
    gc->ShowHint();
    EXPECT_EQ(grid[0][0], u'A');
    EXPECT_TRUE(Record().hintIndicesUsed["ABC"][0]);

    // A tap on a square outside every word, or on a placed letter, does nothing while armed.
    gc->TogglePlayerSelectingHint();
    // The balance is taken after arming, so the check below covers the two taps alone. The first
    // square lies left of the E and belongs to no word; the second holds the A just revealed.
    const int armed = gc->Coins;
    gc->OnWordGridCellClicked(1, 0);
    gc->OnWordGridCellClicked(0, 0);
    EXPECT_EQ(gc->Coins, armed);
    EXPECT_TRUE(gc->PlayerSelectingHint);
    // A second toggle leaves the selecting mode without a tap.
    gc->TogglePlayerSelectingHint();
    EXPECT_FALSE(gc->PlayerSelectingHint);

    // BED's first letter comes from ABC; its hint moves on to the next blank cell.
    Spell("ABC");
    Spell("DOG");
    const WordData* bed = gc->CurrentActiveLevel->levelData->GetLevelWordData("BED");
    // B came with ABC and D with DOG, so the E at index 1 is BED's one blank cell, although BED
    // itself has not been spelled.
    EXPECT_EQ(gc->GetHintIndex(*gc->CurrentActiveLevel, *bed), 1);
    gc->ShowHint(); // reveals E, which finishes BED and with it the level
    EXPECT_TRUE(gc->GetLevelSaveData("g1")->completed);

    // A list level with two letters left: the multi hint reveals both. Without its board set up
    // that finds the word but leaves the level to the picture; with it, the level completes.
    for (bool boardSetUp : {true, false}) {
        SCOPED_TRACE(boardSetUp);
        gc->StartLevel(0, 0, 1);
        if (boardSetUp)
            gc->wordBoardList->Setup(*gc->CurrentActiveLevel);
        else
            gc->wordBoardList->Clear();
        Spell("CAT");
        Spell("ACT");
        const int before = gc->Coins;
        // AT is the word left, and its two letters are fewer than a multi hint can reveal. The
        // full price of 50 is charged all the same.
        gc->ShowMultiHint();
        EXPECT_EQ(gc->Coins, before - 50);
        EXPECT_EQ(Record().foundWords.size(), boardSetUp ? 0u : 3u);  // a completion resets them
        runner->runSeconds(0.6);
        EXPECT_EQ(completePopup->shownWith.has_value(), boardSetUp);
        completePopup->shownWith.reset();
        completePopup->Hide(false, PopupData{std::string("back")});
    }
}

// ---------------------------------------------------------------- completion

TEST_F(GameControllerTest, GamePointsFormula) {
    Start();
    // The expected values fit the number of letters times the whole part of the square root of the
    // level number. For six letters at level 40 the root is 6.3, so 6 * 6 = 36; for three letters
    // at level 5 it is 2.2, so 3 * 2 = 6.
    for (auto [letters, number, points] : {std::tuple{"ABCDE", 1, 5}, std::tuple{"ABCDEF", 40, 36},
                                           std::tuple{"ABCDEFG", 200, 98}, std::tuple{"ABC", 5, 6}}) {
        LevelData data(Json{{"id", "x"}, {"type", 1}, {"letters", letters}}.dump());
        data.GameLevelNumber = number;
        // Sets nothing but the level data, so the points must not depend on a pack, a category or
        // a save record.
        ActiveLevel level;
        level.levelData = &data;
        EXPECT_EQ(gc->CalculateGamePointsAwardedForLevel(level), points) << letters << " " << number;
    }
}

TEST_F(GameControllerTest, FirstCompletionRaisesProgressKeysAndARepeatDoesNot) {
    // The reports the achievements count: one per first solve.
    MilestoneRecorder recorder;
    std::vector<ProgressEvents::Milestone>& reports = recorder.reports;
    Start();
    gc->StartLevel(1, 0, 2); // world 2, level 3; GameLevelNumber 5, 3 letters
    Spell("RAT");
    Solve();
    PopupData first = PopupShownAfterCompletion();
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(std::any_cast<ActiveLevel>(first[0]).levelData->Id(), "b3");
    EXPECT_FALSE(BoolAt(first, 1));
    // Entry 2 is the points total before the completion and entry 3 the points it awarded: 0 and 6
    // here, then 6 and 0 for the repeat.
    EXPECT_EQ(IntAt(first, 2), 0);
    EXPECT_EQ(IntAt(first, 3), 6);
    EXPECT_EQ(IntAt(first, 4), 0); // the category is not complete yet
    EXPECT_EQ(IntAt(first, 7), 0); // RAT is a level word, not an extra word
    EXPECT_EQ(gc->GamePoints, 6);
    EXPECT_TRUE(eng::log::capturedContains("[GameController] Level 5 complete"));
    // The logged value is the count before this completion raised it; the key itself reads 1
    // afterwards.
    EXPECT_TRUE(eng::log::capturedContains("THE TP IS 0"));

    // The world in worldProgress counts from 1 and the pack in maxLevel from 0, so worldProgress2
    // and maxLevel1 both belong to the pack just played. The last two keys belong to the other
    // pack and must stay 0.
    auto keys = [] {
        return std::vector<int>{eng::Prefs::getInt("TP"), eng::Prefs::getInt("worldProgress2"),
                                eng::Prefs::getInt("maxLevel1"), eng::Prefs::getInt("1-2"),
                                eng::Prefs::getInt("worldProgress1"), eng::Prefs::getInt("maxLevel0")};
    };
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(gc->GetLevelSaveData("b3")->completed);
    EXPECT_TRUE(gc->GetLevelSaveData("b3")->foundWords.empty());
    EXPECT_EQ(reports, std::vector{ProgressEvents::Milestone::WordLevelSolved});

    const int coinsBefore = gc->Coins;
    gc->StartLevel(1, 0, 2);
    Solve();
    PopupData repeat = PopupShownAfterCompletion();
    EXPECT_TRUE(BoolAt(repeat, 1));
    EXPECT_EQ(IntAt(repeat, 2), 6);
    EXPECT_EQ(IntAt(repeat, 3), 0);
    EXPECT_EQ(gc->GamePoints, 6);
    EXPECT_EQ(gc->Coins, coinsBefore);
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(reports.size(), 1u) << "a repeat reports nothing";
    // The ad service counts completions, not first solves, so the repeat is included here while
    // the progress keys and the points leave it out.
    EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 2);
}

TEST_F(GameControllerTest, ProgressCountersAtTheTopOfTheRangeStayThere) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // One more than the largest 32-bit value does not fit the type, and a wrapped count would read
    // as negative progress. The raise has to stop at the limit.
    Start();
    // A damaged or edited preferences file: each count the completion raises already full.
    for (const char* key : {"TP", "worldProgress2", "maxLevel1"}) eng::Prefs::setInt(key, kMax);
    gc->StartLevel(1, 0, 2);  // world 2, pack 1
    Solve();
    for (const char* key : {"TP", "worldProgress2", "maxLevel1"}) EXPECT_EQ(eng::Prefs::getInt(key), kMax) << key;
    // This key was not filled up, so it shows that the completion did run its progress step and
    // the full counters were not merely left out.
    EXPECT_EQ(eng::Prefs::getInt("1-2"), 1);
}

TEST_F(GameControllerTest, TheShopAndTheAdRewardsCreditTheWordGameWhileItRuns) {
    Start();
    ASSERT_EQ(CoinWallet::Current(), static_cast<CoinWallet*>(gc));
    CoinWallet::Current()->Credit(2500);
    EXPECT_EQ(gc->Coins, 3500);
    EXPECT_EQ(CoinText(), "3500");
    CoinWallet::Current()->Credit(-100); // never a debit
    EXPECT_EQ(gc->Coins, 3500);
    // Leaves room for 10 coins and then credits 30000. The balance must stop at the maximum
    // instead of wrapping to a negative number.
    gc->Coins = std::numeric_limits<int32_t>::max() - 10;
    CoinWallet::Current()->Credit(30000);
    EXPECT_EQ(gc->Coins, std::numeric_limits<int32_t>::max());

    eng::destroy(gcNode);
    // The frame lets the destruction finish. After that the wallet must be empty, or the shop
    // would credit a controller that no longer exists.
    runner->step();
    EXPECT_EQ(CoinWallet::Current(), nullptr);
}

TEST_F(GameControllerTest, CategoryAndExtraWordAwardsUseTheMultiplier) {
    configure = [](GameController& g) { g.coinsMultiplier = 2; };
    Start();
    gc->StartLevel(1, 0, 0);
    Solve();
    gc->StartLevel(1, 0, 2); // b2 never opened: the category is not complete
    Solve();
    EXPECT_FALSE(gc->IsCategoryCompleted(gc->packInfos[1].categoryInfos[0]));
    // Two of the category's three levels are done and no extra words were found, so nothing has
    // been paid yet.
    EXPECT_EQ(gc->Coins, 1000);
    // Clears the popup data of the two completions above, so that what is read next belongs to b2.
    PopupShownAfterCompletion();

    gc->StartLevel(1, 0, 1);
    // Sets the count directly instead of spelling three extra words; the award is worked out from
    // this number.
    gc->CurrentActiveLevel->levelSaveData->extraWords = 3;
    Solve();
    PopupData data = PopupShownAfterCompletion();
    // Traces both payments. The category's 50 is reported without the multiplier and paid as 50 *
    // 2, from 1000 to 1100. The 3 extra words pay 3 * 2 = 6, from 1100 to 1106.
    EXPECT_EQ(IntAt(data, 4), 50);
    EXPECT_EQ(IntAt(data, 5), 1000);
    EXPECT_EQ(IntAt(data, 6), 1100);
    EXPECT_EQ(IntAt(data, 7), 3);
    EXPECT_EQ(IntAt(data, 8), 1100);
    EXPECT_EQ(IntAt(data, 9), 1106);
    EXPECT_EQ(gc->Coins, 1106);
    EXPECT_TRUE(BoolAt(data, 10)); // the category holds the catalogue's last level
}

TEST_F(GameControllerTest, ASolvedPictureCompletesTheRunningLevelOnce) {
    Start();
    gc->StartLevel(1, 0, 0);
    // The picture's board as its set-up leaves it: the answer "ox" in two slots.
    gc->word = "ox";
    PictureAnswerLevel::rightAnswerNoSpaces = "ox";
    std::vector<eng::ui::Text*> slots;
    for (int i = 0; i < 2; ++i) {
        eng::Node* n = eng::Node::createUI("Slot" + std::to_string(i), wheel.root->root());
        auto* field = n->addComponent<LetterField>();
        field->text = n->addComponent<eng::ui::Text>();
        slots.push_back(field->text);
        gc->letterFieldsListUI.push_back(field);
    }
    gc->levelStart = 1;

    // Two filled slots with a wrong letter must not complete the level. Upper-case letters are
    // used against the lower-case answer, so the later match also shows that case is ignored.
    slots[0]->setText("O");
    slots[1]->setText("O");
    runner->runFrames(3);
    EXPECT_FALSE(gc->GetLevelSaveData("b1")->completed);

    slots[1]->setText("X");
    runner->step();
    EXPECT_TRUE(gc->GetLevelSaveData("b1")->completed);
    EXPECT_TRUE(gc->CompleteWasShown);
    // The right letters stay in the slots for this whole second while the frames go on. A check
    // that fired on every frame would raise the popup, ad and progress counts past 1.
    runner->runSeconds(1);
    EXPECT_EQ(completePopup->timesShown, 1);
    EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 1);
    EXPECT_EQ(eng::Prefs::getInt("TP"), 1);
}

// ---------------------------------------------------------------- navigation

TEST_F(GameControllerTest, NextLevelNavigation) {
    Start();
    // Builds a position without starting a level, so no record is created and the running level
    // does not change. Its pointers lead into packInfos, which must not be resized while they are
    // in use.
    auto at = [&](int p, int c, int l) {
        ActiveLevel level;
        level.packInfo = &gc->packInfos[size_t(p)];
        level.categoryInfo = &level.packInfo->categoryInfos[size_t(c)];
        level.levelData = gc->GetLevelData(p, c, l);
        return level;
    };
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    // Begins at an invalid value, so the checks below show that the call wrote the index.
    int32_t index = -1;
    ASSERT_TRUE(gc->GetNextLevel(at(0, 0, 0), pack, category, index));
    EXPECT_EQ(gc->GetLevelData(0, 0, index), &category->LevelDatas[size_t(index)]);
    EXPECT_EQ(index, 1);
    // l2 is the last level of pack 0's one category, so the search has to move on to the first
    // level of pack 1.
    ASSERT_TRUE(gc->GetNextLevel(at(0, 0, 1), pack, category, index));
    EXPECT_EQ(pack, &gc->packInfos[1]);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(gc->GetNextLevel(at(1, 0, 2), pack, category, index));
    EXPECT_TRUE(gc->IsLastLevel(*gc->GetLevelData(1, 0, 2)));
    EXPECT_FALSE(gc->IsLastLevel(*gc->GetLevelData(0, 0, 1)));

    // Every level completed: the Next indices point one past the last level.
    for (auto [p, l] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}}) {
        gc->StartLevel(p, 0, l);
        EXPECT_FALSE(gc->LastLevelCompleted);
        Solve();
    }
    EXPECT_TRUE(gc->LastLevelCompleted);
    EXPECT_EQ(gc->NextPackIndex, 1);
    // Pack 1 has levels 0 to 2, so 3 is no valid position. Code that uses the Next indices must
    // expect the null that GetLevelData returns for it.
    EXPECT_EQ(gc->NextLevelIndex, 3);
    EXPECT_EQ(gc->GetLevelData(gc->NextPackIndex, gc->NextCategoryIndex, gc->NextLevelIndex), nullptr);

    PackInfo* p = nullptr;
    CategoryInfo* c = nullptr;
    LevelData* d = nullptr;
    EXPECT_TRUE(gc->FindInfos("b2", p, c, d));
    EXPECT_EQ(d, gc->GetLevelData(1, 0, 1));
    EXPECT_FALSE(gc->FindInfos("nope", p, c, d));
    // A failed search also resets its outputs: both still pointed at the pack and level of b2 from
    // the call before.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(d, nullptr);
}

TEST_F(GameControllerTest, ClosingTheCompletePopup) {
    Start();
    // Showing both screens builds the history that the cancel below steps back through, from
    // "game" to "level".
    screens->Show("level");
    screens->Show("game");
    // The assertion inside returns from this lambda alone, so a popup that did not open is
    // reported but the test carries on.
    auto complete = [&](int p, int l) {
        gc->StartLevel(p, 0, l);
        Solve();
        runner->runSeconds(0.55);
        ASSERT_TRUE(completePopup->isShowing);
    };

    // "play_next" after the last level of a pack opens the first level of the next pack.
    complete(0, 1);
    // l2 ends pack 0, so the level opened is in another pack and the chosen world has to change
    // with it.
    completePopup->Hide(false, PopupData{std::string("play_next")});
    EXPECT_EQ(gc->CurrentActiveLevel->levelData->Id(), "b1");
    EXPECT_EQ(GameState::chosenWorld, 2);
    runner->runSeconds(0.6);

    // The popup's own "back" leaves the screen alone; a cancel goes back one screen.
    complete(1, 0);
    completePopup->Hide(false, PopupData{std::string("back")});
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    runner->runSeconds(0.6);
    complete(1, 0);
    // Cancelled and without data, unlike the "back" above, which closes the popup normally with a
    // result.
    completePopup->Hide(true);
    EXPECT_EQ(screens->CurrentScreenId(), "level");
    runner->runSeconds(0.6);

    // "play_next" on the catalogue's last level goes home.
    screens->Show("game");
    complete(1, 2);
    completePopup->Hide(false, PopupData{std::string("play_next")});
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    // With no level left to open, the running level stays b3 while the screen changes.
    EXPECT_EQ(gc->CurrentActiveLevel->levelData->Id(), "b3");
}

} // namespace
