/*
 * Loads 29 answer tables from JSON resources and gives out single rows by language number.
 * onCreate walks the table indexes, asks loadTableOnce for the rows and copies them into the
 * member that kTables holds at that index, setting the matching flag in available_. A read goes
 * from the language number through kLanguages to a table index, then through the flag and kTables
 * to the row, with english as the fallback. Parsed files sit in a cache shared by the whole
 * process, so a second component copies unchanged tables without parsing. Entry has no answers
 * before onCreate has run, because the flags start out false.
 */
#include "answers/answer_base.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace {

// The position here is the table index. It has to match kTables below and the table column of
// kLanguages, since onCreate loads the file named at position t into the member at position t.
// Swapping two names would put one language's words into another's table.
const std::array<std::string_view, AnswerBase::kTableCount> kTableNames = {
    "english", "vietnamese", "greek",   "danish",  "indonesian", "spanish",  "italian",   "korean",
    "malay",   "german",     "dutch",   "norway",  "portuguese", "russian",  "turkish",   "finnish",
    "french",  "swedish",    "japanese", "ukrainian", "chinese", "czech",    "polish",    "catalan",
    "croatian", "hindi",     "hungarian", "romanian", "slovak",
};

// Indexed by language number. Table indexes are positions in kTableNames.
const std::array<AnswerBase::Language, AnswerBase::kLanguageCount> kLanguages = {{
    {0, "English", "en"},
    {1, "Vietnamese", "vi"},
    {2, "Greek", "el"},
    {3, "Danish", "da"},
    {4, "Indonesian", "id"},
    {5, "Spanish", "es"},
    {6, "Italian", "it"},
    {7, "Korean", "ko"},
    {8, "Malay", "ms"},
    {9, "German", "de"},
    {10, "Dutch", "nl"},
    {11, "Norwegian", "nb"},
    {12, "Portuguese", "pt"},  // both Portuguese choices; "bra" tells them apart
    {13, "Russian", "ru"},
    // No language button stores 14; it reads the Portuguese table like 12.
    {12, "Portuguese", "pt"},
    {14, "Turkish", "tr"},
    {15, "Finnish", "fi"},
    {16, "French", "fr"},
    {17, "Swedish", "sv"},
    {18, "Japanese", "ja"},
    {19, "Ukrainian", "uk"},
    {20, "Chinese", "zh"},
    {21, "Czech", "cs"},
    {22, "Polish", "pl"},
    {23, "Catalan", "ca"},
    {24, "Croatian", "hr"},
    {25, "Hindi", "hi"},
    {26, "Hungarian", "hu"},
    {27, "Romanian", "ro"},
    {28, "Slovak", "sk"},
}};

bool validLanguage(int language) { return language >= 0 && language < AnswerBase::kLanguageCount; }

// Replaces a bad number before it is used as an index, so the lookups in TableForLanguage and
// LanguageAt stay in bounds: 29 passes through, while 30 or -1 logs a warning and becomes 0.
int checkedLanguage(int language) {
    if (validLanguage(language)) return language;
    eng::log::warning("[AnswerBase] language number " + std::to_string(language) +
                      " is outside 0..29; using 0 (english)");
    return 0;
}

// True when the text holds something other than spaces: an entry of spaces alone would be an
// answer of no letters, which completes the moment it is shown.
bool hasLetters(const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; }

using Messages = std::vector<std::pair<eng::log::Level, std::string>>;

