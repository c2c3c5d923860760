/*
 * Drives the start menu by the name of the object a pointer release landed on. ClicDetections acts
 * on that name and then hands it to Pick, which compares it with the buttons OpenLanguages stored.
 * Slot i of instantiatedButtons and entry i of the word table's names stand for the same language,
 * so the two must keep the same order. A pick stores the language, reads it back and closes the
 * list.
 */
#include "emojiquiz/menu.h"

#include <optional>
#include <string_view>

#include "answers/answer_base.h"
#include "emojiquiz/texts_changer.h"
#include "emojiquiz/word_database.h"
#include "emojiquiz/world_tap.h"
#include "engine/anim/clip_player.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"

namespace {
constexpr const char* kBackgroundCopy = "ObscureBackground(Clone)";

// Points into the live Word_Database, so callers fetch it anew and do not keep it. Null means
// there is no such node or component; an empty list is a separate case.
const std::vector<std::string>* LanguageNames() {
    eng::Node* holder = eng::findByName(Word_Database::kNodeName);
    Word_Database* db = holder ? holder->getComponent<Word_Database>() : nullptr;
    return db ? &db->languagesName : nullptr;
}

// The number of a language name in the system's language table (first match, so both
// Portuguese buttons' name gives 12).
std::optional<int> LanguageNumberOf(std::string_view name) {
    for (int i = 0; i < AnswerBase::kLanguageCount; ++i)
        if (AnswerBase::LanguageAt(i).name == name) return i;
    return std::nullopt;
}

void SetShownText(eng::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->getComponent<eng::ui::Text>()) t->setText(text);
}
} // namespace

void Menu::ReadLanguage() {
    if (eng::Prefs::hasKey(kLanguageKey)) {
        actualLanguage = eng::Prefs::getString(kLanguageKey);
    } else {
        const std::vector<std::string>* names = LanguageNames();
        if (!names || names->empty()) {
            eng::log::warning("[Menu] the word table lists no language; none is chosen");
            actualLanguage.clear();
        } else {
            // The default is stored at once, so later calls find the key and take the first
            // branch.
            actualLanguage = names->front();
            eng::Prefs::setString(kLanguageKey, actualLanguage);
        }
    }
    eng::Node* menu = eng::findByName("MENU");
    SetShownText(menu ? menu->find("LanguagesContainer/ActualLanguage") : nullptr, actualLanguage);
}

// The slots are sized once, here. Without a word table there are none, and OpenLanguages then
// creates only the cover.
void Menu::onStart() {
    const std::vector<std::string>* names = LanguageNames();
    instantiatedButtons.assign(names ? names->size() : 0, {});
}

void Menu::ClicDetections() {
    const std::string n = EmojiMenu::ReleasedOn();
    if (n.empty()) return;

    if (n == "buttonPlay" || n == "CircleLevel") {
        PlayNextQuizClip();
    } else if (n == "LanguagesContainer") {
        if (showLanguageButtons) CloseLanguages();
        else OpenLanguages();
    } else if (n == kBackgroundCopy) {
        CloseLanguages();
    }
    // Language buttons are named "buttonLanguage" plus the name, which matches none of the
    // branches above, so they are handled only here.
    Pick(n);
}

void Menu::PlayNextQuizClip() {
    eng::Node* camera = eng::findByName("Main Camera");
    eng::ClipPlayer* player = camera ? camera->getComponent<eng::ClipPlayer>() : nullptr;
    if (!player) {
        eng::log::warning("[Menu] \"Main Camera\" has no clip player for \"nextQuiz\"");
        return;
    }
    player->play(kClipName);
}

void Menu::OpenLanguages() {
    eng::Node* menu = eng::findByName("MENU");
    eng::Node* box = menu ? menu->find("LanguagesContainer") : nullptr;
    const std::vector<std::string>* names = LanguageNames();
    eng::instantiate(obscuredBackGround, kBackgroundPosition, eng::Quaternion{});
    for (size_t i = 0; i < instantiatedButtons.size(); ++i) {
        if (!names || i >= names->size()) break;
        const std::string& name = (*names)[i];
        // Skipping the current language does not move positionButton, so no gap appears: with
        // three names and the second one current, the others sit at y -3.783 and -3.083.
        if (name == actualLanguage) continue;
        eng::Node* button = eng::instantiate(languageButton, positionButton, eng::Quaternion{});
        if (!button) continue;
        instantiatedButtons[i] = button;
        if (box) button->setParent(box, true);
        button->setName("buttonLanguage" + name);
        SetShownText(button->find("LanguageText"), name);
        positionButton.y += kButtonStep;
    }
    showLanguageButtons = true;
}

void Menu::Pick(const std::string& hitName) {
    const std::vector<std::string>* names = LanguageNames();
    for (size_t i = 0; i < instantiatedButtons.size(); ++i) {
        eng::Node* button = instantiatedButtons[i].get();
        // A slot whose button was destroyed gives null and is passed over, which is why closing
        // the list need not empty the slots.
        if (!button || button->name() != hitName) continue;
        if (!names || i >= names->size()) return;
        const std::string& name = (*names)[i];
        eng::Prefs::setString(kLanguageKey, name);
        if (std::optional<int> number = LanguageNumberOf(name)) eng::Prefs::setInt(kLanguageNumberKey, *number);
        else eng::log::warning("[Menu] \"" + name + "\" is not in the language table; \"numberLanguae\" is kept");
        // ReadLanguage takes the language from the preference, so it must follow the write above.
        // CloseLanguages comes last because it rewrites the menu texts, and by then the new
        // language is stored.
        ReadLanguage();
        CloseLanguages();
        return;
    }
}

void Menu::CloseLanguages() {
    // OpenLanguages moves this position up with each button; without the reset the next list would
    // start above the previous one.
    positionButton = kFirstButtonPosition;
    if (eng::Node* cover = eng::findByName(kBackgroundCopy)) eng::destroy(cover);
    for (eng::Ref<eng::Node>& slot : instantiatedButtons)
        if (eng::Node* button = slot.get()) eng::destroy(button);
    showLanguageButtons = false;
    Texts_Changer::Refresh_Language();
}
