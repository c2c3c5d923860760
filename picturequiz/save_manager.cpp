/*
 * Keeps the quiz's coins and level entries in memory and moves them to and from a JSON file. The
 * constructor loads saveData, falling back to a new record when the file is missing or unusable.
 * Later calls change only that memory, and nothing reaches the disk until SaveDataToJson is
 * called.
 */
#include "picturequiz/save_manager.h"

#include <algorithm>

#include "engine/storage/files.h"
#include "engine/util/json.h"
#include "engine/util/log.h"

using eng::json::Json;

namespace {

// Keeps a file that could not be read where a player (or a bug report) can still find it.
void keepAside(const std::string& path, const std::string& why) {
    const std::string bad = path + SaveManager::kBadSuffix;
    // Makes room for the new copy, so only the latest unreadable file is kept.
    eng::files::deleteFile(bad);
    std::optional<std::string> bytes = eng::files::readBytes(path);
    // The order matters: the original is deleted only once its bytes have been written to the
    // copy, so a failed write leaves it in place.
    const bool kept = bytes && eng::files::writeBytes(bad, *bytes) && eng::files::deleteFile(path);
    eng::log::error("[SaveManager] " + path + " " + why + (kept ? "; kept as " + bad : "; could not be kept aside") +
                    ", starting a new record");
}

} // namespace

SaveManager::SaveManager(const std::string& path, int startCoins) { saveData = LoadDataFromJson(path, startCoins); }

DataToSave SaveManager::LoadDataFromJson(const std::string& path, int startCoins) {
    DataToSave fresh;
    fresh.coinsCount = startCoins;
    // A missing file is the normal first start, so nothing is logged.
    if (!eng::files::exists(path)) return fresh;
    std::optional<std::string> text = eng::files::readText(path);
    if (!text) {
        eng::log::error("[SaveManager] " + path + " could not be read, starting a new record");
        return fresh;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        keepAside(path, "is empty");
        return fresh;
    }
    std::optional<Json> root = eng::json::parse(*text);
    if (!root || !root->is_object()) {
        keepAside(path, "is not a saved record");
        return fresh;
    }
    DataToSave data;
    // Fields fall back one by one: a record without a coin count gets startCoins but keeps its
    // levels, and one without a level list keeps its coins.
    data.coinsCount = eng::json::getInt(*root, "coinsCount").value_or(startCoins);
    if (const Json* list = eng::json::find(*root, "levelsInfo"); list && list->is_array())
        for (const Json& e : *list)
            if (e.is_object()) data.levelsInfo.push_back(LevelInfo::FromJson(e));
    return data;
}

// The key names have to match those LoadDataFromJson reads.
std::string SaveManager::Serialize() const {
    Json root = Json::object();
    root["coinsCount"] = saveData.coinsCount;
    root["levelsInfo"] = Json::array();
    for (const LevelInfo& e : saveData.levelsInfo) root["levelsInfo"].push_back(e.ToJson());
    return eng::json::writeIndented(root);
}

bool SaveManager::SaveDataToJson(const std::string& path) const {
    if (path.empty()) {
        eng::log::warning("[SaveManager] no save path; the record stays in memory");
        return false;
    }
    if (!eng::files::writeText(path, Serialize(), true)) {
        eng::log::error("[SaveManager] could not write " + path);
        return false;
    }
    return true;
}

void SaveManager::SetDirectoryState(const LevelInfo& current) {
    // A copy first: `current` may be one of the entries about to be removed.
    LevelInfo entry = current;
    auto& list = saveData.levelsInfo;
    // Removes every entry of that name, so a directory appears once, and at the end: storing A
    // into A, B, C gives B, C, A.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const LevelInfo& e) { return e.directoryName == entry.directoryName; }),
               list.end());
    list.push_back(std::move(entry));
}

// For an unknown name the result is a shared spare entry, which the next miss overwrites and
// Serialize leaves out; pass it to SetDirectoryState to keep it. A reference to a stored entry
// should not be held across SetDirectoryState, which moves the entries.
LevelInfo& SaveManager::GetDirectoryState(const std::string& dirName) {
    for (LevelInfo& e : saveData.levelsInfo)
        if (e.directoryName == dirName) return e;
    unstored_ = LevelInfo(dirName, 1);
    return unstored_;
}

// Having an entry is the whole test for being unlocked; the names come in the order of the list.
std::vector<std::string> SaveManager::GetUnlockedDirectories() const {
    std::vector<std::string> out;
    for (const LevelInfo& e : saveData.levelsInfo) out.push_back(e.directoryName);
    return out;
}

void SaveManager::ZeroingLetters() {
    for (LevelInfo& e : saveData.levelsInfo) e.lettersOppened = 0;
}
