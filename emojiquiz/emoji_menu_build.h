#pragma once
// The emoji quiz's world-space menu of the picture level, built under `sceneRoot`.
#include "engine/core/node.h"

void BuildEmojiMenu(eng::Node& sceneRoot);
