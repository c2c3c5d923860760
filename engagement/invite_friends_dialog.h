#pragma once
// The dialog that invites friends: one row per invitable friend (picture, name, a tick that
// starts on), and an invite button that sends the ticked friends' ids once enough are ticked.
// No friends' source exists in this game and no code opens it (see face_controller.h); it is
// built and tested against scripted friends.
//
// Rules:
//   - Rows sit 110 apart from the top of the content, whose height becomes 110 x the friends.
//   - Invite reads the ticks of the rows that have a friend (both the rows and the data bound
//     the loop): with fewer than 40 ticked nothing more happens; with 40 or more it raises
//     `onInviteProcessed` with the ticked friends' ids joined by "," and closes.
//   - Each tick change and the invite button play the button click.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/dialog.h"

class Photo;

struct InvitableFriend {
    std::string name, id, avatarUrl;
    bool shouldInvite = true;

    InvitableFriend(std::string id_, std::string name_, std::string avatarUrl_)
        : name(std::move(name_)), id(std::move(id_)), avatarUrl(std::move(avatarUrl_)) {}
};

class RowInviteFriends : public eng::Component {
    ENG_COMPONENT(RowInviteFriends, "RowInviteFriends")
public:
    static constexpr int kPictureSize = 100;

    eng::Ref<eng::ui::Text> nameText;
    eng::Ref<eng::Node> rectTransform;
    eng::Ref<Photo> photo;
    eng::Ref<eng::ui::Toggle> toggleCheck;

    void Build(const std::string& name, const std::string& avatarUrl);
    void OnToggleChanged();
};

class InviteFriendsDialog : public Dialog {
    ENG_COMPONENT(InviteFriendsDialog, "InviteFriendsDialog")
public:
    static constexpr int kRequiredTicks = 40;
    static constexpr float kRowStep = 110;

    // A copy carries a RowInviteFriends.
    eng::Template Row;
    eng::Ref<eng::Node> contentTransform;
    eng::Event<std::string> onInviteProcessed;
    eng::Ref<eng::ui::Scrollbar> scrollBar;
    std::vector<InvitableFriend> data;

    void onStart() override;
    void Build(std::vector<InvitableFriend> friends);
    void Invite();

    // The dialog with its scroll list, invite and close buttons, and its row template.
    static eng::Template Template();
    static eng::Template RowTemplate();
};
