#pragma once
// Starts the reveal mode of a level's picture by its game type: the hook the screen calls
// while it builds a level. Every level is announced as Default today, which starts none.
#include "engine/core/node.h"
#include "picturequiz/level_info.h"
#include "picturequiz/task_records.h"

void StartRevealMode(eng::Node& taskImage, GameType type, const LevelInfo& data);
