/*
 * Checks the stored progress behind LevelController: the unlocked level of each world, the best
 * stars of each level, and the current and moved levels. The tests write through the static
 * setters, then read back through the getters or straight from eng::SecurePrefs, so the key names
 * are pinned as well as the values. The runner is created for each test but not started, since no
 * scene takes part.
 */
#include "shell/level_controller.h"

#include <gtest/gtest.h>

#include "engine/storage/prefs.h"
#include "engine/test/runner.h"

namespace {

class LevelControllerTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
};

TEST_F(LevelControllerTest, FreshInstallReadsDefaults) {
    for (int world = 1; world <= 6; ++world) EXPECT_EQ(LevelController::GetUnlockLevel(world), 1) << world;
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelController::GetMovedLevel(), 1);
    EXPECT_EQ(LevelController::GetNumStar(7), 0);
    // The second argument is the answer for a level with nothing stored: level 7 gives 2 here and
    // 0 without it.
    EXPECT_EQ(LevelController::GetNumStar(7, 2), 2);
}

TEST_F(LevelControllerTest, UnlockLevelIsPerWorldAndStoredAsGiven) {
    LevelController::SetUnlockLevel(2, 4);
    EXPECT_EQ(LevelController::GetUnlockLevel(2), 4);
    EXPECT_EQ(LevelController::GetUnlockLevel(1), 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(3), 1);

    LevelController::SetUnlockLevel(2, 5);
    LevelController::SetUnlockLevel(2, 1);  // no maximum is kept
    EXPECT_EQ(LevelController::GetUnlockLevel(2), 1);

    LevelController::SetUnlockLevel(12, 9);
    EXPECT_EQ(eng::SecurePrefs::getInt("unlocked_level_world_12"), 9);
    EXPECT_EQ(LevelController::GetUnlockLevel(1), 1);  // "..._1" and "..._12" are distinct keys
}

TEST_F(LevelControllerTest, StarsKeepTheBest) {
    struct Case {
        int stored;  // -100: nothing stored
        int value;
        int expected;
    };
    // With 3 stored, a 2 is dropped; with 1 stored, a 3 replaces it. With nothing stored the
    // comparison starts from 0, so -1 still reads as 0.
    const Case cases[] = {{3, 2, 3}, {-100, 2, 2}, {-100, -1, 0}, {1, 3, 3}, {2, 2, 2}};
    for (const auto& c : cases) {
        // Without this the best of the previous case would carry over and hide a lower value.
        eng::SecurePrefs::deleteKey("num_star_level_7");
        if (c.stored != -100) eng::SecurePrefs::setInt("num_star_level_7", c.stored);
        LevelController::SetNumStar(7, c.value);
        EXPECT_EQ(LevelController::GetNumStar(7), c.expected) << c.stored << " then " << c.value;
    }
    EXPECT_EQ(LevelController::GetNumStar(8), 0);
}

TEST_F(LevelControllerTest, CurrentAndMovedLevelStoreAsGiven) {
    LevelController::SetCurrentLevel(12);
    LevelController::SetMovedLevel(-3);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 12);
    EXPECT_EQ(LevelController::GetMovedLevel(), -3);
    EXPECT_EQ(eng::SecurePrefs::getInt("current_level"), 12);
    EXPECT_EQ(eng::SecurePrefs::getInt("moved_level"), -3);
}

TEST_F(LevelControllerTest, ProgressIsInTheEncryptingLayerAndClearedByDeleteAll) {
    LevelController::SetUnlockLevel(4, 20);
    LevelController::SetNumStar(3, 3);
    LevelController::SetCurrentLevel(5);
    EXPECT_FALSE(eng::Prefs::hasKey("unlocked_level_world_4"));
    EXPECT_TRUE(eng::SecurePrefs::hasKey("unlocked_level_world_4"));
    EXPECT_TRUE(eng::SecurePrefs::hasKey("num_star_level_3"));

    // Clearing the plain layer must also clear the encrypted one, so the getters fall back to
    // their defaults.
    eng::Prefs::deleteAll();
    EXPECT_EQ(LevelController::GetUnlockLevel(4), 1);
    EXPECT_EQ(LevelController::GetNumStar(3), 0);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
}

} // namespace
