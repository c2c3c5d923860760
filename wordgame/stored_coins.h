#pragma once
// The word game's balance while its scene does not run: coins bought in a shop outside the word
// game are added to "coins" in its save file (read, add, atomic write), so the game finds them
// when it next loads. A missing file is a player who has not played yet: the balance they will
// start with is the starting coins plus the new ones. A file that is not a readable save is left
// for the game to set aside, and nothing is credited.
#include <cstdint>
#include <string>

namespace WordGameStoredCoins {

// Answers false (with a warning) when the coins could not be stored.
bool Credit(int32_t coins, const std::string& saveFileName = "save", int32_t startingCoins = 1000);

} // namespace WordGameStoredCoins
