#pragma once
// Writes the emoji start menu's texts in the player's language: when it is created, and each
// time the menu closes its language list.
//
// Rules:
//   row     - the language number "numberLanguae" picks the row of the word table's text table:
//             English (0) reads row 0, Spanish (5) row 1; every other number reads as an empty
//             row, so those texts are empty while the numbers and "/" stay.
//   level   - w is the stored word index "levelWord", created as 0 when absent.
//   texts   - under "MENU": "buttonPlay"/"PlayText" and "PlayTextShadow" show T(2);
//             "CircleLevel"/"Level" T(0), a line break, four spaces, w + 1;
//             "BoxQuizCompleted"/"QuizCompleted" w + 1, "/", the size of the word list, " ",
//             T(1); and "LevelIndicator"/"Level" T(0), " ", w + 1. A text object that is
//             missing is skipped with a warning.
//   table   - `wordsDB` is the word table of "Words_Database", set by the Texts_Changer created
//             last; without one (none created yet, or its scene gone) nothing is written.
#include <string>

#include "engine/core/node.h"

class Word_Database;

class Texts_Changer : public eng::Component {
    ENG_COMPONENT(Texts_Changer, "EmojiQuiz.Texts_Changer")
public:
    static constexpr const char* kLevelWordKey = "levelWord";
    static constexpr int kEnglish = 0;
    static constexpr int kSpanish = 5;

    static eng::Ref<Word_Database> wordsDB;

    // Row of the text table for a language number; -1 for the empty row.
    static int RowForLanguage(int languageNumber);
    // Item `column` of the text table in that language (empty for the empty row).
    static std::string Term(int languageNumber, int column);

    static void Refresh_Language();

    void onCreate() override;
};
