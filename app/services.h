#pragma once

namespace app {
// Connects the framework's service slots to the modules that fill them (sounds, scene loading,
// game state), so framework code never links against the game modes.
void wireServices();
} // namespace app
