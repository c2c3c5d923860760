#include "shell/game_state.h"

#include "engine/core/node.h"

int32_t GameState::chosenWorld = 1;
int32_t GameState::chosenLevel = 1;
bool GameState::canPlay = true;
StoredValue<int32_t> GameState::hint{"hint", 5};

namespace {
// Each engine instance stands for a new launch: the in-memory part starts again from scratch.
// A listener left on the hint by an earlier run would point into objects that are gone.
const bool kResetRegistered = [] {
    eng::onReset([] {
        GameState::chosenWorld = 1;
        GameState::chosenLevel = 1;
        GameState::canPlay = true;
        GameState::hint.onValueChanged = nullptr;
    });
    return true;
}();
} // namespace
