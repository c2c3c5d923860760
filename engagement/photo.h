#pragma once
// A picture loaded from a web address into an image (`Photo`), and a friend's picture on the
// level map (`FriendAvatar`) with the run's cache of the first 15 friends' pictures
// (`CGameState`). Pictures come through the picture cache (framework/picture_cache.h): a copy
// kept in the private folder under the address's safe name is used before any download.
//
// No friends' data source exists in this game, so no scene places these; they are built and
// tested against scripted replies.
//
// Rules:
//   - A photo that holds a picture shows it again without loading.
//   - No picture (a failed download without a kept copy, an address that is not http or https)
//     leaves the image as it was; nothing is retried.
//   - The picture is cut from (0, 0, realWidth, realHeight) clamped to the texture, pivot in the
//     middle, 100 pixels per unit, and shown white at width x height.
//   - A friend's picture is kept for the run in slot `index` when the index is 0 to 14; other
//     friends load each time.
#include <array>
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

class Photo : public eng::Component {
    ENG_COMPONENT(Photo, "Photo")
public:
    eng::Ref<eng::ui::Image> photo;
    std::string url;
    int width = 100, height = 100;
    int realWidth = 100, realHeight = 100;
    eng::SpritePtr sprite;
    eng::Event<eng::SpritePtr> onPhotoLoaded;

    void SetSize(int w, int h);
    void SetRealSize(int w, int h);
    virtual void Load();
    void SetPhoto(eng::SpritePtr picture);
    virtual void MyPictureCallback(eng::TexturePtr texture);
    virtual void OnPhotoLoaded(eng::SpritePtr picture);
};

namespace CGameState {

inline constexpr int kFriendSlots = 15;

eng::SpritePtr& userAvatar();
// Empty at the start of each run (and of each engine).
std::array<eng::SpritePtr, kFriendSlots>& friendAvatars();

} // namespace CGameState

class FriendAvatar : public Photo {
    ENG_COMPONENT(FriendAvatar, "FriendAvatar")
public:
    static constexpr int kPictureSize = 100;
    int index = 0;

    void onStart() override;
    void OnPhotoLoaded(eng::SpritePtr picture) override;
};
