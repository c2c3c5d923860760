#pragma once
// The start-up scene (build index 0, "StartMenu"): the standard scene objects, the dialog layer
// with the quit question and the terms dialog, the start-up controller with its logo caption and
// reward badge, and the two ways into the game.
#include "engine/core/node.h"

namespace StartMenu {

// The caption's size before the controller sizes it for the language.
inline constexpr int kCaptionDefaultSize = 44;

// The quit question with the localised texts.
eng::Template QuitQuestionTemplate();

} // namespace StartMenu

// The scene builder, for the scene registry.
void BuildStartMenuScene();
