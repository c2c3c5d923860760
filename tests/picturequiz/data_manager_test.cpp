/*
 * Checks the picture quiz's data store from outside: choosing and loading a language, reading
 * levels for the chosen world and level, and keeping coins and progress. A test puts language
 * files in the streaming folder where it needs them, calls Start for a new run, then MakeStore,
 * which returns a store that has already tried to load its text. Settings the store needs while
 * loading therefore go in through MakeStore's callback. Calling Start and MakeStore again within a
 * test acts as a restart, so values that reappear must have come from the private folder.
 */
#include "picturequiz/data_manager.h"

#include <gtest/gtest.h>

#include "framework/coin_wallet.h"

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "shell/game_state.h"
#include "store_fixture.h"

namespace {

using DataManagerTest = StoreTest;

TEST_F(DataManagerTest, FirstStartWithSeveralLanguagesShowsTheListAndLoadsTheFirstMeanwhile) {
    WriteStreaming("languages.json", R"(["English","Greek","Hindi"])");
    WriteStreaming("English.json", LanguageFile("PLAY"));
    WriteStreaming("Greek.json", LanguageFile("ΠΑΙΞΕ"));
    Start();
    eng::Node* popup = eng::Node::create("LanguagePopup");
    popup->setActive(false);
    // The popup is assigned in the callback because the store decides whether to show it before
    // MakeStore returns; assigning it to dm afterwards would be too late for the check below.
    DataManager* dm = MakeStore([&](DataManager& d) { d.languagePopup = popup; });

    EXPECT_EQ(dm->Languages, (std::vector<std::string>{"English", "Greek", "Hindi"}));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(dm->isLocalizedTextReady);
    EXPECT_EQ(dm->GetLocalizedValue(ElementType::play_button), "PLAY");
    EXPECT_EQ(dm->GetLocalizedValue(ElementType::no), "no");
    EXPECT_EQ(dm->GetLocalizedValue(ElementType::rate), "???");
    EXPECT_EQ(dm->randomLetters, (BoardChars{U'q', U'w'}));
    ASSERT_EQ(dm->levelsData.size(), 1u);
    EXPECT_EQ(dm->levelsData[0].Levels.size(), 3u);
    // The working copy sits in the private folder.
    EXPECT_TRUE(fs::exists(PrivateFile("English.json")));

    // A stored choice is loaded and the list stays shut.
    dm->LoadLocalizedText("Greek");
    EXPECT_EQ(dm->GetLocalizedValue(ElementType::play_button), "ΠΑΙΞΕ");
}

TEST_F(DataManagerTest, TheStoredLanguageIsUsedOnlyWhenItIsOnTheList) {
    WriteStreaming("languages.json", R"(["English","Greek"])");
    WriteStreaming("English.json", LanguageFile("PLAY"));
    WriteStreaming("Greek.json", LanguageFile("ΠΑΙΞΕ"));
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The match is exact: "english" differs from "English" only in case and still counts as
    // unknown, so the first list entry is used. "../prefs" covers a stored value shaped like a
    // path.
    for (const Case c : {Case{"Greek", "ΠΑΙΞΕ"}, Case{"english", "PLAY"}, Case{"../prefs", "PLAY"}}) {
        Start();
        // The choice has to be stored after Start and before MakeStore, since the store reads it
        // while loading.
        eng::Prefs::setString("language", c.stored);
        DataManager* dm = MakeStore();
        // Wrapping "PLAY" in std::string compares the characters; two const char pointers would
        // compare addresses.
        EXPECT_EQ(dm->StoredLanguage(), c.shown == std::string("PLAY") ? "English" : "Greek") << c.stored;
        EXPECT_EQ(dm->GetLocalizedValue(ElementType::play_button), c.shown) << c.stored;
    }
    // A name off the list never becomes a file name: the first language is loaded instead.
    DataManager::Instance->LoadLocalizedText("../Greek");
    EXPECT_EQ(DataManager::Instance->GetLocalizedValue(ElementType::play_button), "PLAY");
}

// This test writes no languages.json, so the list falls back to English alone, and the stored
// "Greek" is overwritten rather than just ignored.
TEST_F(DataManagerTest, OneLanguageIsStoredWhateverWasStoredBefore) {
    WriteStreaming("English.json", LanguageFile("PLAY"));
    Start();
    eng::Prefs::setString("language", "Greek");
    DataManager* dm = MakeStore();
    EXPECT_EQ(dm->Languages, std::vector<std::string>{"English"});
    EXPECT_EQ(eng::Prefs::getString("language"), "English");
    EXPECT_TRUE(dm->isLocalizedTextReady);
}

TEST_F(DataManagerTest, TheWorkingCopyFollowsTheShippedFileOnlyWhenItChanged) {
    WriteStreaming("English.json", LanguageFile("PLAY"));
    Start();
    DataManager* dm = MakeStore();
    const fs::path copy = PrivateFile("English.json");
    // Backdating the copy by a day makes a rewrite visible: a fresh write gets a current time,
    // which cannot be confused with this one even where file times are coarse.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(copy, old);

    dm->LoadLocalizedText("English");
    EXPECT_EQ(fs::last_write_time(copy), old) << "an unchanged file is not rewritten";

    WriteStreaming("English.json", LanguageFile("GO"));
    dm->LoadLocalizedText("English");
    EXPECT_NE(fs::last_write_time(copy), old);
    EXPECT_EQ(dm->GetLocalizedValue(ElementType::play_button), "GO");
}

TEST_F(DataManagerTest, AMissingOrEmptyLanguageFileLeavesTheStoreNotReady) {
    Start();
    DataManager* dm = MakeStore();
    EXPECT_FALSE(dm->isLocalizedTextReady);
    EXPECT_TRUE(eng::log::capturedContains("111111111111111111"));
    EXPECT_EQ(dm->GetLocalizedValue(ElementType::play_button), "???");

    WriteStreaming("English.json", LanguageFile("PLAY"));
    dm->LoadLocalizedText("English");
    ASSERT_TRUE(dm->isLocalizedTextReady);
    WriteStreaming("English.json", "");
    dm->LoadLocalizedText("English");
    // Readiness is withdrawn by a failed reload, not just withheld at the first load. Because
    // levelsData keeps its old content, a filled levelsData is no proof that the last load worked;
    // isLocalizedTextReady is.
    EXPECT_FALSE(dm->isLocalizedTextReady);
    EXPECT_EQ(dm->levelsData.size(), 1u) << "the level sets of the last good file stay";
}

TEST_F(DataManagerTest, GetDataFollowsTheChosenWorldAndLevel) {
    // A hundred levels are needed because the test reads index 85; the default file has three.
    WriteStreaming("English.json", LanguageFile("PLAY", 100));
    Start();
    DataManager* dm = MakeStore([](DataManager& d) { d.defaultWinCoins = 33; });
    // Storing an entry first lets the test see GetData update it. "birds" below has no entry and
    // must not gain one.
    dm->saveInstance().SetDirectoryState(LevelInfo("animals", 1));

    GameState::chosenWorld = 3;
    GameState::chosenLevel = 5;
    CurrentTask t = dm->GetData("animals");
    EXPECT_EQ(dm->currentDir, "animals");
    // World 3 gives an offset of 80, so level 5 becomes 80 + 5 = 85. Answers are numbered from 1,
    // so index 85 holds "animals-86".
    EXPECT_EQ(t.savedData.currentLevel, 85);
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("animals").currentLevel, 85) << "the stored entry follows";
    EXPECT_EQ(t.localizedDir, "animals (loc)");
    EXPECT_EQ(t.dirLength, 100);
    // The level index is the offset plus the chosen level, counted into the list from 0.
    EXPECT_EQ(t.rightAnswer, "animals-86");
    EXPECT_EQ(t.imageText, "text 86");
    // This level takes the defaultWinCoins of 33 set above.
    EXPECT_EQ(t.levelCost, 33);

