#pragma once
// The word game's static content: packs of categories of levels, each level a set of wheel
// letters and the words spelled from them. Level files are kept as text and parsed the first
// time one of their parsed properties is read. The controller (game_controller.h) builds,
// numbers and navigates the catalogue; this file holds the records, the level-file reading
// and the loading of the shipped content.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json.h"
#include "engine/util/math.h"
#include "wordgame/level_save_data.h"

// Lenient reading shared by the level files and the save file: a missing key (or a JSON
// null) reads as empty text, 0, false or an empty array.
namespace LenientJson {
// A string's content, a number or boolean as written; "" for missing, null, arrays, objects.
std::string Text(const eng::json::Json* value);
// A whole decimal number (a JSON number or a string such as "12", blanks around it allowed)
// that fits 32 bits; anything else (2.5, "abc", "") reads as 0.
int32_t Int(const eng::json::Json* value);
// "true"/"false" in any case (blanks ignored) as such; any other non-empty text (1, 0,
// "yes") is true; empty or missing is false.
bool Bool(const eng::json::Json* value);
// The value when it is an array, otherwise a shared empty array.
const eng::json::Json& Array(const eng::json::Json* value);

// The same on a member of an object (anything not an object has no members).
std::string Text(const eng::json::Json& object, std::string_view key);
int32_t Int(const eng::json::Json& object, std::string_view key);
bool Bool(const eng::json::Json& object, std::string_view key);
const eng::json::Json& Array(const eng::json::Json& object, std::string_view key);
} // namespace LenientJson

// One word of a level.
struct WordData {
    std::string Word;
    bool AwardCoins = false;  // List boards: every letter cell of the word carries a coin
    // Grid levels only; all stay 0 / false on a List level.
    bool IsVerticalOnBoard = false;
    int32_t BoardRowStartIndex = 0;
    int32_t BoardColStartIndex = 0;
    int32_t BoardRowEndIndex = 0;
    int32_t BoardColEndIndex = 0;
    // Grid levels only: letter positions whose cell carries a coin until the level is first
    // completed. Absent (not empty) on a List level.
    std::optional<std::vector<int32_t>> CoinIndices;

    WordData() = default;
    // Reads one element of "words"; `levelType` is LevelData::Type as an int.
    WordData(const eng::json::Json& wordJson, int levelType);

    // Number of letters (code points).
    int32_t Length() const;
};

class LevelData {
public:
    enum class Type { Grid = 0, List = 1 };

    // Keeps the text only; nothing is parsed until a parsed property is read. `fileName` (the
    // resource name) is what a parse failure names.
    explicit LevelData(std::string levelFileContents, std::string fileName = {});

    // Parsed properties: each parses the file first when that has not been tried yet.
    const std::string& Id() const;
    Type LevelType() const;
    const std::string& Letters() const;
    // Shorter words first; equal lengths in collated (culture-aware) alphabetical order.
    const std::vector<WordData>& Words() const;
    int32_t BoardRows() const;  // Grid levels only, else 0
    int32_t BoardCols() const;

    // Parses at most once: the record is marked loaded first, so text that is not JSON logs
    // one warning and leaves an empty level that is never parsed again.
    void ParseLevelFile() const;
    bool IsLoaded() const { return isLoaded; }

    // The first word (in Words order) spelled exactly `word`, or nullptr.
    const WordData* GetLevelWordData(std::string_view word) const;
    // The first word of that direction whose extent holds the cell, or nullptr.
    const WordData* GetLevelWordData(bool isVertical, int32_t rIndex, int32_t cIndex) const;
    // The first word of either direction whose extent holds the cell, with the cell's
    // position within it; nullptr and 0 when no word covers it.
    const WordData* GetLevelWordData(int32_t row, int32_t col, int32_t& letterIndex) const;

    // Positions, set once while the catalogue is built (indices from 0, numbers from 1).
    int32_t PackIndex = 0;
    int32_t CategoryIndex = 0;
    int32_t LevelIndex = 0;
    int32_t GameLevelNumber = 0;
    int32_t PackLevelNumber = 0;
    int32_t CategoryLevelNumber = 0;

private:
    // Parsing is invisible to readers, so the properties stay const.
    mutable std::string levelFileContents;  // dropped once parsed
    std::string fileName;
    mutable bool isLoaded = false;
    mutable std::string id;
    mutable Type levelType = Type::Grid;
    mutable std::string letters;
    mutable std::vector<WordData> words;
    mutable int32_t boardRows = 0;
    mutable int32_t boardCols = 0;
};

struct CategoryInfo {
    std::string displayName;
    int32_t coinsAwarded = 0;  // paid once every level of the category is completed
    // One level file text per level, in play order; nullopt marks a file that is missing.
    std::vector<std::optional<std::string>> levelFiles;
    // The resource name of each of those files, same order.
    std::vector<std::string> levelFileNames;
    // Built by the controller from levelFiles, same order.
    std::vector<LevelData> LevelDatas;
};

struct PackInfo {
    std::string packName;
    eng::Color color = eng::Color::white();
    std::string background;  // sprite name, or empty
    std::vector<CategoryInfo> categoryInfos;
};

// The level being played. Non-owning: the records live in the controller's catalogue and
// its progress map, which must not move them while a level is active.
struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    LevelData* levelData = nullptr;
    LevelSaveData* levelSaveData = nullptr;
};

// The shipped catalogue: "wordgame/packs.json" and the level files it names, read through
// eng::Resources. A level file that cannot be read becomes nullopt in levelFiles (logged with
// its name). No packs (and a warning) when packs.json is missing. The files are read once per
// run: a later call hands out a copy of the first reading while none of the files changed
// (size or time) or moved (the resource root).
std::vector<PackInfo> LoadShippedPacks();
// Packs from a packs.json document in the shipped format (level files read as resources). A
// document, pack or category of the wrong shape (not an object, or its list not an array) is
// logged and gives no packs, or leaves that pack or category out.
std::vector<PackInfo> PacksFromJson(const eng::json::Json& packsJson);
// The text of the accepted-words list "wordgame/words.txt"; empty and a warning when missing.
std::string LoadShippedWordList();
