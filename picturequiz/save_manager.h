#pragma once
// The picture quiz's saved progress: the coin balance and one LevelInfo per directory, read once
// from "saves.json" in the private folder and written back whole when asked.
//
// Rules:
//   - Loading: no file gives a new record with the start balance and no entries. A file that is
//     empty, is not JSON (a half-written one included) or is not one JSON object is moved aside
//     as "saves.json.bad" (replacing an older one), with an error line, and a new record starts;
//     the next write creates a fresh file.
//   - Writing goes to a temporary file that is renamed over the old one, so a crash leaves
//     either the old file or the new one, never a mix.
//   - Everything else works on the record in memory only; entries keep the order in which they
//     were last stored.
//   - The file: {"coinsCount": n, "levelsInfo": [entries]} in the indented form, members in
//     this order (an entry's members in LevelInfo::ToJson's order).
#include <string>
#include <vector>

#include "picturequiz/level_info.h"

struct DataToSave {
    int coinsCount = 0;
    std::vector<LevelInfo> levelsInfo;
};

class SaveManager {
public:
    static constexpr const char* kFileName = "saves.json";
    static constexpr const char* kBadSuffix = ".bad";

    DataToSave saveData;

    SaveManager() = default;
    // Loads the record from `path` (LoadDataFromJson).
    SaveManager(const std::string& path, int startCoins);

    DataToSave LoadDataFromJson(const std::string& path, int startCoins);
    // SaveDataToJson; false when the file could not be written (logged).
    bool Save(const std::string& path) const { return SaveDataToJson(path); }
    bool SaveDataToJson(const std::string& path) const;
    // The record as the file holds it.
    std::string Serialize() const;

    // Replaces every entry of that directory name by `current`, appended at the end.
    void SetDirectoryState(const LevelInfo& current);
    // The first entry of that name; a new LevelInfo(dirName, 1), not stored, when none.
    LevelInfo& GetDirectoryState(const std::string& dirName);
    void SetCoinsData(int coins) { saveData.coinsCount = coins; }
    int GetCoins() const { return saveData.coinsCount; }
    std::vector<std::string> GetUnlockedDirectories() const;
    void ZeroingLetters();

private:
    LevelInfo unstored_; // what GetDirectoryState hands out for a directory with no entry
};
