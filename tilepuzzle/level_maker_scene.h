#pragma once
// Scene 7 "LevelMaker": the tile puzzle's level maker (make_level_controller.h). The app
// registers it, and the start menu leads to it, in development builds only.
namespace LevelMakerScene {

void Build();

} // namespace LevelMakerScene
