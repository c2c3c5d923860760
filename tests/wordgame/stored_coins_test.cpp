/*
 * Checks the crediting of coins straight into the save file on disk, with an engine running but an
 * empty scene. Each test prepares the file or leaves it missing, calls Credit and reads the file
 * back.
 */
#include "wordgame/stored_coins.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/files.h"
#include "engine/test/runner.h"
#include "engine/util/json.h"

namespace {

class StoredCoinsTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    std::string path;
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {});
        ASSERT_TRUE(runner.start());
        path = eng::files::join(eng::files::privatePath(), "save.json");
    }
    eng::json::Json read() { return eng::json::parse(*eng::files::readText(path)).value_or(eng::json::Json()); }
};

TEST_F(StoredCoinsTest, AddsToTheSavedBalanceAndKeepsTheRestOfTheSave) {
    ASSERT_TRUE(eng::files::writeText(path, R"({"levels":[{"id":"a","data":{}}],"coins":40,"game_points":7})"));
    ASSERT_TRUE(WordGameStoredCoins::Credit(2500));
    const eng::json::Json root = read();
    EXPECT_EQ(root["coins"], 2540);
    EXPECT_EQ(root["game_points"], 7);
    EXPECT_EQ(root["levels"].size(), 1u);
}

TEST_F(StoredCoinsTest, ANewPlayerKeepsTheStartingCoinsOnTopOfTheBoughtOnes) {
    ASSERT_TRUE(WordGameStoredCoins::Credit(2500));
    // No save was written here, so 3500 is the 2500 credited plus a starting balance of 1000.
    EXPECT_EQ(read()["coins"], 3500);
}

TEST_F(StoredCoinsTest, ASaveThatCannotBeReadIsLeftAloneAndNothingIsCredited) {
    // A syntax error, a balance of the wrong type and a root that is no object.
    for (const char* bad : {"{not json", R"({"coins":"many"})", "[]"}) {
        ASSERT_TRUE(eng::files::writeText(path, bad));
        EXPECT_FALSE(WordGameStoredCoins::Credit(1000)) << bad;
        EXPECT_EQ(*eng::files::readText(path), bad);
    }
}

} // namespace
