#pragma once
// The friends' avatars on a level map: one `FriendAvatar` per friend, beside the node of the
// level that friend reached. The friends come from `FaceController`; no source fills it in
// this game, so no map places this component (see face_controller.h).
//
// Rules:
//   - When the map starts, the friends' levels drift for the day first.
//   - Friend i is placed while i is below the length of both the picture list and the level
//     list; a level of 0 or below, above 50, or beyond the map's level nodes places nothing.
//   - The avatars of one level sit side by side, 0.1 apart, centred on the level's node
//     (child L - 1 of `levelsTransform` for level L).
#include "engine/core/node.h"

class FriendAvatars : public eng::Component {
    ENG_COMPONENT(FriendAvatars, "FriendAvatars")
public:
    static constexpr float kSpacing = 0.1f;

    // A copy carries a FriendAvatar.
    eng::Template friendAvatarTemplate;
    eng::Ref<eng::Node> levelsTransform;

    void onStart() override;
};
