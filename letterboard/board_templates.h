#pragma once
// The look of the letter board: the generated sprites "board_letter" (empty slot) and
// "button_letter" (filled slot, tile face), the tile's two clips, and the templates of a tile
// and a slot. The engine has no registry of sprites by name, so the two sprites are reached
// through LetterBoardSprites::Get(name); they are made once per engine instance.
#include <string_view>

#include "engine/anim/clip.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace LetterBoardSprites {
// "board_letter" or "button_letter" (generated, shared per engine instance); any other name is
// loaded from the resources (null and a warning when missing).
eng::SpritePtr Get(std::string_view name);
eng::SpritePtr EmptySlot();
eng::SpritePtr Filled();
} // namespace LetterBoardSprites

namespace LetterBoardTemplates {
// A tile: rounded "button_letter" face in the tile colour, Button -> Letter::OnClick, opacity
// group, ClipPlayer with "FadeIn"/"FadeOut", child "Text" (bold, dark). Image and text start off.
eng::Template Tile();
// A slot: rounded "board_letter" Image, child "Text" (bold, white, empty), LetterField.
eng::Template Slot();
// The two clips of the tile.
eng::ClipPtr FadeInClip();
eng::ClipPtr FadeOutClip();
} // namespace LetterBoardTemplates