// Reads one table; every fault is logged with the table and row, and any fault makes the whole
// table unavailable (a partly filled table would misalign or hand out empty answers).
std::optional<AnswerBase::Table> loadTable(std::string_view name, Messages& said) {
    // Logs a message and keeps it in said, which loadTableOnce stores for replay. The log call
    // comes first because the second statement moves the text away.
    auto say = [&](eng::log::Level level, std::string text) {
        eng::log::write(level, text);
        said.emplace_back(level, std::move(text));
    };
    const std::string where = "[AnswerBase] table '" + std::string(name) + "'";
    auto json = eng::Resources::loadJson("answers/" + std::string(name));
    if (!json) {
        say(eng::log::Level::Error, where + ": answers/" + std::string(name) + ".json is missing or unreadable; table unavailable");
        return std::nullopt;
    }
    if (!json->is_array()) {
        say(eng::log::Level::Error, where + ": answers/" + std::string(name) + ".json is not an array; table unavailable");
        return std::nullopt;
    }
    const size_t count = json->size();
    bool ok = true;
    AnswerBase::Table rows;
    rows.reserve(AnswerBase::kRowCount);
    // Goes on past a bad row, so one load reports the faults of all the rows it reads. A skipped
    // row shifts the later ones down by one place, which is why ok must turn false with it: the
    // shifted rows are then thrown away.
    for (size_t i = 0; i < count && i < size_t(AnswerBase::kRowCount); ++i) {
        const auto& v = (*json)[i];
        if (!v.is_string()) {
            say(eng::log::Level::Error, where + " row " + std::to_string(i) + ": not a string");
            ok = false;
            continue;
        }
        std::string s = v.get<std::string>();
        if (!hasLetters(s)) {
            say(eng::log::Level::Error, where + " row " + std::to_string(i) + ": empty entry");
            ok = false;
            continue;
        }
        rows.push_back(std::move(s));
    }
    // Too few rows is a fault, too many just a warning. With 150 entries the indexes 0..149 exist,
    // so the first missing row is 150, which is count itself. With 210 entries the first 200 are
    // kept and ok is left as it was.
    if (count < size_t(AnswerBase::kRowCount)) {
        say(eng::log::Level::Error, where + " row " + std::to_string(count) + ": missing (the table has " +
                        std::to_string(count) + " of 200 rows)");
        ok = false;
    } else if (count > size_t(AnswerBase::kRowCount)) {
        say(eng::log::Level::Warning, where + ": " + std::to_string(count) + " rows; rows from 200 on are ignored");
    }
    if (!ok) {
        say(eng::log::Level::Error, where + ": table unavailable");
        return std::nullopt;
    }
    return rows;
}

// What reading one table file gave: the rows (or none) and what was logged on the way, so a
// later reading of the same unchanged file repeats the messages without parsing it again.
struct LoadedTable {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::optional<AnswerBase::Table> rows;
    Messages messages;
};

// Every game scene carries an AnswerBase, and the tables are the same on each entry: each file
// is parsed once per run, and read again only when it changes (size or time) or moves (the
// resource root). A file that cannot be found is not remembered.
const std::optional<AnswerBase::Table>& loadTableOnce(std::string_view name) {
    // Keyed by resolved path, so a moved resource root leads to a different entry. Map elements
    // stay in place when others are inserted, which lets the function return a reference into the
    // map. Reloading the same path overwrites what that reference shows, so a caller should copy
    // the rows at once, as onCreate does.
    static std::map<std::string, LoadedTable> loaded;
    static const std::optional<AnswerBase::Table> kNone;
    const std::string resource = "answers/" + std::string(name);
    std::error_code ec;
    std::optional<std::string> path = eng::Resources::resolve(resource, "json");
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    if (path) {
        size = std::filesystem::file_size(*path, ec);
        // The time is read only after the size succeeded, since a successful second call would
        // clear ec and hide the first error.
        if (!ec) modified = std::filesystem::last_write_time(*path, ec);
    }
    if (!path || ec) {
        // With no cache entry to hold them, these messages are dropped after logging; the next
        // call tries the file again and logs afresh.
        Messages said;
        (void)loadTable(name, said);  // logs why
        return kNone;
    }
    auto it = loaded.find(*path);
    // A failed parse is remembered too, as an entry without rows. Its messages are logged again on
    // a hit, so a broken table is reported at each creation of the component, not just the first.
    if (it != loaded.end() && it->second.size == size && it->second.modified == modified) {
        for (const auto& [level, text] : it->second.messages) eng::log::write(level, text);
        return it->second.rows;
    }
    LoadedTable entry;
    entry.size = size;
    entry.modified = modified;
    entry.rows = loadTable(name, entry.messages);
    return (loaded[*path] = std::move(entry)).rows;
}

} // namespace

