#pragma once
// The two persistent ad controllers, placed in the start scene: the first of each survives
// every later scene load, and a copy made when the start scene loads again removes itself.
#include "engine/core/node.h"

namespace AdScenes {

void PlaceAdControllers();

} // namespace AdScenes
