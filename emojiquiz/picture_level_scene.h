#pragma once
// The picture level's scene ("PictureLevel", build indexes 1 and 4): the emoji quiz controller
// with its two pictures, the level manager, the letter-board screen with its hint panels, the
// win panel, the pause panel, the "not enough coins" popup, the answer tables and the
// emoji quiz's word table and camera.
//
// Scene 1 is the road from a picture directory: when the data store names a current directory,
// the level played is that directory's saved level L (1..200), which sets the chosen world to
// (L - 1) / 40 + 1 and the chosen level to (L - 1) % 40 + 1, the inverse of the store's
// "world offset + chosen level"; a saved level outside 1..200 keeps the chosen world and level.
// Scene 4 plays the chosen world and level as they stand.
namespace PictureLevelScene {

// Lays the picture board out a little larger than the letter board's cell tables, which were
// measured for a smaller design area than this game's 1080x1920.
inline constexpr float kBoardScale = 1.35f;

void Build(int buildIndex);

} // namespace PictureLevelScene
