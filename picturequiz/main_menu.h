#pragma once
// The picture quiz's main menu as it sits in the start scene: the data store and the
// name-keyed sound manager (both live across scene loads), and on a canvas of its own above
// the start menu's: the button panel (play, info, language, privacy, music, sound, exit), the
// info panel and the language list; on one more the directory list with its back button and
// gallery. The journal's canvas stays above them.
//
// The language list opens from the language button only: the store's first-start list would
// cover the start menu every mode shares. The privacy (consent) button only clicks here: its
// popup is added from above.
#include "engine/core/node.h"
#include "picturequiz/main_menu_manager.h"
#include "shell/start_menu_scene.h"

namespace PictureQuizMenu {

inline constexpr const char* kCanvasName = "PictureQuizCanvas";
// The list of picture sets and its galleries.
inline constexpr const char* kSetsCanvasName = "PictureSetsCanvas";

// Adds the menu to the start scene being built.
MainMenuManager* AddToStartMenu(StartMenu::Scene& scene);

} // namespace PictureQuizMenu
