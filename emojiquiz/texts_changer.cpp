/*
 * Fills the menu's labels from the word table and the stored level index. Creating the component
 * looks the table up by node name and keeps it in a static reference; the static refresh then
 * reads language and level from the preferences and writes each label by its path. Because both
 * are static, a refresh can be asked for without holding a component, but it needs a table found
 * earlier.
 */
#include "emojiquiz/texts_changer.h"

#include "emojiquiz/word_database.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"

eng::Ref<Word_Database> Texts_Changer::wordsDB;

namespace {
// The text at `path` under the object `from` (found anywhere in the scene by name).
void Write(const char* from, const char* path, const std::string& text) {
    eng::Node* start = eng::findByName(from);
    eng::Node* node = start ? start->find(path) : nullptr;
    eng::ui::Text* t = node ? node->getComponent<eng::ui::Text>() : nullptr;
    // A missing start object, path or text component all end as null here, so one check covers the
    // three.
    if (!t) {
        eng::log::warning(std::string("[Texts_Changer] no text at ") + from + "/" + path);
        return;
    }
    t->setText(text);
}
} // namespace

int Texts_Changer::RowForLanguage(int languageNumber) {
    if (languageNumber == kEnglish) return 0;
    if (languageNumber == kSpanish) return 1;
    return -1;
}

std::string Texts_Changer::Term(int languageNumber, int column) {
    const Word_Database* db = wordsDB.get();
    const int row = RowForLanguage(languageNumber);
    if (!db || row < 0) return {};
    return db->Text(row, column);
}

void Texts_Changer::onCreate() {
    eng::Node* holder = eng::findByName(Word_Database::kNodeName);
    wordsDB = holder ? holder->getComponent<Word_Database>() : nullptr;
    if (!wordsDB) eng::log::warning("[Texts_Changer] no Word_Database on \"Words_Database\"");
    Refresh_Language();
}

void Texts_Changer::Refresh_Language() {
    const Word_Database* db = wordsDB.get();
    if (!db) {
        eng::log::warning("[Texts_Changer] no word table; the menu texts are left as they are");
        return;
    }
    const int language = eng::Prefs::getInt("numberLanguae", 0);
    auto T = [&](int column) { return Term(language, column); };
    if (!eng::Prefs::hasKey(kLevelWordKey)) eng::Prefs::setInt(kLevelWordKey, 0);
    // The stored index counts from 0 and the player sees it from 1, so a stored 4 shows as level
    // 5.
    const std::string level = std::to_string(eng::Prefs::getInt(kLevelWordKey, 0) + 1);

    Write("MENU", "buttonPlay/PlayText", T(2));
    Write("MENU", "buttonPlay/PlayTextShadow", T(2));
    Write("MENU", "CircleLevel/Level", T(0) + "\n    " + level);
    // With a stored index of 4 and 30 words in the list, the English text is "5/30 COMPLETED".
    Write("MENU", "BoxQuizCompleted/QuizCompleted", level + "/" + std::to_string(db->words_List.size()) + " " + T(1));
    Write("LevelIndicator", "Level", T(0) + " " + level);
}
