#pragma once
// The engagement dialogs without behaviour of their own, and the information dialog's template:
//   RegistationDialog  - dialog type OnlineRegistration: online play is not offered yet.
//   DeleteData         - dialog type DeleteData: how the player's data can be removed.
//   Information        - dialog type Information: the legal pages, the reset, the deletion of
//                        the player's data and the two font licences (InformationController).
#include "engine/core/node.h"
#include "framework/dialog.h"

class RegistationDialog : public Dialog {
    ENG_COMPONENT(RegistationDialog, "RegistationDialog")
};

namespace EngagementDialogs {

eng::Template Registration();
eng::Template DeleteData();
eng::Template Information();

} // namespace EngagementDialogs
