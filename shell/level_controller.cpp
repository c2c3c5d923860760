/*
 * Maps level progress to integer preferences, using two fixed keys and two families of keys built
 * from a world or level number. No value is held here, so each getter asks the store again.
 */
#include "shell/level_controller.h"

#include <algorithm>
#include <string>

#include "engine/storage/prefs.h"

namespace {
const char* const kCurrentLevel = "current_level";
const char* const kMovedLevel = "moved_level";
std::string unlockKey(int32_t world) { return "unlocked_level_world_" + std::to_string(world); }
std::string starKey(int32_t level) { return "num_star_level_" + std::to_string(level); }
} // namespace

int32_t LevelController::GetCurrentLevel() { return eng::SecurePrefs::getInt(kCurrentLevel, 1); }
void LevelController::SetCurrentLevel(int32_t level) { eng::SecurePrefs::setInt(kCurrentLevel, level); }

int32_t LevelController::GetUnlockLevel(int32_t world) { return eng::SecurePrefs::getInt(unlockKey(world), 1); }
void LevelController::SetUnlockLevel(int32_t world, int32_t level) {
    eng::SecurePrefs::setInt(unlockKey(world), level);
}

int32_t LevelController::GetMovedLevel() { return eng::SecurePrefs::getInt(kMovedLevel, 1); }
void LevelController::SetMovedLevel(int32_t value) { eng::SecurePrefs::setInt(kMovedLevel, value); }

int32_t LevelController::GetNumStar(int32_t level, int32_t defaultStar) {
    return eng::SecurePrefs::getInt(starKey(level), defaultStar);
}
void LevelController::SetNumStar(int32_t level, int32_t value) {
    // The old count is read with an explicit 0, so a first result is compared with 0. With 3
    // stored, a replay worth 1 writes 3 again.
    eng::SecurePrefs::setInt(starKey(level), std::max(GetNumStar(level, 0), value));
}
