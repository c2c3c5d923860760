#pragma once
// The engagement dialogs without behaviour of their own, and the information dialog's template:
//   RegistationDialog  - dialog type OnlineRegistration: online play is not offered yet.
//   MoreGamesDialog    - six game links that open nothing (the more-games screen's own links
//                        are `MoreGamesController`'s); no scene opens it.
//   DeleteData         - dialog type DeleteData: how the player's data can be removed.
//   Information        - dialog type Information: the legal pages, the reset, the deletion of
//                        the player's data and the two font licences (InformationController).
#include "engine/core/node.h"
#include "framework/dialog.h"

class RegistationDialog : public Dialog {
    ENG_COMPONENT(RegistationDialog, "RegistationDialog")
};

class MoreGamesDialog : public Dialog {
    ENG_COMPONENT(MoreGamesDialog, "MoreGamesDialog")
public:
    void Open_Game_1() {}
    void Open_Game_2() {}
    void Open_Game_3() {}
    void Open_Game_4() {}
    void Open_Game_5() {}
    void Open_Game_6() {}
};

namespace EngagementDialogs {

eng::Template Registration();
eng::Template DeleteData();
eng::Template Information();

} // namespace EngagementDialogs
