#include "shell/back_key_hides.h"

#include "engine/core/input.h"
#include "framework/dialog_controller.h"

void BackKeyHides::onUpdate() {
    if (!eng::Input::getKeyDown(eng::Key::Back)) return;
    // A dialog over the panel takes the key for itself.
    if (DialogController* dc = DialogController::instance.get(); dc && dc->IsDialogShowing()) return;
    node().setActive(false);
}
