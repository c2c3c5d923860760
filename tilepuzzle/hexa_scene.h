#pragma once
// Scene 6, "HexaPuzzle": the field and the tray on a hexagon pattern, the caption "Level N",
// the hint button with the balance, a pause button (the Pause dialog: continue, replay, back to
// the level list) and a replay button that asks first and then starts the level again from an
// empty field. Dialogs: Pause 1, YesNo 3, Shop 5, Complete 7, LevelGift 9. The back key leads
// to the level list while no dialog is open and closes the open dialog otherwise.
//
// Layering of the canvas, bottom to top: background and pattern, the field (under-layer,
// slots and stones, placed pieces, hint ghosts, match highlights), the tray (cells, pieces),
// the buttons, and the drag layer that carries the piece in the finger's hold.
#include "engine/core/node.h"

namespace HexaPuzzleScene {

void Build();

// The Pause dialog of the puzzle: the framework's buttons and one back to the level list.
eng::Template PauseTemplate();

} // namespace HexaPuzzleScene
