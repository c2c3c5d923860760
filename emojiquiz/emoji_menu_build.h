#pragma once
// The emoji quiz's world-space start menu of the picture level, built under `sceneRoot` in a
// scene that already holds the word table ("Words_Database"): the "MENU" sprites and texts with
// their colliders (play button, level circle, completed count, level indicator, language box,
// music and sound switches), the writer of the menu's texts, the camera that looks at the menu
// and pans to the board on play (clip "nextQuiz"), the start-menu sounds with one press effect,
// and the level reloader. `board` is the screen canvas of the letter board; it stays hidden
// behind the menu until the pan ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace EmojiMenu {

// Where the menu sits and how much of the world the camera shows.
inline constexpr float kMenuX = -8;
inline constexpr float kCameraSize = 6.4f;
inline constexpr float kPanSeconds = 1.0f;

// The language names the menu lists, in the language table's order.
const std::vector<std::string>& LanguageNames();

// The press effect of the menu's sprites lives in a module this one may not include; the app
// hands over how to put it on the camera (which carries the click sound), once at start-up.
// Without one the menu has no press effect.
void SetPressEffect(std::function<void(eng::Node& camera)> addEffect);

} // namespace EmojiMenu

void BuildEmojiMenu(eng::Node& sceneRoot, eng::Node* board);
