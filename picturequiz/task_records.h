#pragma once
// The records of the picture quiz's content: how a picture of a level set is hidden
// (`GameType`), the keys of the interface texts (`ElementType`), one level (`TaskExample`), one
// level set or "directory" (`TasksDictionary`), the language file that carries them
// (`LocalizationData`), and the level handed to a screen (`CurrentTask`).
//
// Rules:
//   - Enumerations are stored as integers in the language file; a number the enumeration does
//     not name reads as its first value (Default, play_button) with a warning.
//   - The language file is read leniently: a member that is missing or of the wrong type keeps
//     the record's default, so one damaged level never hides the others.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "letterboard/letter_board.h"

enum class GameType : int { Default = 0, Pixel = 1, Erasure = 2, Planks = 3, ImageText = 4, Zoom = 5 };

enum class ElementType : int {
    play_button = 0,
    info_button,
    quit_button,
    back_button,
    info_text,
    locked_text,
    reveal_a_letter,
    remove_letters,
    get_an_answer,
    get_coins,
    watch_ad_button,
    purchase_button,
    continue_button,
    back_to_menu_button,
    level_complete_header,
    rate_text,
    rate,
    never,
    later,
    gdpr_consent_button,
    personalized_ads_button,
    ads_dialog,
    yes,
    no,
};
inline constexpr int kElementTypeCount = 24;

struct TaskExample {
    int number = 0;              // counted from 1
    std::string rightAnswer = "?";
    std::string imageText;
    int cost = 0;                // 0: the store's defaultWinCoins

    TaskExample() = default;
    // Level i + 1 of a set built in code.
    explicit TaskExample(int i) : number(i + 1) {}
};

struct TasksDictionary {
    std::string name;            // key of the set and folder of its pictures
    std::string localizedName;
    GameType gameType = GameType::Default;
    int orderNumber = 0;         // counted from 1
    std::vector<TaskExample> Levels;

    TasksDictionary() = default;
    // A set built in code: `lvls` levels with answer "?", order number num + 1.
    TasksDictionary(std::string name, int lvls, GameType game, int num);
};

// The interface texts, the level sets and the letter list of one language.
struct LocalizationData {
    std::vector<TasksDictionary> tasksData;
    std::vector<std::pair<ElementType, std::string>> gameItems;
    BoardChars randomLetters;
};

// Parses a language file's text; none (with a warning) when it is not one JSON object.
std::optional<LocalizationData> ParseLocalizationData(std::string_view text);
