/*
 * Sends a back key press to Game_Controller's OnComplete while the win panel is active in the
 * hierarchy, otherwise to the road's Step.
 */
#include "emojiquiz/level_back_key.h"

#include "emojiquiz/game_controller.h"
#include "engine/core/input.h"

void LevelBackKey::onUpdate() {
    if (!eng::Input::getKeyDown(eng::Key::Back)) return;
    if (eng::Node* win = winPanel.get(); win && win->activeInHierarchy()) {
        if (Game_Controller* gc = Game_Controller::instance.get()) gc->OnComplete();
        return;
    }
    if (BackKeyRoad* r = road.get()) r->Step();
}
