/*
 * Places the friends' avatars on the map once, when the component starts. It makes two passes over
 * the friends: the first counts how many share a level, the second creates the avatars and uses
 * those counts to centre each group.
 */
#include "engagement/friend_avatars.h"

#include <algorithm>
#include <array>
#include <string>

#include "engagement/face_controller.h"
#include "engagement/photo.h"
#include "engine/util/log.h"

void FriendAvatars::onStart() {
    // Must come before the levels are read below, or the map would show yesterday's positions.
    FaceController::ChangeFriendLevels();
    const std::vector<std::string> urls = FaceController::GetFriendAvatarUrls();
    const std::vector<int> levels = FaceController::GetFriendLevels();
    eng::Node* nodes = levelsTransform.get();
    if (urls.empty() || levels.empty() || !nodes || !friendAvatarTemplate) return;

    const size_t friends = std::min(urls.size(), levels.size());
    // Bounds both the two arrays and the child lookup, so a map with 30 nodes shows no friend
    // above level 30.
    const int mapLevels = std::min(FaceController::kMapLevels, int(nodes->childCount()));
    auto onMap = [mapLevels](int level) { return level >= 1 && level <= mapLevels; };
    // One slot more than there are levels, so a level is its own index and slot 0 stays unused.
    std::array<int, FaceController::kMapLevels + 1> onLevel{}, placed{};
    for (size_t i = 0; i < friends; ++i)
        if (onMap(levels[i])) ++onLevel[size_t(levels[i])];

    for (size_t i = 0; i < friends; ++i) {
        const int level = levels[i];
        if (!onMap(level)) {
            eng::log::info("[FriendAvatars] friend " + std::to_string(i) + " is on no level of the map");
            continue;
        }
        eng::Node* avatar = eng::instantiate(friendAvatarTemplate, &node());
        auto* fa = avatar ? avatar->getComponent<FriendAvatar>() : nullptr;
        if (!fa) {
            eng::log::warning("[FriendAvatars] the avatar template carries no FriendAvatar");
            if (avatar) eng::destroy(avatar);
            // Further copies of the same template would lack the component too, so the loop ends
            // here.
            return;
        }
        eng::Vector3 at = nodes->child(size_t(level - 1))->position();
        // Three friends on one level get offsets -0.1, 0 and 0.1; two get -0.05 and 0.05.
        at.x += ((1 - onLevel[size_t(level)]) * 0.5f + placed[size_t(level)]) * kSpacing;
        avatar->setPosition(at);
        avatar->setLocalScale({1, 1, 1});
        fa->url = urls[i];
        fa->index = int(i);
        ++placed[size_t(level)];
    }
}
