#pragma once
// The start-up scene (build index 0, "StartMenu"): the standard scene objects, the dialog layer
// with the quit question and the terms dialog, the start-up controller with its logo caption,
// the journal with its open button (which carries the reward badge), and the ways into the game.
// The picture quiz adds its main menu to the scene from above (the app does it), on a canvas
// sorted between the scene's canvas and the journal's.
#include "engine/core/node.h"
#include "framework/dialog_controller.h"
#include "shell/first_scene_controller.h"
#include "shell/journal.h"

namespace StartMenu {

// The caption's size before the controller sizes it for the language.
inline constexpr int kCaptionDefaultSize = 44;

// The quit question with the localised texts.
eng::Template QuitQuestionTemplate();

// Canvas order of the scene: the start menu (0) < a menu added from above < the journal.
inline constexpr int kAddedMenuSortingOrder = 10;
inline constexpr int kJournalSortingOrder = 20;
// Where the card of the scene's buttons leaves room for an added menu's play button, and the
// first row under the card that is free for its other buttons (design units from the centre).
inline constexpr float kPictureQuizPlayY = -40;
inline constexpr float kFreeRowsTopY = -620;

struct Scene {
    eng::Node* canvas = nullptr;
    // Panels added to the scene that answer the back key go into its `panels`.
    FirstSceneController* controller = nullptr;
    // The journal, whose tabs features added from above fill.
    Journal::Built journal;
    // The scene's dialog manager, whose empty slots features added from above fill.
    DialogController* dialogs = nullptr;
};

// Builds the scene and hands back what a menu added from above needs.
Scene Build();

} // namespace StartMenu

// The scene builder, for the scene registry.
void BuildStartMenuScene();
