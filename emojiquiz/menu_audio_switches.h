#pragma once
// The music and sound switches of the emoji start menu: the sprites "musicButton" and
// "soundsButton" under "MENU", each with a 2D collider, dimmed to half opacity while off.
//
// Rules:
//   tap     - a pointer release whose zero-length ray at the pointer's world point (main
//             camera, depth 10) hits a switch flips it.
//   state   - the picture quiz's MusicManager holds the switches when it lives (SetMusic,
//             SetSound); otherwise the game's own music and sound switches do. Background music
//             is played by the framework Music only, so its switch always follows the music
//             state, and the framework Sound follows the sound state: a tap is always heard.
//   keys    - the start-menu keys "music" and "sounds" (Sounds, the click of Effect_Button) are
//             written to the same state, so every reader of the emoji menu agrees.
//   dim     - re-applied from the state when created and after every tap. It updates after the
//             menu's Sounds (a later priority), so its dim and keys are the ones that stay.
#include "engine/core/node.h"

class MenuAudioSwitches : public eng::Component {
    ENG_COMPONENT(MenuAudioSwitches, "EmojiQuiz.MenuAudioSwitches")
    ENG_PRIORITY(10)
public:
    static constexpr float kDimmed = 0.5f;

    static bool MusicOn();
    static bool SoundsOn();
    void SetMusic(bool on);
    void SetSounds(bool on);
    void Refresh();

    void onCreate() override { Refresh(); }
    void onUpdate() override;
};
