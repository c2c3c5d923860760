/*
 * Checks the level store of Tarnwick::Utils: the records kept for a world and level pair, the text
 * form of a position, and the flag for making a level. Records are written through the setters and
 * looked up again both by getter and by raw key in eng::SecurePrefs.
 */
#include "shell/level_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/prefs.h"
#include "engine/test/runner.h"

namespace {

class LevelStoreTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
};

TEST_F(LevelStoreTest, ValuesAreKeptPerWorldAndLevelInTheEncryptedLayer) {
    using Tarnwick::Utils;
    EXPECT_EQ(Utils::GetLevelData(2, 7), "");
    EXPECT_EQ(Utils::GetNumMoves(2, 7), 0);
    EXPECT_FALSE(Utils::IsGiftReceived(2, 7));

    Utils::SetLevelData(2, 7, R"({"piecesPrefs":[]})");
    Utils::IncreaseNumMoves(2, 7);
    Utils::IncreaseNumMoves(2, 7);
    Utils::ReceiveGift(2, 7);

    EXPECT_EQ(Utils::GetLevelData(2, 7), R"({"piecesPrefs":[]})");
    EXPECT_EQ(Utils::GetNumMoves(2, 7), 2);
    EXPECT_TRUE(Utils::IsGiftReceived(2, 7));
    EXPECT_TRUE(eng::SecurePrefs::hasKey("level_data_2_7"));
    EXPECT_TRUE(eng::SecurePrefs::hasKey("num_move_2_7"));
    EXPECT_TRUE(eng::SecurePrefs::hasKey("received_gift_2_7"));
    EXPECT_FALSE(eng::Prefs::hasKey("num_move_2_7"));
    // "2_7" and "27_..." never meet: each number ends at its separator.
    EXPECT_EQ(Utils::GetNumMoves(27, 1), 0);
    EXPECT_EQ(Utils::GetNumMoves(2, 71), 0);

    // The move count stops at the largest 32-bit value, 2147483647, where one more step would
    // otherwise overflow.
    eng::SecurePrefs::setInt("num_move_1_1", std::numeric_limits<int32_t>::max());
    Utils::IncreaseNumMoves(1, 1);
    EXPECT_EQ(Utils::GetNumMoves(1, 1), std::numeric_limits<int32_t>::max());
}

TEST_F(LevelStoreTest, PositionTextRoundTripsAndReportsDamage) {
    using Tarnwick::Utils;
    struct Case { const char* text; float x, y; bool ok; };
    // Each part must be a whole number and is judged by itself: a bad part reads as 0 while the
    // good one is kept, so "a,4" gives (0, 4). "1.5" is refused entirely, not cut to 1.
    const Case cases[] = {
        {"3,4", 3, 4, true}, {"-1,12", -1, 12, true}, {"0,0", 0, 0, true},
        {"3", 3, 0, false}, {"a,4", 0, 4, false}, {"", 0, 0, false}, {"1.5,2", 0, 2, false},
    };
    for (const Case& c : cases) {
        // Starts at the opposite of the expected value, so a converter that never wrote the flag
        // would fail.
        bool ok = !c.ok;
        const eng::Vector2 v = Utils::ConvertToVector2(c.text, &ok);
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(Utils::ConvertToString({3, 4}), "3,4");
    // Fractions are written out although reading takes whole numbers only, so the round trip below
    // uses whole coordinates.
    EXPECT_EQ(Utils::ConvertToString({-1, 0.5f}), "-1,0.5");
    EXPECT_EQ(Utils::ConvertToVector2(Utils::ConvertToString({7, 2})), (eng::Vector2{7, 2}));
}

TEST_F(LevelStoreTest, MakingLevelFlagFollowsTheMaker) {
    EXPECT_FALSE(Tarnwick::Utils::IsMakingLevel());
    Tarnwick::Utils::SetMakingLevel(true);
    EXPECT_TRUE(Tarnwick::Utils::IsMakingLevel());
    // The flag is static; left on, it would break a later test that expects it off.
    Tarnwick::Utils::SetMakingLevel(false);
}

} // namespace
