#pragma once
// The terms-of-use dialog of a first launch. Agreeing records the agreement and, on the way,
// picks the player's language number from the language the localisation service reports, so
// the first picture-answer levels use the answer table of the device's language.
//
// The handlers do not close the dialog: the template wires the agree button to close it after
// agreeing, and the link leaves it open. The back key closes it through the dialog base
// without agreeing, so it comes back on the next visit of the start scene.
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "framework/dialog.h"

class FirstTimeDialog : public Dialog {
    ENG_COMPONENT(FirstTimeDialog, "FirstTimeDialog")
public:
    // Plain integer preferences; "firstLaunch" is 1 once the player has agreed.
    static constexpr const char* kFirstLaunchKey = "firstLaunch";
    static constexpr const char* kLanguageNumberKey = "numberLanguae";
    // Plain string preference: the language code current at agreement (kept for the record).
    static constexpr const char* kFirstLanguageCodeKey = "firstLanguageCodeAC";

    // Opens DataContainer::TermsOfUseURL in the in-app browser.
    void OpenTermsOfUse();
    // Stores the current language code, its language number (0 for a code the table does not
    // hold, or none) and "firstLaunch" = 1.
    void AgreeTermsOfUse();

    // Whether the player has agreed already.
    static bool HasAgreed();
};

namespace TermsDialog {

// The template for the dialog slot DialogType::FirstTime: title, message, the terms link and
// the agree button, in the theme's dialog frame.
eng::Template Template();

} // namespace TermsDialog
