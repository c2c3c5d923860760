#pragma once
// Puts every reveal mode on a level's picture, dormant: pixelate, zoom and erasure disabled,
// planks and image text waiting for their start, the marker, and the templates and materials
// each needs (plank, aim, puff, scraper, flake). The box collider the erasure and planks modes
// measure the picture by is added disabled, so a dormant picture catches no physics query;
// StartRevealMode switches it on for those two modes. The picture's grid layout (off until the
// planks start) places only the planks: the picture's own children are left out of it.
#include "engine/core/node.h"

void AddDormantRevealModes(eng::Node& taskImage);