    // World 7 keeps the previous offset; index 1 is the level that pays its own cost.
    GameState::chosenWorld = 7;
    GameState::chosenLevel = 1;
    t = dm->GetData("animals");
    // The offset of 80 from world 3 is still in force, so level 1 gives 81. World 1 then brings it
    // back to 0, which makes the index 1.
    EXPECT_EQ(t.savedData.currentLevel, 81);
    GameState::chosenWorld = 1;
    t = dm->GetData("animals");
    EXPECT_EQ(t.levelCost, 7);

    // A directory the file does not hold: a fresh, unstored entry; the rest as before.
    t = dm->GetData("birds");
    EXPECT_EQ(t.currentDir, "birds");
    EXPECT_EQ(t.savedData.directoryName, "birds");
    // The task still comes from the animals list at index 1, hence "animals-2", although the
    // directory name is already "birds".
    EXPECT_EQ(t.rightAnswer, "animals-2");
    EXPECT_EQ(dm->saveInstance().GetUnlockedDirectories(), std::vector<std::string>{"animals"});
    // These choices are static and outlive the store, so they are put back to 1 for whatever runs
    // next in this process.
    GameState::chosenWorld = 1;
    GameState::chosenLevel = 1;
}

TEST_F(DataManagerTest, CoinsReachTheDiskOnlyWithASaveAndSurviveARestart) {
    WriteStreaming("English.json", LanguageFile("PLAY"));
    Start();
    DataManager* dm = MakeStore([](DataManager& d) { d.startCoins = 120; });
    EXPECT_EQ(dm->GetCoinsCount(), 120);
    EXPECT_FALSE(fs::exists(PrivateFile("saves.json"))) << "no file before the first write";

    dm->EarnCoins(-30);
    EXPECT_EQ(dm->GetCoinsCount(), 90);
    EXPECT_TRUE(eng::log::capturedContains("coins amount is  90"));
    EXPECT_FALSE(fs::exists(PrivateFile("saves.json")));

    LevelInfo info("7", 8);
    info.lettersOppened = 2;
    // Saving one directory's progress also writes the coin balance, which EarnCoins had changed in
    // memory only.
    dm->SaveGameState(info);
    ASSERT_TRUE(fs::exists(PrivateFile("saves.json")));

    Start();
    dm = MakeStore([](DataManager& d) { d.startCoins = 120; });
    // The saved balance, 120 - 30 = 90, wins over the startCoins of 120 given again at the
    // restart.
    EXPECT_EQ(dm->GetCoinsCount(), 90);
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("7").currentLevel, 8);
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("7").lettersOppened, 2);

    // Clears the opened letters but keeps the level, and writes the result itself: no save follows
    // before the restart.
    dm->ZeroingHintAfterLanguageChanged();
    Start();
    dm = MakeStore();
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("7").lettersOppened, 0);
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("7").currentLevel, 8);
}

