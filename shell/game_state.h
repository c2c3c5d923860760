#pragma once
// Where the player is: the world and level chosen in the menus, whether the running level takes
// input, and the tile puzzle's hint balance. Menus write it before loading a game scene and the
// game modes read it when their scene starts.
//
// chosenWorld, chosenLevel and canPlay live in memory for the whole run (they survive scene
// loads and start again at 1, 1, true on the next launch); hint reads and writes the encrypting
// preference layer on every access.
#include <cstdint>

#include "framework/stored_value.h"

struct GameState {
    GameState() = delete;

    static int32_t chosenWorld;  // counted from 1
    static int32_t chosenLevel;  // counted from 1, within chosenWorld
    static bool canPlay;
    static StoredValue<int32_t> hint;  // key "hint", default 5
};
