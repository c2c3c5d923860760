/*
 * Turns each back press, from the key or the bound button, into one call of Step. Step is a chain
 * of early returns that looks up the dialog, popup and screen controllers afresh, so scenes
 * lacking some of them simply fall through.
 */
#include "framework/back_key_road.h"

#include "engine/core/input.h"
#include "framework/buttons.h"
#include "framework/dialog_controller.h"
#include "framework/popup_controller.h"
#include "framework/scene_loader.h"
#include "framework/screen_controller.h"

bool BackKeyRoad::Step() {
    if (DialogController* dc = DialogController::instance.get(); dc && dc->current.get()) return false;
    if (PopupController* pc = PopupController::Instance())
        for (const PopupInfo& info : pc->popupInfos)
            if (Popup* p = info.popup.get(); p && p->isShowing) {
                p->OnBackKey();
                return true;
            }
    // Walks from the end: with two active cards, the first press hides the later one and the
    // second press the earlier.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (eng::Node* card = it->get(); card && card->activeInHierarchy()) {
            card->setActive(false);
            return true;
        }
    // With an empty back stack a non-home screen falls through to backScene.
    if (ScreenController* sc = ScreenController::Instance();
        sc && sc->CurrentScreenId() != sc->homeScreenId && !sc->backStack.empty()) {
        sc->Back();
        return true;
    }
    if (backScene == SceneIds::kNoIndex) return false;
    CUtils::LoadScene(backScene, true);
    return true;
}

void BackKeyRoad::onUpdate() {
    if (eng::Input::getKeyDown(eng::Key::Back)) Step();
}

BackKeyRoad* BackKeyRoad::Create(int backScene, eng::ui::Button* button) {
    auto* road = eng::Node::create("BackKeyRoad")->addComponent<BackKeyRoad>();
    road->backScene = backScene;
    if (button) {
        // The click handler holds a reference, not the raw pointer, because the button may outlive
        // the road; the click then still sounds but no step is taken.
        eng::Ref<BackKeyRoad> ref(road);
        button->onClick.add([ref] {
            PlayButtonClick();
            if (BackKeyRoad* r = ref.get()) r->Step();
        });
    }
    return road;
}
