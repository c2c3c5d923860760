/*
 * Builds the progress record of one level, turns it into JSON and reads it back. A fresh record
 * takes its shape from LevelData, while a loaded one comes wholly from the saved object and is not
 * compared with the level. Save writes the keys that LoadSave reads, so a key renamed in one has
 * to change in the other and in FitsSchema. LoadSave does not call FitsSchema itself, so the check
 * has to come before loading.
 */
#include "wordgame/level_save_data.h"

#include <algorithm>

#include "engine/util/log.h"
#include "wordgame/catalogue.h"

using eng::json::Json;

namespace {
// A level file's grid size is trusted content, but a typo there must not ask for gigabytes.
constexpr int32_t kMaxGridSide = 1000;
} // namespace

LevelSaveData::LevelSaveData(const LevelData& levelData) { Initialize(levelData); }

LevelSaveData::LevelSaveData(const Json& savedJson) { LoadSave(savedJson); }

// Adds hint entries without removing old ones, which is why Reset empties the fields first. A
// level that is not a Grid leaves characterGrid as it was.
void LevelSaveData::Initialize(const LevelData& levelData) {
    InitializeHintIndices(levelData);
    if (levelData.LevelType() == LevelData::Type::Grid) InitializeCharacterGrid(levelData);
}

void LevelSaveData::InitializeHintIndices(const LevelData& levelData) {
    for (const WordData& word : levelData.Words())
        hintIndicesUsed[word.Word] = std::vector<bool>(static_cast<size_t>(word.Length()), false);
}

void LevelSaveData::InitializeCharacterGrid(const LevelData& levelData) {
    // Clamping at 0 matters as much as the upper limit: a size of -3 cast to size_t would ask for
    // a huge vector. A size of 1200 becomes 1000, and both cases log the warning below.
    int32_t rows = std::clamp(levelData.BoardRows(), 0, kMaxGridSide);
    int32_t cols = std::clamp(levelData.BoardCols(), 0, kMaxGridSide);
    if (rows != levelData.BoardRows() || cols != levelData.BoardCols())
        eng::log::warning("[LevelSaveData] Grid size of level " + levelData.Id() + " is out of range");
    characterGrid.assign(static_cast<size_t>(rows), std::vector<char16_t>(static_cast<size_t>(cols), kNoCell));

    bool outside = false;
    for (const WordData& word : levelData.Words()) {
        int32_t n = word.Length();
        for (int32_t k = 0; k < n; ++k) {
            // A vertical word of three letters starting at row 2, column 5 covers (2,5), (3,5) and
            // (4,5); a horizontal one covers (2,5), (2,6) and (2,7).
            int32_t r = word.BoardRowStartIndex + (word.IsVerticalOnBoard ? k : 0);
            int32_t c = word.BoardColStartIndex + (word.IsVerticalOnBoard ? 0 : k);
            // Tested while the indices are still signed, because a negative one cast to size_t
            // would index far past the grid.
            if (r < 0 || r >= rows || c < 0 || c >= cols) {
                outside = true;
                continue;
            }
            // Crossing words write the same blank to their shared cell, so word order does not
            // matter.
            characterGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = kBlankCell;
        }
    }
    if (outside) eng::log::warning("[LevelSaveData] A word of level " + levelData.Id() + " lies outside its grid");
}

void LevelSaveData::Reset(const LevelData& levelData) {
    foundWords.clear();
    hintIndicesUsed.clear();
    characterGrid.clear();
    extraWords = 0;
    Initialize(levelData);
}

Json LevelSaveData::Save() const {
    Json json = Json::object();
    json["found_words"] = Json::array();
    for (const std::string& word : foundWords) json["found_words"].push_back(word);
    json["hint_indices"] = SaveHintIndices();
    json["character_grid"] = SaveCharacterGrid();
    json["completed"] = completed;
    json["extra_words"] = extraWords;
    return json;
}

Json LevelSaveData::SaveHintIndices() const {
    Json list = Json::array();
    for (const auto& [word, flags] : hintIndicesUsed) {
        Json entry = Json::object();
        entry["key"] = word;
        entry["value"] = Json::array();
        for (bool flag : flags) entry["value"].push_back(flag);
        list.push_back(std::move(entry));
    }
    return list;
}

