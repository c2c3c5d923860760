#pragma once
// What this folder adds to the start scene's journal, from above: the achievements on its
// first tab, and the score zone with the avatar chooser on its second.
#include "shell/start_menu_scene.h"

namespace JournalFeatures {

void AddToStartMenu(StartMenu::Scene& scene);

} // namespace JournalFeatures
