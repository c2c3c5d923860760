#pragma once
#include "engine/core/engine.h"

namespace app {
// Registers every scene of the game by build index and name.
void registerScenes(eng::SceneRegistry& registry);
} // namespace app
