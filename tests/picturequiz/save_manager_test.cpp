/*
 * Checks how the quiz's record is read from and written to saves.json. The first test puts bad
 * text in the private folder, lets a store load it, then writes and restarts to see the new record
 * come back. The second uses SaveManager directly and compares the exact text it writes, then
 * loads that file into another manager. Start must run before a file is placed, because it sets
 * the private folder that PrivateFile points into.
 */
#include "picturequiz/save_manager.h"

#include <gtest/gtest.h>

#include "engine/util/log.h"
#include "store_fixture.h"

namespace {

using SaveManagerTest = StoreTest;

// Read in binary so the bytes compare exactly; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAsideAndANewRecordStarts) {
    // Only its first half is written. The 500 differs from the 75 start coins, so a balance of 75
    // shows that nothing was taken from the broken text.
    const std::string good = R"({"coinsCount": 500, "levelsInfo": [{"directoryName": "3", "currentLevel": 4}]})";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"corrupt", "\x01garbage{{"},
        {"half-written", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
    };
    for (const Case& c : cases) {
        Start();
        // Start keeps the private folder between rows, so the copy set aside by the previous row
        // is removed; otherwise the check that one exists could pass on the old file.
        fs::remove(PrivateFile("saves.json.bad"));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store is made.
        std::ofstream(PrivateFile("saves.json"), std::ios::binary) << c.text;
        DataManager* dm = MakeStore([](DataManager& d) { d.startCoins = 75; });
        EXPECT_EQ(dm->GetCoinsCount(), 75) << c.what;
        EXPECT_TRUE(dm->saveInstance().saveData.levelsInfo.empty()) << c.what;
        EXPECT_TRUE(eng::log::capturedContains("saves.json.bad")) << c.what;
        // The bad file is moved, not copied: its old name is free and its bytes are unchanged
        // under the new one.
        EXPECT_FALSE(fs::exists(PrivateFile("saves.json"))) << c.what;
        ASSERT_TRUE(fs::exists(PrivateFile("saves.json.bad"))) << c.what;
        EXPECT_EQ(ReadFile(PrivateFile("saves.json.bad")), c.text) << c.what;

        // The next write starts a good file; a restart reads it back.
        dm->SaveGameState(LevelInfo("9", 2));
        // A new runner on the same folder, so level 2 can only come from the file.
        Start();
        dm = MakeStore([](DataManager& d) { d.startCoins = 75; });
        EXPECT_EQ(dm->saveInstance().GetDirectoryState("9").currentLevel, 2) << c.what;
        fs::remove(PrivateFile("saves.json"));
    }
}

TEST_F(SaveManagerTest, TheFileKeepsItsMembersInOrderAndEntriesInStoreOrder) {
    Start();
    SaveManager save;
    save.SetCoinsData(42);
    LevelInfo a("animals", 3);
    a.openedPlanks = {1, 4};
    a.maskPath = "kept";
    save.SetDirectoryState(a);
    save.SetDirectoryState(LevelInfo("money", 250));
    // Storing "animals" again replaces it and moves it to the end.
    a.currentLevel = 5;
    save.SetDirectoryState(a);
    EXPECT_EQ(save.GetUnlockedDirectories(), (std::vector<std::string>{"money", "animals"}));
    // Compared as text, since a parsed comparison would not notice a change in member order or
    // layout.
    EXPECT_EQ(save.Serialize(), R"({
    "coinsCount": 42,
    "levelsInfo": [
        {
            "directoryName": "money",
            "currentLevel": 250,
            "lettersOppened": 0,
            "isLettersRemoved": false,
            "openedPictures": 0,
            "openedPlanks": [],
            "maskPath": ""
        },
        {
            "directoryName": "animals",
            "currentLevel": 5,
            "lettersOppened": 0,
            "isLettersRemoved": false,
            "openedPictures": 0,
            "openedPlanks": [
                1,
                4
            ],
            "maskPath": "kept"
        }
    ]
})");

    // What is written reads back as it was, stored mask path included.
    const std::string path = PrivateFile("saves.json").string();
    ASSERT_TRUE(save.Save(path));
    // The second argument is 0, yet the texts must match, so the 42 coins come from the file.
    SaveManager back(path, 0);
    EXPECT_EQ(back.Serialize(), save.Serialize());

    // An unknown directory: a fresh level-1 entry that is not stored.
    EXPECT_EQ(back.GetDirectoryState("birds").currentLevel, 1);
    // Still two entries: asking for "birds" added none.
    EXPECT_EQ(back.GetUnlockedDirectories().size(), 2u);
}

TEST_F(SaveManagerTest, TheMaskPathIsRecomputedFromTheDirectoryNameAndUnsafeNamesAreRefused) {
    Start();
    EXPECT_EQ(LevelInfo::MaskPathFor("animals"), (fs::path(privateFolder) / "animalsmask.png").string());
    // The refused names are empty, hold a slash, a backslash or a null character, or contain ".."
    // even in the middle. The length 3 is needed because a plain literal would end at the null and
    // become "a".
    for (const std::string& bad : {std::string(""), std::string("a/b"), std::string("a\\b"), std::string(".."),
                                  std::string("x..y"), std::string("a\0b", 3)})
        EXPECT_EQ(LevelInfo::MaskPathFor(bad), std::nullopt) << bad;
}

} // namespace
