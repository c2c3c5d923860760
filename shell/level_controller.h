#pragma once
// Level progress in the encrypting preference layer: the highest unlocked level of each world,
// a current level, a moved level and the best star count of each level. Nothing here saves the
// store to disk; the scene controllers do that at scene start and on pause and resume.
#include <cstdint>

struct LevelController {
    LevelController() = delete;

    // "current_level", default 1.
    static int32_t GetCurrentLevel();
    static void SetCurrentLevel(int32_t level);

    // "unlocked_level_world_<world>", default 1: every world starts with its first level open.
    static int32_t GetUnlockLevel(int32_t world);
    // Stores the value as given (no maximum is kept, so a smaller value lowers the progress).
    static void SetUnlockLevel(int32_t world, int32_t level);

    // "moved_level", default 1.
    static int32_t GetMovedLevel();
    static void SetMovedLevel(int32_t value);

    // "num_star_level_<level>", default defaultStar.
    static int32_t GetNumStar(int32_t level, int32_t defaultStar = 0);
    // Keeps the best: stores max(stored or 0, value).
    static void SetNumStar(int32_t level, int32_t value);
};
