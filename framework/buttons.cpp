/*
 * Turns button clicks and key presses into scene loads, dialogs, stored sound settings and changes
 * of look. A click reaches the virtual OnButtonClick through the listener that MyButton::onStart
 * adds, and each override calls its base first, so the click sound and the flip of a toggle come
 * before the action itself. The dialog, sound and music singletons are looked up at each use, and
 * a missing one skips just the step that needs it.
 */
#include "framework/buttons.h"

#include "engine/render/sprite_resources.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/dialog_controller.h"
#include "framework/scene_loader.h"

bool AnyDialogShowing() {
    DialogController* dc = DialogController::instance.get();
    return dc && dc->IsDialogShowing();
}

void PlayButtonClick() {
    if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
}

namespace {

// An unset key and the value Count both mean that there is no key. Both are ruled out before the
// input query, which also keeps an empty optional from being dereferenced.
bool KeyWentDown(bool useKeyCode, const std::optional<eng::Key>& key) {
    return useKeyCode && key && *key != eng::Key::Count && eng::Input::getKeyDown(*key);
}

// The result can be null, so callers test it before use; `who` tells the log which button asked.
DialogController* Manager(const char* who) {
    DialogController* dc = DialogController::instance.get();
    if (!dc) eng::log::warning(std::string("[") + who + "] no dialog manager in the scene");
    return dc;
}

} // namespace

// ---- MyButton ----

void MyButton::onStart() {
    button = getComponent<eng::ui::Button>();
    if (!button) return; // stays silent
    // The listener holds a Ref and tests it at each click instead of keeping a raw `this`. The
    // call inside is virtual, so subclasses add no listener of their own, but one that overrides
    // onStart must call the base version or its clicks go unheard.
    eng::Ref<MyButton> self(this);
    button->onClick.add(
        [self] {
            if (MyButton* b = self.get()) b->OnButtonClick();
        },
        self);
}

void MyButton::OnButtonClick() { PlayButtonClick(); }

// ---- TButton and the audio toggles ----

void TButton::SetIsOn(bool value) {
    isOn = value;
    UpdateButtons();
}

void TButton::UpdateButtons() {
    if (auto* img = getComponent<eng::ui::Image>()) img->setSprite(isOn ? on : off);
}

// The state flips here, before a subclass goes on, so the toggles read the new value of isOn after
// this call. With isOn true, a click makes it false, shows `off`, and the subclass then stores
// false.
void TButton::OnButtonClick() {
    MyButton::OnButtonClick();
    isOn = !isOn;
    UpdateButtons();
}

void ButtonMusicToggle::onStart() {
    TButton::onStart();
    // Takes the starting look from the stored setting; SetIsOn changes the picture and does not
    // write the setting back.
    SetIsOn(Music::IsEnabled());
}

void ButtonMusicToggle::OnButtonClick() {
    TButton::OnButtonClick();
    if (Music* m = Music::instance.get()) m->SetEnabled(isOn, true);
    else eng::log::warning("[ButtonMusicToggle] no music player in the scene");
}

void ButtonSoundToggle::onStart() {
    TButton::onStart();
    iconSound = eng::findByName("iconSound");
    if (!iconSound) eng::log::warning("[ButtonSoundToggle] no object named iconSound");
    SetIsOn(Sound::IsEnabled());
    // SetIsOn refreshes the image on the button's own object only, so the separate icon needs this
    // call, made after isOn is set.
    UpdateIcon();
}

void ButtonSoundToggle::OnButtonClick() {
    TButton::OnButtonClick();
    if (Sound* s = Sound::instance.get()) s->SetEnabled(isOn);
    else eng::log::warning("[ButtonSoundToggle] no sound player in the scene");
    UpdateIcon();
}

void ButtonSoundToggle::UpdateIcon() {
    eng::Node* icon = iconSound.get();
    auto* img = icon ? icon->getComponent<eng::ui::Image>() : nullptr;
    if (!img) return;
    const char* name = isOn ? kIconOn : kIconOff;
    eng::SpritePtr sprite = SoundIcons::Load(name);
    if (!sprite) eng::log::warning(std::string("[ButtonSoundToggle] no picture named ") + name);
    img->setSprite(sprite);
}

// ---- one-action buttons ----

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = Manager("ButtonPause"))
        dc->ShowDialog(dc->GetDialog(DialogType::Pause), DialogShow::REPLACE_CURRENT);
}

void ButtonPlay::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(gotoIndex, useScreenFader);
}

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    // Without confirmation the reload runs at once. Otherwise it waits in the dialog's callback,
    // bound through a Ref to this button, and a scene without a dialog manager gets a warning and
    // no reload.
    if (!showConfirmDialog) {
        Replay();
        return;
    }
    if (DialogController* dc = Manager("ButtonReplay"))
        dc->ShowYesNoDialog("", kConfirmText, eng::bind(eng::Ref<ButtonReplay>(this), &ButtonReplay::Replay), {},
                            DialogShow::STACK);
}