TEST_F(DataManagerTest, ShopVideoCoinsReachThisBalanceOnDisk) {
    WriteStreaming("English.json", LanguageFile("PLAY"));
    Start();
    DataManager* dm = MakeStore([](DataManager& d) { d.startCoins = 100; });
    // Stops the test if the store has not filled this hook, before anything is called through it.
    ASSERT_TRUE(CoinWallet::creditPictureQuiz);
    CoinWallet::creditPictureQuiz(150);
    CoinWallet::creditPictureQuiz(-5);  // never a debit
    EXPECT_EQ(dm->GetCoinsCount(), 250);

    Start();
    dm = MakeStore([](DataManager& d) { d.startCoins = 100; });
    EXPECT_EQ(dm->GetCoinsCount(), 250);
    // The "money" entry holds what was gained on top of startCoins: 100 + 150 = 250. Unlike
    // EarnCoins, the credit reached the disk without a separate save.
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("money").currentLevel, 150);
}

TEST_F(DataManagerTest, OneStoreLivesAcrossSceneLoads) {
    Start();
    DataManager* first = MakeStore();
    DataManager* second = MakeStore();
    EXPECT_EQ(DataManager::Instance.get(), first);
    // The second store gives way to the first and is already gone here, so its pointer must not be
    // used.
    EXPECT_FALSE(eng::Ref<DataManager>(second).live());
    EXPECT_EQ(DataManagerNode::Ensure(), first);

    runner->engine().loadScene(1);
    runner->runFrames(2);
    EXPECT_EQ(runner->activeScene().buildIndex, 1);
    EXPECT_EQ(DataManager::Instance.get(), first);
}

TEST_F(DataManagerTest, NewPlayersSeeTheFirstDirectoriesAndUnlockingOpensTheNextOne) {
    WriteStreaming("English.json", R"({"tasksData":[
        {"name":"a","orderNumber":1,"Levels":[]},{"name":"b","orderNumber":2,"Levels":[]},
        {"name":"c","orderNumber":3,"Levels":[]},{"name":"d","orderNumber":4,"Levels":[]}]})");
    Start();
    DataManager* dm = MakeStore();
    EXPECT_EQ(dm->GetUnlockedDirs(), (std::vector<std::string>{"a", "b"}));
    // One call opens c but not d, and gives c a stored entry at level 1.
    dm->UnlockNextLevels(dm->GetUnlockedDirs(), dm->levelsData);
    EXPECT_EQ(dm->GetUnlockedDirs(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dm->saveInstance().GetDirectoryState("c").currentLevel, 1);
    // A locked directory still returns its list, empty here, while an unknown name returns null,
    // so callers must check the pointer before using it.
    EXPECT_EQ(dm->GetTasksInfo("d")->size(), 0u);
    EXPECT_EQ(dm->GetTasksInfo("zz"), nullptr);
}

} // namespace
