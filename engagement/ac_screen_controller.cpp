/*
 * Counts the stored achievement flags and writes the result into the label.
 */
#include "engagement/ac_screen_controller.h"

#include <string>

#include "engine/storage/prefs.h"
#include "engine/ui/text.h"

void AcScreenController::onStart() {
    instance = this;
    Add_completeAc();
}

void AcScreenController::Add_completeAc() {
    // Counting restarts from 0 because onStart and onEnable both call this, and their results must
    // not add up.
    NUMBER = 0;
    for (int n = 1; n <= kFlags; ++n)
        if (eng::Prefs::getInt("ac" + std::to_string(n), 0) == 1) ++NUMBER;
    if (eng::Node* node = done_achievement_text.get())
        if (auto* t = node->getComponent<eng::ui::Text>()) t->setText(std::to_string(NUMBER) + "/" + std::to_string(kShownTotal));
}
