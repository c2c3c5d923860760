#pragma once
// The avatar chooser (dialog type AvatarList, 18) and the player's score zone on the journal's
// leaderboard tab, whose avatar icon opens it.
//
// Rules:
//   - The back key does not close the chooser (its step replaces the base's back-key check);
//     its close button does.
//   - Choosing an avatar shows the picture "avatars/avatar_" + number on the score zone's icon;
//     a picture the resources lack leaves the icon as it was. The choice is not stored, so the
//     next visit of the start scene shows the default icon again.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "framework/dialog.h"
#include "framework/dialog_controller.h"
#include "shell/journal.h"

class AvatarListDialog : public Dialog {
    ENG_COMPONENT(AvatarListDialog, "AvatarListDialog")
public:
    // Where the chooser finds the player's avatar image when it starts.
    static constexpr const char* kAvatarIconPath = "JournalCanvas/Journal/Leaderboard/myScoreZone/icon";
    static constexpr int kAvatars = 6;

    eng::Ref<eng::ui::Image> My_Avatar;
    int currentAvatar = 0;

    void onStart() override;
    void onUpdate() override {}

    void Try_Avatar_Free(int index);
    void Try_Avatar_Paid(int index);

    static std::string PicturePath(int index);
    static eng::Template Template();

private:
    void RefreshAvatar();
};

namespace AvatarList {

// The score zone on the journal's leaderboard tab: the avatar icon, a button that opens the
// chooser of `dialogs` (whose AvatarList slot it fills), and its caption.
eng::Node* AddToJournal(const Journal::Built& journal, DialogController* dialogs);

} // namespace AvatarList