const std::array<AnswerBase::Table AnswerBase::*, AnswerBase::kTableCount> AnswerBase::kTables = {
    &AnswerBase::english,   &AnswerBase::vietnamese, &AnswerBase::greek,    &AnswerBase::danish,
    &AnswerBase::indonesian, &AnswerBase::spanish,   &AnswerBase::italian,  &AnswerBase::korean,
    &AnswerBase::malay,     &AnswerBase::german,     &AnswerBase::dutch,    &AnswerBase::norway,
    &AnswerBase::portuguese, &AnswerBase::russian,   &AnswerBase::turkish,  &AnswerBase::finnish,
    &AnswerBase::french,    &AnswerBase::swedish,    &AnswerBase::japanese, &AnswerBase::ukrainian,
    &AnswerBase::chinese,   &AnswerBase::czech,      &AnswerBase::polish,   &AnswerBase::catalan,
    &AnswerBase::croatian,  &AnswerBase::hindi,      &AnswerBase::hungarian, &AnswerBase::romanian,
    &AnswerBase::slovak,
};

// Copies the cached rows, so a later reload of the cache does not touch this component's tables. A
// table that failed is cleared and its flag set to false together. That keeps the rule that a true
// flag means a table of exactly 200 rows, on which Entry relies when it indexes without a further
// size check.
void AnswerBase::onCreate() {
    for (int t = 0; t < kTableCount; ++t) {
        Table& table = this->*kTables[size_t(t)];
        if (const auto& rows = loadTableOnce(kTableNames[size_t(t)])) {
            table = *rows;
            available_[size_t(t)] = true;
        } else {
            table.clear();
            available_[size_t(t)] = false;
        }
    }
}

int AnswerBase::TableForLanguage(int language) { return kLanguages[size_t(checkedLanguage(language))].table; }

const AnswerBase::Language& AnswerBase::LanguageAt(int language) {
    return kLanguages[size_t(checkedLanguage(language))];
}

// An unknown code and "en" both give 0, so the result cannot tell a caller that the code was not
// found.
int AnswerBase::LanguageForCode(std::string_view code) {
    for (int n = 0; n < kLanguageCount; ++n)
        if (kLanguages[size_t(n)].code == code) return n;
    return 0;
}

std::string_view AnswerBase::TableName(int table) {
    if (table < 0 || table >= kTableCount) return {};
    return kTableNames[size_t(table)];
}

// Worlds and levels count from 1, rows from 0: world 3, level 7 gives 40 * 2 + 6 = 86, and world
// 5, level 40 gives 160 + 39 = 199, the last row. Without the range check, world 1, level 41 would
// give 40, which belongs to world 2, level 1.
std::optional<int> AnswerBase::Row(int world, int level) {
    if (world < 1 || world > kWorldCount || level < 1 || level > kLevelsPerWorld) {
        eng::log::warning("[AnswerBase] world " + std::to_string(world) + " level " + std::to_string(level) +
                          " has no answer row (worlds 1..5, levels 1..40)");
        return std::nullopt;
    }
    return kLevelsPerWorld * (world - 1) + (level - 1);
}

// A bad language number is replaced, a bad row is not. For language 15 the table is 14; if turkish
// did not load, the same row is read from table 0, which fits because the rows are aligned across
// tables. If english is missing as well, a second error is logged and there is no answer.
std::optional<std::string> AnswerBase::Entry(int language, int row) const {
    const int table = TableForLanguage(language);
    if (!ValidRow(row)) {
        eng::log::warning("[AnswerBase] row " + std::to_string(row) + " is outside 0..199; no answer");
        return std::nullopt;
    }
    int used = table;
    if (!Available(used)) {
        eng::log::error("[AnswerBase] table '" + std::string(TableName(table)) + "' is unavailable; row " +
                        std::to_string(row) + " read from 'english'");
        used = 0;
        if (!Available(used)) {
            eng::log::error("[AnswerBase] table 'english' is unavailable too; no answer for row " +
                            std::to_string(row));
            return std::nullopt;
        }
    }
    return (this->*kTables[size_t(used)])[size_t(row)];
}

// Unlike Entry, this neither falls back to english nor logs, so a caller must expect an empty
// table before indexing a row. A loaded table is returned by reference into this component and is
// gone when the component is.
const AnswerBase::Table& AnswerBase::TableAt(int table) const {
    static const Table kEmpty;
    if (!Available(table)) return kEmpty;
    return this->*kTables[size_t(table)];
}

// The result is null in two cases that share one warning: no object has the name, or the object
// has no AnswerBase.
AnswerBase* AnswerBase::Find() {
    eng::Node* node = eng::findByName(kNodeName);
    AnswerBase* base = node ? node->getComponent<AnswerBase>() : nullptr;
    if (!base) eng::log::warning("[AnswerBase] no AnswerBase on a scene object named \"answerbase\"");
    return base;
}