void ButtonReplay::Replay() { CUtils::ReloadScene(useScreenFader); }

void ButtonGotoScene::onUpdate() {
    // The key is tested first, so dialogs are looked up only on a frame where it went down. Going
    // through OnButtonClick gives the key the same click sound as a press.
    if (KeyWentDown(useKeyCode, keyCode) && !AnyDialogShowing()) OnButtonClick();
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void ButtonOpenDialog::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = Manager("ButtonOpenDialog")) dc->ShowDialog(dialogType, dialogShow);
}

void GotoScene::LoadScene() { CUtils::LoadScene(sceneIndex, useScreenFader); }

void GotoScene::onUpdate() {
    if (KeyWentDown(useKeyCode, keyCode) && !AnyDialogShowing()) LoadScene();
}

// ---- ButtonAnim ----

void ButtonAnim::onEnable() { SetPressed(false); }
void ButtonAnim::onPointerDown(eng::ui::PointerEventData&) { SetPressed(true); }
void ButtonAnim::onPointerUp(eng::ui::PointerEventData&) { SetPressed(false); }

// onEnable comes here with false, so a button disabled while held down does not come back looking
// pressed.
void ButtonAnim::SetPressed(bool pressed) {
    if (auto* a = getComponent<eng::Animator>()) a->setBool(kPressedParam, pressed);
}

// ---- CButton ----

void CButton::SetText(const std::string& text) {
    if (eng::Node* n = buttonText.get())
        if (auto* t = n->getComponent<eng::ui::Text>()) t->setText(text);
}

void CButton::SetActiveSprite(bool active) {
    isActive = active;
    if (auto* b = button.get()) b->setInteractable(active);

    const eng::Color none{0, 0, 0, 0};
    // Both colours must be set before either is applied; with just one set, the label keeps its
    // colour in both states.
    if (eng::Node* n = buttonText.get(); n && !(activeTextColor == none) && !(inActiveTextColor == none))
        if (auto* t = n->getComponent<eng::ui::Text>()) t->setColor(active ? activeTextColor : inActiveTextColor);

    const auto& sprites = active ? activeSprites : inactiveSprites;
    if (sprites.size() < images.size())
        eng::log::warning("[CButton] " + std::to_string(images.size()) + " images but " +
                          std::to_string(sprites.size()) + (active ? " active" : " inactive") + " sprites");
    // Stops at the shorter list. With three images and two sprites, images 0 and 1 change and
    // image 2 keeps the sprite it had; surplus sprites are ignored without a warning.
    for (size_t k = 0; k < images.size() && k < sprites.size(); ++k)
        if (auto* img = images[k].get()) img->setSprite(sprites[k]);
}

// ---- ToggleButton ----

void ToggleButton::SetIsOn(bool value) {
    isOn = value;
    UpdateButtons();
}

void ToggleButton::Toggle() { SetIsOn(!isOn); }

// Switches whole objects on and off, not just their pictures, so the hidden button cannot be
// clicked. Either reference may be empty.
void ToggleButton::UpdateButtons() {
    if (auto* b = on.get()) b->node().setActive(isOn);
    if (auto* b = off.get()) b->node().setActive(!isOn);
}

// ---- EncreaseTapArea ----

void EncreaseTapArea::onCreate() {
    eng::Node* zone = eng::Node::createUI(kZoneName, nodePtr());
    zone->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    zone->setPivot({0.5f, 0.5f});
    zone->setLocalPosition({0, 0, 0});
    zone->setAnchoredPosition({0, 0});
    zone->setLocalScale({1, 1, 1});
    zone->setSizeDelta({width, height});
    zone->addComponent<EmptyGraphic>();
    auto* relay = zone->addComponent<eng::ui::EventRelay>();
    // The zone takes the pointer hits itself, so the relay runs each event again on the button's
    // object. The handlers keep a Ref to that object and their own copy of `type`, because the
    // loop variable is gone by the time an event arrives.
    eng::Ref<eng::Node> target(nodePtr());
    for (auto type : {eng::ui::EventType::PointerDown, eng::ui::EventType::PointerUp, eng::ui::EventType::PointerClick})
        relay->on(type).add([target, type](eng::ui::PointerEventData& e) {
            if (eng::Node* t = target.get()) eng::ui::execute(t, e, type);
        });
}

void EncreaseTapArea::OnValidate() {
    const eng::Node& n = node();
    if (!n.isUIRect()) return;
    // Sizes only grow here: on an element 100 wide, a width of 80 becomes 100 and a width of 150
    // stays.
    width = std::max(width, n.rectWidth());
    height = std::max(height, n.rectHeight());
}
