/*
 * Applies the switched-on overrides once at start; each step is independent, and with all switches
 * off nothing is changed.
 */
#include "engagement/development_only.h"

#include "engine/storage/prefs.h"
#include "monetisation/currency_controller.h"
#include "shell/level_controller.h"

void DevelopmentOnly::onStart() {
    if (setRuby) CurrencyController::SetBalance(ruby);
    if (setUnlockLevel) LevelController::SetUnlockLevel(unlockWorld, unlockLevel);
    if (clearAllPrefs) {
        eng::Prefs::deleteAll();  // both layers; the install key file stays
        eng::Prefs::save();
    }
}
