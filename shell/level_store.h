#pragma once
// Three small values per level of a world, in the encrypting preference layer: the level's
// saved layout text, a count of its starts and moves, and whether its one-time gift was handed
// out. The tile puzzle keeps its progress here, and the emoji quiz reads and writes the same
// keys: the picture level and the tile puzzle of one world and level share "level_data_w_l" and
// "num_move_w_l" (and, through LevelController, "unlocked_level_world_w"), so the world map
// shows one progress for both ways of playing a level.
//
// Keys are built from the decimal numbers without leading zeros ("level_data_2_7"). Nothing here
// saves the store to disk; the scene controllers do that at scene start and on pause.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/util/math.h"

namespace Tarnwick {

struct Utils {
    Utils() = delete;

    // "level_data_<world>_<level>", empty when none is stored.
    static std::string GetLevelData(int32_t world, int32_t level);
    static void SetLevelData(int32_t world, int32_t level, std::string_view data);

    // "num_move_<world>_<level>", 0 when none is stored.
    static int32_t GetNumMoves(int32_t world, int32_t level);
    // Stores GetNumMoves + 1 (saturating at the top of the range).
    static void IncreaseNumMoves(int32_t world, int32_t level);

    // "received_gift_<world>_<level>", false when none is stored.
    static bool IsGiftReceived(int32_t world, int32_t level);
    static void ReceiveGift(int32_t world, int32_t level);

    // True while a level maker scene is open: it sets the flag when it wakes and clears it when
    // it is destroyed (the maker lives above this folder, so it reports itself here).
    static bool IsMakingLevel();
    static void SetMakingLevel(bool making);

    // "c,r" split at "," and both fields parsed as decimal integers. A field that is not a
    // whole number reads as 0 and `ok` (when given) becomes false, so a caller can tell a
    // damaged stored position from the cell (0, 0).
    static eng::Vector2 ConvertToVector2(std::string_view text, bool* ok = nullptr);
    // x and y in the shortest decimal form, joined by ",".
    static std::string ConvertToString(eng::Vector2 v);
};

} // namespace Tarnwick