Json LevelSaveData::SaveCharacterGrid() const {
    Json grid = Json::array();
    for (const auto& row : characterGrid) {
        Json cells = Json::array();
        // Cells are saved as numbers: 0 for no word, 32 for an empty word cell, 65 for a placed
        // 'A'.
        for (char16_t cell : row) cells.push_back(static_cast<int>(cell));
        grid.push_back(std::move(cells));
    }
    return grid;
}

namespace {

bool IsInt32(const Json& v) {
    // Unsigned values are compared as uint64_t first, because 18446744073709551615 read as int64_t
    // would turn into -1 and pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

template <class Pred>
bool AllOf(const Json& list, Pred pred) {
    return list.is_array() && std::all_of(list.begin(), list.end(), pred);
}

} // namespace

bool LevelSaveData::FitsSchema(const Json& json, std::string& why) {
    if (!json.is_object()) {
        why = "data";
        return false;
    }
    auto fits = [&](const char* key, auto pred) {
        const Json* v = eng::json::find(json, key);
        if (!v || pred(*v)) return true;
        why = key;
        return false;
    };
    auto isFlag = [](const Json& f) { return f.is_boolean(); };
    // Grid cells are checked only as 32-bit integers, so 70000 passes here and is turned into
    // kNoCell on loading.
    return fits("found_words", [](const Json& v) { return AllOf(v, [](const Json& w) { return w.is_string(); }); }) &&
           fits("hint_indices",
                [&](const Json& v) {
                    return AllOf(v, [&](const Json& e) {
                        const Json* key = eng::json::find(e, "key");
                        const Json* flags = eng::json::find(e, "value");
                        return e.is_object() && key && key->is_string() && (!flags || AllOf(*flags, isFlag));
                    });
                }) &&
           fits("character_grid",
                [](const Json& v) { return AllOf(v, [](const Json& row) { return AllOf(row, IsInt32); }); }) &&
           fits("completed", isFlag) && fits("extra_words", IsInt32);
}

void LevelSaveData::LoadSave(const Json& json) {
    LoadSavedFoundWords(LenientJson::Array(json, "found_words"));
    LoadSavedHintIndices(LenientJson::Array(json, "hint_indices"));
    LoadSavedCharacterGrid(LenientJson::Array(json, "character_grid"));
    completed = LenientJson::Bool(json, "completed");
    extraWords = LenientJson::Int(json, "extra_words");
}

void LevelSaveData::LoadSavedFoundWords(const Json& foundWordsJson) {
    foundWords.clear();
    for (const Json& word : LenientJson::Array(&foundWordsJson)) foundWords.push_back(LenientJson::Text(&word));
}

void LevelSaveData::LoadSavedHintIndices(const Json& hintIndicesJson) {
    hintIndicesUsed.clear();
    for (const Json& entry : LenientJson::Array(&hintIndicesJson)) {
        std::vector<bool> flags;
        for (const Json& flag : LenientJson::Array(entry, "value")) flags.push_back(LenientJson::Bool(&flag));
        // A repeated word keeps the place of its first entry in the order, though its flags come
        // from the later one.
        hintIndicesUsed[LenientJson::Text(entry, "key")] = std::move(flags);
    }
}

void LevelSaveData::LoadSavedCharacterGrid(const Json& characterGridJson) {
    characterGrid.clear();
    for (const Json& rowJson : LenientJson::Array(&characterGridJson)) {
        std::vector<char16_t> row;
        for (const Json& cell : LenientJson::Array(&rowJson)) {
            // An out-of-range code such as -1 still pushes a cell, so the columns after it keep
            // their index.
            int32_t code = LenientJson::Int(&cell);
            // Only UTF-16 code units are characters; anything else becomes a non-word square.
            row.push_back(code >= 0 && code <= 0xFFFF ? static_cast<char16_t>(code) : kNoCell);
        }
        // Rows keep their own lengths, so a loaded grid may be uneven, unlike a fresh one.
        characterGrid.push_back(std::move(row));
    }
}

// The pointer leads into the map's own storage, so do not hold it across Reset, LoadSave or
// Initialize, which may remove or move the entry.
std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) {
    auto it = hintIndicesUsed.find(word);
    return it == hintIndicesUsed.end() ? nullptr : &it->second;
}

const std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) const {
    auto it = hintIndicesUsed.find(word);
    return it == hintIndicesUsed.end() ? nullptr : &it->second;
}

bool LevelSaveData::IsWordFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}
