#pragma once
// The answer words of the picture-answer quiz: one table of 200 rows per language, aligned by
// row (row r of every table names the same picture). The component sits on the scene object
// "answerbase" of each game scene that needs it and fills its tables from the resources
// "answers/<table>" when it is created; after that the tables never change.
//
// A table that is missing, short, or has an empty or non-string row is logged as a load error
// (table and row named) and reads as unavailable: it is never served as empty answers.
// Readers go through Entry(), which checks the language number and the row and falls back.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

class AnswerBase : public eng::Component {
    ENG_COMPONENT(AnswerBase, "AnswerBase")
public:
    using Table = std::vector<std::string>;

    static constexpr int kTableCount = 29;
    static constexpr int kRowCount = 200;
    static constexpr int kLanguageCount = 30;  // language numbers 0..29
    static constexpr int kWorldCount = 5;
    static constexpr int kLevelsPerWorld = 40;
    static constexpr const char* kNodeName = "answerbase";

    // Declaration order; TableName(i) and the resource names follow it.
    Table english, vietnamese, greek, danish, indonesian, spanish, italian, korean, malay, german, dutch,
        norway, portuguese, russian, turkish, finnish, french, swedish, japanese, ukrainian, chinese, czech,
        polish, catalan, croatian, hindi, hungarian, romanian, slovak;

    // One row of the language-number table: the answer table it selects (index in declaration
    // order) and the name and code handed to the localisation service.
    struct Language {
        int table;
        std::string_view name;
        std::string_view code;
    };

    void onCreate() override;

    // ---- the language numbers ("numberLanguae") ----
    // 0..13 select the table at the same position, 14 selects portuguese like 12, 15..29 the
    // table one position lower. A number outside 0..29 logs a warning and reads as 0 (english).
    static int TableForLanguage(int language);
    static const Language& LanguageAt(int language);
    // The number whose localisation code is `code` (first match, so "pt" gives 12); 0 for a code
    // the table does not hold.
    static int LanguageForCode(std::string_view code);
    // Name of table `table` in declaration order ("english" ... "slovak"); empty when out of range.
    static std::string_view TableName(int table);

    // ---- rows ----
    // Row of world 1..5, level 1..40: 40 * (world - 1) + (level - 1). Anything else has no row
    // (logged, empty result).
    static std::optional<int> Row(int world, int level);
    static bool ValidRow(int row) { return row >= 0 && row < kRowCount; }

    // ---- reading ----
    // The entry of `row` in the table of `language`, layout spaces included. A language number
    // outside 0..29 reads as 0; a row outside 0..199 gives no answer; an unavailable table falls
    // back to english. Each fallback is logged.
    std::optional<std::string> Entry(int language, int row) const;
    bool Available(int table) const { return table >= 0 && table < kTableCount && available_[size_t(table)]; }
    // The table by declaration index; an empty table when out of range or unavailable.
    const Table& TableAt(int table) const;

    // The AnswerBase on the scene object "answerbase" (active scene first, then the persistent
    // set); null, with a warning, when there is none.
    static AnswerBase* Find();

private:
    static const std::array<Table AnswerBase::*, kTableCount> kTables;
    std::array<bool, kTableCount> available_{};
};
