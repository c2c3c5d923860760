/*
 * Keeps per-level values under keys made of a prefix, a world and a level. The level-making flag
 * is different: it lives in process memory and starts false on each run. The two position helpers
 * only convert between text and vector.
 */
#include "shell/level_store.h"

#include <limits>

#include "engine/storage/prefs.h"
#include "engine/util/numbers.h"

namespace Tarnwick {
namespace {
// The middle underscore keeps keys distinct: world 1 level 12 and world 11 level 2 would otherwise
// both end in "112".
std::string levelKey(const char* prefix, int32_t world, int32_t level) {
    return prefix + std::to_string(world) + "_" + std::to_string(level);
}
bool makingLevel = false;
} // namespace

std::string Utils::GetLevelData(int32_t world, int32_t level) {
    return eng::SecurePrefs::getString(levelKey("level_data_", world, level));
}
void Utils::SetLevelData(int32_t world, int32_t level, std::string_view data) {
    eng::SecurePrefs::setString(levelKey("level_data_", world, level), data);
}

int32_t Utils::GetNumMoves(int32_t world, int32_t level) {
    return eng::SecurePrefs::getInt(levelKey("num_move_", world, level), 0);
}
void Utils::IncreaseNumMoves(int32_t world, int32_t level) {
    const int32_t moves = GetNumMoves(world, level);
    // Adding 1 at the maximum would be signed overflow, which is undefined in C++.
    if (moves == std::numeric_limits<int32_t>::max()) return;
    eng::SecurePrefs::setInt(levelKey("num_move_", world, level), moves + 1);
}

bool Utils::IsGiftReceived(int32_t world, int32_t level) {
    return eng::SecurePrefs::getBool(levelKey("received_gift_", world, level), false);
}
void Utils::ReceiveGift(int32_t world, int32_t level) {
    eng::SecurePrefs::setBool(levelKey("received_gift_", world, level), true);
}

bool Utils::IsMakingLevel() { return makingLevel; }
void Utils::SetMakingLevel(bool making) { makingLevel = making; }

eng::Vector2 Utils::ConvertToVector2(std::string_view text, bool* ok) {
    const size_t comma = text.find(',');
    const std::optional<int> x = eng::parseInt(text.substr(0, comma));
    // The missing comma is tested first because npos + 1 wraps to 0, which would parse the whole
    // text again as y. As it is, "7" gives (7, 0) with ok false.
    const std::optional<int> y =
        comma == std::string_view::npos ? std::nullopt : eng::parseInt(text.substr(comma + 1));
    if (ok) *ok = x && y;
    return eng::Vector2{static_cast<float>(x.value_or(0)), static_cast<float>(y.value_or(0))};
}

std::string Utils::ConvertToString(eng::Vector2 v) { return eng::shortest(v.x) + "," + eng::shortest(v.y); }

} // namespace Tarnwick
