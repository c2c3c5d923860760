#pragma once
// The sound side of the picture quiz's menus, through the name-keyed sound manager
// (MusicManager): named click sounds, and the music and sound switches with their dimmed look.
//
// Rules:
//   - Without a sound manager nothing plays and a switch does nothing (no log: menus run before
//     it starts).
//   - A switch that is off shows its button's image at its alpha minus 0.5 (not clamped); the
//     switch buttons flip the manager's state and move the alpha by 0.5 the matching way, so
//     the look always follows the state.
//   - The manager's music player carries no track (the scene music plays every track), so the
//     music switch also switches the scene music, or the button would change nothing audible.
#include <string_view>

#include "engine/ui/selectable.h"

namespace MenuSound {

inline constexpr float kDimAlpha = 0.5f;

void Play(std::string_view name);
// Lowers the alpha of the button's image by kDimAlpha (the off look).
void Dim(eng::ui::Button* button);
// The start-up look: dims each button whose switch is off.
void ApplyDims(eng::ui::Button* music, eng::ui::Button* sounds);
void ToggleMusic(eng::ui::Button* music);
void ToggleSounds(eng::ui::Button* sounds);

} // namespace MenuSound
