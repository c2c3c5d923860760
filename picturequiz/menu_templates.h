#pragma once
// The templates of the picture quiz's menus: a picture-set tile of the directory list, the
// gallery and a language button. Their node names are what the components look for.
//
//   DirectoryTile   a button with the card as its image; children "Image" (the set's picture),
//                   "Text1" (its name) and "Bar" (a clipping track) with "Bar/ProgressBar",
//                   the fill, which starts one width to the left of the track.
//   GalleryPanel    a full-screen panel holding every tap, with a Gallery wired to its title,
//                   picture, answer, reward and number labels, the arrows and the back button.
//   LanguageButton  a button with the flag in the child "Flag" and the name in the child "Text".
#include "engine/core/node.h"

namespace PictureQuizTemplates {

inline constexpr float kTileWidth = 900;
inline constexpr float kTileHeight = 280;

eng::Template DirectoryTile();
eng::Template GalleryPanel();
eng::Template LanguageButton();

} // namespace PictureQuizTemplates
