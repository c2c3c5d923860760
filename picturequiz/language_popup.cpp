/*
 * Lists the store's languages as buttons and switches the game to the one pressed. Each button
 * carries its own language name into ChangeLanguage, which either hides the list or stores the
 * choice and reloads the scene. Texts already on screen are not touched here; the reload is what
 * renews them.
 */
#include "picturequiz/language_popup.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/menu_sound.h"

void LanguagePopup::onStart() {
    DataManager* store = DataManager::Instance.get();
    if (!store) {
        eng::log::warning("[LanguagePopup] no data store; the list stays empty");
        return;
    }
    for (const std::string& item : store->Languages) SpawnLanguageButton(item);
}

void LanguagePopup::SpawnLanguageButton(const std::string& item) {
    // Without a `field` the buttons are placed directly under the popup's own object.
    eng::Node* parent = field.get() ? field.get() : &node();
    eng::Node* b = eng::instantiate(languageTemplate, parent);
    if (!b) return;
    b->setName(item);
    if (eng::Node* t = b->find("Text"))
        if (auto* label = t->getComponent<eng::ui::Text>()) label->setText(eng::text::toUpper(item));
    const std::string flag = kFlagFolder + item;
    eng::SpritePtr sprite;
    // The flag is looked up first, so a language without one gets the warning below and still
    // keeps a working button.
    if (eng::Resources::resolve(flag, "png") || eng::Resources::resolve(flag, "jpg"))
        sprite = eng::SpriteResources::loadSprite(flag);
    if (sprite) {
        eng::Node* face = b->find("Flag");
        if (auto* image = (face ? face : b)->getComponent<eng::ui::Image>()) image->setSprite(sprite);
    } else {
        eng::log::warning("There is no \"" + item + "\" sprite in Resources folder");
    }
    if (auto* button = b->getComponent<eng::ui::Button>()) {
        eng::Ref<LanguagePopup> self(this);
        // `item` is captured by value because the press comes long after this call's reference has
        // ended. The popup is checked for the same reason; the sound plays even when it is gone.
        button->onClick.add([self, item] {
            if (LanguagePopup* p = self.get()) p->ChangeLanguage(item);
            MenuSound::Play("delete");
        });
    }
}

void LanguagePopup::ChangeLanguage(const std::string& lang) {
    DataManager* store = DataManager::Instance.get();
    if (!store) return;
    // Leaving early keeps the revealed-letter counts, which a real change of language clears.
    if (store->StoredLanguage() == lang) {
        Hide();
        return;
    }
    // The key, the cleared counts and the new texts are all in place before the scene is asked to
    // load, so the rebuilt screen starts from the new language.
    eng::Prefs::setString(DataManager::kLanguageKey, lang);
    store->ZeroingHintAfterLanguageChanged();
    store->LoadLocalizedText(lang);
    eng::Engine& engine = eng::Engine::get();
    engine.loadScene(engine.activeScene().name);
}

void LanguagePopup::onUpdate() {
    if (eng::Input::getKeyDown(eng::Key::Back)) Hide();
}
