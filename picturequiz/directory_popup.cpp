/*
 * Fills the list of picture sets from the data store and wires what a tap on each tile does.
 * Creation starts a routine that waits for the store's texts; a single pass then sorts the sets,
 * settles which are open and builds the tiles. The open list has to be final before the first tile
 * is made, since the lock check reads it. currentTask and currentInfo are scratch state that each
 * tile overwrites, so the tap handlers capture the set's name instead.
 */
#include "picturequiz/directory_popup.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/scene_ids.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/menu_sound.h"

void DirectoryPopup::onCreate() {
    CheckResolution();
    startRoutine(SpawnDirectories());
}

void DirectoryPopup::onDisable() {
    if (eng::Node* b = back.get()) b->setActive(true);
}

void DirectoryPopup::CheckResolution() {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    if (w <= 0 || h <= 0) return;
    // Integer division makes this a test for a ratio of 2 or more either way: 1080 x 2340 gives 2
    // and goes on, 1080 x 1920 gives 1 and 0 and returns.
    if (h / w < 2 && w / h < 2) return;
    if (eng::Node* root = mainTransform.get())
        if (auto* scaler = root->getComponent<eng::ui::CanvasScaler>()) scaler->referenceResolution.y += kTallExtraHeight;
    eng::Node* up = &node();
    // Climbs to the third ancestor, the node that gets the extra width; with fewer ancestors
    // nothing is widened.
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    if (up) up->setSizeDelta(up->sizeDelta() + eng::Vector2{kTallExtraWidth, 0});
}

eng::Routine DirectoryPopup::SpawnDirectories() {
    DataManager* store = DataManager::Instance.get();
    if (!store) {
        eng::log::error("You should set up Tasks Data in Data Manager");
        co_return;
    }
    // The routine can outlive the store, so it holds a reference and looks it up again after the
    // wait. The wait also ends when the store is gone, and then no tile is built.
    eng::Ref<DataManager> storeRef(store);
    if (!store->isLocalizedTextReady)
        co_await eng::waitUntil([storeRef] { return !storeRef.get() || storeRef->isLocalizedTextReady; });
    if (DataManager* s = storeRef.get()) fill(*s);
}

void DirectoryPopup::fill(DataManager& store) {
    if (store.levelsData.empty()) {
        eng::log::error("You should set up Tasks Data in Data Manager");
        return;
    }
    // Sorts a copy, so the store's own order stays as it is; sets with equal order numbers keep
    // their relative order.
    std::vector<TasksDictionary> sorted = store.levelsData;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TasksDictionary& a, const TasksDictionary& b) { return a.orderNumber < b.orderNumber; });
    if (store.enableLevelLocking) {
        openedDirs = store.GetUnlockedDirs();
        if (CheckIsCompleted()) {
            store.UnlockNextLevels(*openedDirs, sorted);
            // Read again because the unlock may have opened sets that must show as open in this
            // same pass.
            openedDirs = store.GetUnlockedDirs();
        }
    }
    for (const TasksDictionary& set : sorted) {
        eng::Node* tile = eng::instantiate(directoryButtonTemplate, &node());
        if (!tile) continue;
        node().setSizeDelta(node().sizeDelta() + eng::Vector2{0, tile->sizeDelta().y + kTileSpacing});
        SetDirectoryData(tile, set.name);
    }
    filled_ = true;
}

bool DirectoryPopup::CheckIsCompleted() {
    DataManager* store = DataManager::Instance.get();
    // An open list that names no known set also ends in true, so the unlock step runs for it as
    // well.
    if (!store || !openedDirs) return true;
    for (const std::string& name : *openedDirs) {
        // Names that match no level set (the "money" entry among them) say nothing about progress.
        if (!store->GetTasksInfo(name)) continue;
        CurrentTask task = store->GetData(name);
        // A set without levels holds back further unlocking, and leaving here avoids dividing by
        // zero below.
        if (task.dirLength <= 0) return false;
        // The current level is the one still to solve: with 10 levels, level 10 gives 0.9 and is
        // unfinished, level 11 gives 1.
        if (float(task.savedData.currentLevel - 1) / float(task.dirLength) < 1.f) return false;
    }
    return true;
}

bool DirectoryPopup::CheckIsLocked(const std::string& dirName) const {
    if (!openedDirs) return false;
    return std::find(openedDirs->begin(), openedDirs->end(), dirName) == openedDirs->end();
}

void DirectoryPopup::SetDirectoryData(eng::Node* go, const std::string& dirName) {
    DataManager* store = DataManager::Instance.get();
    if (!store || !go) return;
    go->setName(dirName);
    // Must come before CreateSprite, which takes the level from currentInfo rather than from an
    // argument.
    currentTask = store->GetData(dirName);
    currentInfo = currentTask.savedData;
    const int L = currentInfo.currentLevel;
    const int N = currentTask.dirLength;

    if (eng::Node* pic = go->find("Image"))
        if (auto* image = pic->getComponent<eng::ui::Image>()) image->setSprite(L == 1 ? defaultPicture : CreateSprite(dirName));
    if (eng::Node* name = go->find("Text1"))
        if (auto* label = name->getComponent<eng::ui::Text>()) label->setText(eng::text::toUpper(currentTask.localizedDir));

    auto* button = go->getComponent<eng::ui::Button>();
    if (!CheckIsLocked(dirName)) {
        // A set of length 0 is never finished.
        const float p = N > 0 ? float(L - 1) / float(N) : 0.f;
        // The bar is moved from its template position, not resized: level 4 of 10 gives 0.3, so a
        // bar 200 wide shifts by 60. The cap at 1 stops it when the saved level lies beyond the
        // set's length.
        if (eng::Node* bar = go->find("Bar/ProgressBar"))
            bar->setAnchoredPosition(bar->anchoredPosition() + eng::Vector2{std::min(p, 1.f) * bar->sizeDelta().x, 0});
        if (!button) return;
        eng::Ref<DirectoryPopup> self(this);
        if (p < 1.f) {
            button->onClick.add([dirName] {
                // Set before the scene loads, because GetData without a name reads the set from
                // currentDir.
                if (DataManager* s = DataManager::Instance.get()) s->currentDir = dirName;
                StaticBehaviors::LoadScene(SceneIds::kPictureLevel);
            });
        } else {
            button->onClick.add([self, dirName] {
                if (DirectoryPopup* d = self.get()) d->SpawnGallery(dirName);
            });
        }
        return;
    }
    if (button) button->onClick.add([] { MenuSound::Play("wrong"); });
    if (auto* image = go->getComponent<eng::ui::Image>()) {
        eng::Color c = image->color();
        c.a -= kLockedAlpha;
        image->setColor(c);
    }
}

eng::SpritePtr DirectoryPopup::CreateSprite(const std::string& dirName) {
    return Gallery::LevelPicture(dirName, currentInfo.currentLevel - 1);
}

void DirectoryPopup::SpawnGallery(const std::string& dirName) {
    eng::Node* parent = mainTransform.get() ? mainTransform.get() : node().parent();
    eng::Node* g = eng::instantiate(galleryTemplate, parent);
    if (!g) return;
    auto* gallery = g->getComponent<Gallery>();
    if (!gallery) {
        eng::log::warning("[DirectoryPopup] the gallery template has no gallery");
        eng::destroy(g);
        return;
    }
    gallery_ = gallery;
    gallery->OnStart(dirName);
}
