#pragma once
// The list of picture sets (directories) of the picture quiz. Once the data store has read its
// language file, it shows one tile per set in order-number order, each with the picture of its
// last solved level, its name in upper case and a progress bar. A tap on an open, unfinished set
// chooses it and loads the picture level (scene 1, no fade); on a finished one it opens the
// set's gallery; on a locked one it plays "wrong".
//
// Order and rules:
//   - Creation (the panel's first activation): the tall-screen adjustment, then the list is
//     filled, at once when the texts are ready, else on the first frame they are. It is filled
//     once per creation; a scene reload builds it again.
//   - A set's level L is what the store's GetData reports (it follows the chosen world and
//     level); its progress is (L - 1) / its number of levels, and a set of length 0 is never
//     finished. L = 1 shows the default picture, otherwise the picture of level L - 1.
//   - With level locking off (the store's default) every set is open and nothing is stored;
//     with it on, sets open by the store's unlock rules, and the next ones open in the same pass
//     once every open set is finished.
//   - A locked tile is drawn at its alpha minus 0.4.
//   - Hidden, it shows the menu's back button again.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/gallery.h"

class DirectoryPopup : public eng::Component {
    ENG_COMPONENT(DirectoryPopup, "DirectoryPopup")
public:
    static constexpr float kLockedAlpha = 0.4f;
    static constexpr float kTallExtraHeight = 120;
    static constexpr float kTallExtraWidth = 100;
    // Added between tiles by the list's layout; the list grows by it with each tile.
    static constexpr float kTileSpacing = 24;

    eng::Ref<eng::Node> mainTransform;
    eng::Template directoryButtonTemplate;
    eng::Ref<eng::Node> back;
    eng::Template galleryTemplate;
    eng::SpritePtr defaultPicture;

    // None while locking is off.
    std::optional<std::vector<std::string>> openedDirs;
    CurrentTask currentTask;
    LevelInfo currentInfo;

    void CheckResolution();
    eng::Routine SpawnDirectories();
    bool CheckIsCompleted();
    bool CheckIsLocked(const std::string& dirName) const;
    void SetDirectoryData(eng::Node* go, const std::string& dirName);
    eng::SpritePtr CreateSprite(const std::string& dirName);
    void SpawnGallery(const std::string& dirName);

    // The gallery this list opened, while it is there.
    Gallery* OpenGallery() const { return gallery_.get(); }
    bool Filled() const { return filled_; }

    void onCreate() override;
    void onDisable() override;

private:
    void fill(DataManager& store);
    eng::Ref<Gallery> gallery_;
    bool filled_ = false;
};
