#pragma once
// The emoji quiz's text table and lists, on the scene object "Words_Database": ten interface
// texts for each of 24 language numbers (English in row 0, Spanish in row 1, the others empty),
// filled when the component is created; the word list (only its length counts, the number of
// quizzes) and the language names are set on the object.
#include <array>
#include <string>
#include <vector>

#include "engine/core/node.h"

class Word_Database : public eng::Component {
    ENG_COMPONENT(Word_Database, "Word_Database")
public:
    static constexpr const char* kNodeName = "Words_Database";
    static constexpr int kRows = 24;
    static constexpr int kColumns = 10;

    std::array<std::array<std::string, kColumns>, kRows> uiTextsLang{};
    // One absent entry until the scene sets the lists.
    std::vector<std::string> words_List{std::string()};
    std::vector<std::string> languagesName{std::string()};

    void onCreate() override;
    // The text of (row, column); empty outside the table.
    const std::string& Text(int row, int column) const;
};
