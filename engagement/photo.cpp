/*
 * Turns a web address into a sprite on an image: Load shows a sprite already held or starts the
 * picture routine, whose callback cuts the sprite, shows it and announces it through
 * OnPhotoLoaded. FriendAvatar overrides that last step to keep the sprite in a per-engine cache,
 * which its onStart consults before loading.
 */
#include "engagement/photo.h"

#include <algorithm>

#include "engine/util/log.h"
#include "framework/per_engine.h"
#include "framework/picture_cache.h"

void Photo::SetSize(int w, int h) {
    width = w;
    height = h;
}

void Photo::SetRealSize(int w, int h) {
    realWidth = w;
    realHeight = h;
}

void Photo::Load() {
    // This path does not raise OnPhotoLoaded, so listeners are not told again.
    if (sprite) {
        SetPhoto(sprite);
        return;
    }
    eng::Ref<Photo> self(this);
    startRoutine(CUtils::LoadPicture(
        url,
        [self](eng::TexturePtr texture) {
            if (Photo* p = self.get()) p->MyPictureCallback(std::move(texture));
        },
        width, height, true));
}

void Photo::MyPictureCallback(eng::TexturePtr texture) {
    if (!texture) {
        eng::log::warning("[Photo] no picture for " + url);
        return;
    }
    // A 64 x 200 texture with a real size of 100 x 100 is cut to 64 x 100; a negative size becomes
    // 0.
    const float w = float(std::clamp(realWidth, 0, texture->width()));
    const float h = float(std::clamp(realHeight, 0, texture->height()));
    eng::SpritePtr picture = eng::Sprite::create(std::move(texture), eng::Rect{0, 0, w, h}, {0.5f, 0.5f}, 100);
    if (!picture) {
        eng::log::warning("[Photo] an empty picture for " + url);
        return;
    }
    SetPhoto(picture);
    OnPhotoLoaded(picture);
}

void Photo::SetPhoto(eng::SpritePtr picture) {
    // Stored even when no image is set, so a later Load can still show it.
    sprite = std::move(picture);
    eng::ui::Image* image = photo.get();
    if (!image) return;
    image->setSprite(sprite);
    image->setColor(eng::Color{1, 1, 1, 1});
    image->node().setSizeDelta({float(width), float(height)});
}

void Photo::OnPhotoLoaded(eng::SpritePtr picture) { onPhotoLoaded.invoke(picture); }

namespace CGameState {

namespace {

struct Cache {
    eng::SpritePtr user;
    std::array<eng::SpritePtr, kFriendSlots> friends;
};
PerEngine<Cache> cache;

} // namespace

eng::SpritePtr& userAvatar() { return cache.get().user; }
std::array<eng::SpritePtr, kFriendSlots>& friendAvatars() { return cache.get().friends; }

} // namespace CGameState

void FriendAvatar::onStart() {
    SetSize(kPictureSize, kPictureSize);
    SetRealSize(kPictureSize, kPictureSize);
    // Index 14 uses the last slot; 15 or -1 skips the cache and loads.
    if (index >= 0 && index < CGameState::kFriendSlots)
        if (eng::SpritePtr kept = CGameState::friendAvatars()[size_t(index)]) {
            SetPhoto(kept);
            return;
        }
    Load();
}

void FriendAvatar::OnPhotoLoaded(eng::SpritePtr picture) {
    Photo::OnPhotoLoaded(picture);
    if (index >= 0 && index < CGameState::kFriendSlots) CGameState::friendAvatars()[size_t(index)] = picture;
}
