#pragma once
// The framework's button behaviours. MyButton plays the click sound and is the base of the
// buttons that do one thing on a click (toggles, pause, play, replay, go to a scene, open a
// dialog); the others are small helpers put next to buttons: a press animation driver, a button
// with active and inactive looks, a two-button toggle and a larger invisible tap area.
// GotoScene is the scene jump as a plain component, usually bound to the back key.
#include <optional>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/dialog.h"
#include "framework/scene_ids.h"
#include "framework/sound_icons.h"

// True while the scene's dialog manager has a current dialog (also while it plays its hide
// animation). A scene without a manager has none showing.
bool AnyDialogShowing();

// Plays the default click through the scene's sound player, when there is one.
void PlayButtonClick();

class MyButton : public eng::Component {
    ENG_COMPONENT(MyButton, "MyButton")
public:
    // Takes the button on its own object and listens to its clicks.
    void onStart() override;
    // Plays the click; subclasses add what their click does after calling this.
    virtual void OnButtonClick();

protected:
    eng::Ref<eng::ui::Button> button;
};

// A two-state button showing `on` or `off` on the image of its own object.
class TButton : public MyButton {
    ENG_COMPONENT(TButton, "TButton")
public:
    bool isOn = false;
    eng::SpritePtr on, off;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void UpdateButtons();
    void OnButtonClick() override;
};

// Shows and stores the music switch.
class ButtonMusicToggle : public TButton {
    ENG_COMPONENT(ButtonMusicToggle, "ButtonMusicToggle")
public:
    void onStart() override;
    void OnButtonClick() override;
};

// Shows and stores the sound switch, with the icon of the object "iconSound".
class ButtonSoundToggle : public TButton {
    ENG_COMPONENT(ButtonSoundToggle, "ButtonSoundToggle")
public:
    static constexpr const char* kIconOn = SoundIcons::kOn;
    static constexpr const char* kIconOff = SoundIcons::kOff;

    void onStart() override;
    void OnButtonClick() override;

private:
    void UpdateIcon();
    eng::Ref<eng::Node> iconSound;
};

// Opens the pause dialog in place of the current one.
class ButtonPause : public MyButton {
    ENG_COMPONENT(ButtonPause, "ButtonPause")
public:
    void OnButtonClick() override;
};

class ButtonPlay : public MyButton {
    ENG_COMPONENT(ButtonPlay, "ButtonPlay")
public:
    int gotoIndex = SceneIds::kPictureLevel;
    bool useScreenFader = false;
    void OnButtonClick() override;
};

class ButtonReplay : public MyButton {
    ENG_COMPONENT(ButtonReplay, "ButtonReplay")
public:
    static constexpr const char* kConfirmText = "Do you want to replay the game ?";

    bool showConfirmDialog = false;
    bool useScreenFader = false;
    void OnButtonClick() override;
    // Reloads the current scene.
    void Replay();
};

// Loads a scene on a click, and on its key while no dialog is showing (with the back key the
// scene's back button and the key do the same, and an open dialog keeps the key for itself).
class ButtonGotoScene : public MyButton {
    ENG_COMPONENT(ButtonGotoScene, "ButtonGotoScene")
public:
    int sceneIndex = SceneIds::kStartMenu;
    bool useScreenFader = false;
    bool useKeyCode = false;
    std::optional<eng::Key> keyCode;

    void onUpdate() override;
    void OnButtonClick() override;
};

class ButtonOpenDialog : public MyButton {
    ENG_COMPONENT(ButtonOpenDialog, "ButtonOpenDialog")
public:
    DialogType dialogType = DialogType::QuitGame;
    DialogShow dialogShow = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING;
    void OnButtonClick() override;
};

// The scene jump without the button base and without a click sound.
class GotoScene : public eng::Component {
    ENG_COMPONENT(GotoScene, "GotoScene")
public:
    int sceneIndex = SceneIds::kStartMenu;
    bool useScreenFader = false;
    bool useKeyCode = false;
    std::optional<eng::Key> keyCode;

    virtual void LoadScene();
    void onUpdate() override;
};

// Drives the bool "isPressed" of the state machine on its object from the pointer; the press
// look itself belongs to the state machine.
class ButtonAnim : public eng::Component, public eng::ui::PointerDownHandler, public eng::ui::PointerUpHandler {
    ENG_COMPONENT(ButtonAnim, "ButtonAnim")
public:
    static constexpr const char* kPressedParam = "isPressed";

    void onEnable() override;
    void onPointerDown(eng::ui::PointerEventData& e) override;
    void onPointerUp(eng::ui::PointerEventData& e) override;

private:
    void SetPressed(bool pressed);
};

// A button with an active and an inactive look: sprites per image, a label colour per look and
// the button's interactable flag.
class CButton : public eng::Component {
    ENG_COMPONENT(CButton, "CButton")
public:
    std::vector<eng::Ref<eng::ui::Image>> images;
    // The sprite of image k at index k.
    std::vector<eng::SpritePtr> activeSprites, inactiveSprites;
    // Either left at (0, 0, 0, 0) switches the colour change off.
    eng::Color activeTextColor{0, 0, 0, 0};
    eng::Color inActiveTextColor{0, 0, 0, 0};
    eng::Ref<eng::ui::Button> button;
    eng::Ref<eng::Node> buttonText;

    bool IsActive() const { return isActive; }
    void SetText(const std::string& text);
    void SetActiveSprite(bool active);

private:
    bool isActive = true;
};

// Two buttons of which exactly one is visible. Nothing happens at start: until the first write
// the two stay as the scene has them.
class ToggleButton : public eng::Component {
    ENG_COMPONENT(ToggleButton, "ToggleButton")
public:
    eng::Ref<eng::ui::Button> on, off;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void Toggle();
    void UpdateButtons();

private:
    bool isOn = false;
};

// A list of clips for button sounds; nothing reads it.
class ButtonSound : public eng::Component {
    ENG_COMPONENT(ButtonSound, "ButtonSound")
public:
    enum class Type { Def = 0, Gratz = 1 };
    std::vector<eng::AudioClipPtr> audioClips;
};

// Makes a button easier to hit: a child "Button Hit Zone" of (width, height), centred on the
// button, that draws nothing and passes presses, releases and clicks on to the button.
class EncreaseTapArea : public eng::Component {
    ENG_COMPONENT(EncreaseTapArea, "EncreaseTapArea")
public:
    static constexpr const char* kZoneName = "Button Hit Zone";
    // Draws nothing but takes pointer hits.
    using EmptyGraphic = eng::ui::HitArea;

    float width = 0, height = 0;

    void onCreate() override;
    // The editor-time check: the zone is never smaller than the element itself.
    void OnValidate();
};
