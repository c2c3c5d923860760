#pragma once
// Where the engagement features sit in the scenes:
//   - the word game's scene gets the screens "settings", "moregames" and "community", the ways
//     to them on its main screen, the how-to-play tutorial behind a button there, and the
//     information, reset, data and registration dialogs in its dialog layer;
//   - the start scene gets the information, reset and data dialogs, and the consent popup on
//     the picture quiz menu's privacy button.
// The rate screen belongs to the rating prompt; the settings screen's rate button asks for it
// by name, and without it the screen controller logs and stays where it is.
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "framework/dialog.h"
#include "framework/screen_controller.h"
#include "shell/start_menu_scene.h"

namespace EngagementScenes {

// For WordGameScene::BuildWith's extra screens.
void AddToWordGame(eng::Node* canvas, ScreenController& screens);
// `consentButton` is the menu's privacy button (may be null).
void AddToStartMenu(StartMenu::Scene& scene, eng::ui::Button* consentButton);

} // namespace EngagementScenes

// Puts templates into the scene's dialog manager when it is created, for dialog layers that
// were built before the templates' owners joined the scene.
class DialogSlots : public eng::Component {
    ENG_COMPONENT(DialogSlots, "DialogSlots")
public:
    std::vector<std::pair<DialogType, eng::Template>> slots;
    void onCreate() override;
};

// Shows whether the music (or sound) switch on its node is on: the caption "On"/"Off" of its
// child "State" and a dimmer colour while off.
class AudioSwitchLook : public eng::Component {
    ENG_COMPONENT(AudioSwitchLook, "AudioSwitchLook")
public:
    bool music = true;
    void onUpdate() override;

private:
    int shown_ = -1;
};
