/*
 * Pages through the pictures of one set. OnStart copies the set's levels out of the data store,
 * and `counter` then ties the rest together: the arrows move it and SetValues redraws everything
 * from it. Until OnStart has run, the level list is empty and the arrows do nothing.
 */
#include "picturequiz/gallery.h"

#include "engine/core/input.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/menu_sound.h"

eng::SpritePtr Gallery::LevelPicture(const std::string& dirName, int n) {
    const std::string path = dirName + "/" + std::to_string(n);
    // The extension is only probed here, as the sprite loads by the path without one. A picture
    // that resolves but gives no sprite also ends in the error log.
    if (eng::Resources::resolve(path, "png") || eng::Resources::resolve(path, "jpg"))
        if (eng::SpritePtr s = eng::SpriteResources::loadSprite(path)) return s;
    eng::log::error("No sprite (" + std::to_string(n) + ") founded in " + dirName);
    return nullptr;
}

void Gallery::OnStart(const std::string& name) {
    dirName = name;
    DataManager* store = DataManager::Instance.get();
    if (store) {
        if (eng::ui::Text* t = directory.get()) t->setText(eng::text::toUpper(store->GetData(dirName).localizedDir));
        if (const std::vector<TaskExample>* levels = store->GetTasksInfo(dirName)) levelsData = *levels;
    } else {
        eng::log::warning("[Gallery] no data store; the gallery of " + dirName + " stays empty");
    }
    eng::Ref<Gallery> self(this);
    if (auto* b = arrowRight.get()) b->onClick.add(eng::bind(self, &Gallery::OnArrowRight));
    if (auto* b = arrowLeft.get()) b->onClick.add(eng::bind(self, &Gallery::OnArrowLeft));
    SetValues(counter);
    if (auto* b = back.get()) b->onClick.add(eng::bind(self, &Gallery::Close));
}

void Gallery::SetValues(int) {
    // An empty set or an index out of range leaves the labels and the picture as they were.
    if (counter < 0 || size_t(counter) >= levelsData.size()) return;
    const TaskExample& level = levelsData[size_t(counter)];
    int coins = level.cost;
    if (coins == 0)
        if (DataManager* store = DataManager::Instance.get()) coins = store->defaultWinCoins;
    if (eng::ui::Text* t = task.get()) t->setText(eng::text::toUpper(level.rightAnswer));
    if (eng::ui::Text* t = reward.get()) t->setText("+" + std::to_string(coins));
    if (eng::ui::Text* t = number.get()) t->setText(std::to_string(level.number));
    // `counter` runs from 0 and the picture files from 1, so counter 0 shows "<dirName>/1". A
    // missing picture sets a null sprite, so the last level's picture does not stay beside the new
    // answer.
    newSprite = LevelPicture(dirName, counter + 1);
    if (eng::ui::Image* i = image.get()) i->setSprite(newSprite);
}

void Gallery::OnArrowRight() {
    // The size is cast before the subtraction: an empty list gives -1 and stops here, where an
    // unsigned size would wrap to a huge number.
    if (counter >= int(levelsData.size()) - 1) return;
    ++counter;
    SetValues(counter);
    MenuSound::Play("blup");
}

void Gallery::OnArrowLeft() {
    if (counter <= 0) return;
    --counter;
    SetValues(counter);
    MenuSound::Play("blup");
}

void Gallery::Close() { eng::destroy(&node()); }

void Gallery::onUpdate() {
    if (eng::Input::getKeyDown(eng::Key::Back)) Close();
}
