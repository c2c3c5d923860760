#include "picturequiz/reveal_start.h"

// The reveal modes (pixelate, zoom, image text, erasure, planks) start here once they exist;
// until then the picture shows as it is, whatever the type.
void StartRevealMode(eng::Node& taskImage, GameType type, const LevelInfo& data) {}
