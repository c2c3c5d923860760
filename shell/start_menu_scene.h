#pragma once
// The start-up scene (build index 0, "StartMenu"): the standard scene objects, the dialog layer
// with the quit question and the terms dialog, the start-up controller with its logo caption and
// reward badge, and the two ways into the game.
#include "engine/core/node.h"

namespace StartMenu {

inline constexpr int kBuildIndex = 0;
inline constexpr const char* kSceneName = "StartMenu";
// Where the two buttons lead (both behind the screen fader).
inline constexpr int kWordGameScene = 5;
inline constexpr int kWorldMapScene = 2;
// The caption's size before the controller sizes it for the language.
inline constexpr int kCaptionDefaultSize = 44;

// The quit question with the localised texts.
eng::Template QuitQuestionTemplate();

} // namespace StartMenu

// The scene builder, for the scene registry.
void BuildStartMenuScene();
