/*
 * Holds the picture quiz's running data: the texts and levels of the chosen language, the coin
 * balance and the saved progress. One instance survives scene loads; on creation it loads the
 * language file, then the save file, and subscribes to the level manager's save event. Coin
 * changes go to the balance, the save data and the coin label in that order, while writing to disk
 * is a separate step. Level lookups combine the loaded sets with the world and level chosen in the
 * shared game state.
 */
#include "picturequiz/data_manager.h"

#include <algorithm>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "framework/coin_wallet.h"
#include "framework/cutils_prefs.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/level_manager.h"
#include "shell/game_state.h"

namespace {

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

void DataManager::onCreate() {
    // A second store removes itself, unless the first is already marked for destruction; then the
    // new one takes over.
    if (DataManager* living = Instance.get(); living && living != this && !living->isDestroyRequested()) {
        eng::destroy(&node());
        return;
    }
    Instance = this;
    eng::keepAcrossLoads(&node());
    // Coins collected for a video in the shop also reach this quiz's balance, on disk at once
    // with the "money" entry, whichever game is running.
    CoinWallet::creditPictureQuiz = [](int32_t coins) {
        // Looked up on each call rather than captured, so the hook follows whichever store is the
        // current instance.
        DataManager* store = Instance.get();
        if (!store || coins <= 0) return;
        store->EarnCoins(coins);
        // EarnCoins updates the balance and the save data; this call is the one that writes the
        // file.
        store->SaveGameState(LevelInfo("money", coins));
    };
    InitLanguage();
    InitializeSaveData();
}

// Returns a name from the list even if the preference holds one that is no longer in it. With an
// empty list the answer is "English".
std::string DataManager::StoredLanguage() const {
    const std::string fallback = Languages.empty() ? std::string("English") : Languages.front();
    if (!eng::Prefs::hasKey(kLanguageKey)) return fallback;
    const std::string stored = eng::Prefs::getString(kLanguageKey);
    return contains(Languages, stored) ? stored : fallback;
}

void DataManager::InitLanguage() {
    // The popup is for a first run with a real choice. A single language is stored without asking.
    if (!eng::Prefs::hasKey(kLanguageKey) && Languages.size() >= 2) {
        if (eng::Node* popup = languagePopup.get())
            popup->setActive(true);
        else
            eng::log::info("[DataManager] no language list to show; the first language is used meanwhile");
    } else if (Languages.size() == 1) {
        eng::Prefs::setString(kLanguageKey, Languages.front());
    }
    // Loads even while the popup is open, so the first language's texts are there before the
    // player chooses.
    LoadLocalizedText(StoredLanguage());
}

void DataManager::LoadLocalizedText(const std::string& requested) {
    // Only a name of the list ever becomes a file name.
    std::string fileName = requested;
    if (!contains(Languages, fileName)) {
        const std::string fallback = Languages.empty() ? std::string("English") : Languages.front();
        eng::log::warning("[DataManager] \"" + requested + "\" is not a language of the list; loading " + fallback);
        fileName = fallback;
    }
    const std::string leaf = fileName + ".json";
    // The path is built only if the name stays a plain child of the private folder; otherwise
    // nothing is loaded and the earlier texts remain.
    std::optional<std::string> copyPath = eng::files::safeChild(eng::files::privatePath(), leaf);
    if (!copyPath) {
        eng::log::error("[DataManager] the language name \"" + fileName + "\" is not a file name");
        return;
    }
    // The shipped file is the reference and the private copy follows it. The copy is rewritten
    // only when the bytes differ, and when the shipped file cannot be read, an existing copy is
    // still used.
    if (std::optional<std::string> source = eng::Resources::readStreaming(leaf)) {
        std::optional<std::string> copy = eng::files::readBytes(*copyPath);
        if (!copy || *copy != *source) eng::files::writeBytes(*copyPath, *source);
    }

    std::string text;
    if (std::optional<std::string> copy = eng::files::readText(*copyPath)) {
        text = *copy;
    } else {
        // With no readable copy the stored choice goes back to the first language, which a later
        // start will then load. The present load continues with no text and ends as not ready.
        eng::Prefs::setString(kLanguageKey, Languages.empty() ? std::string("English") : Languages.front());
    }

    localizedText.clear();
    std::optional<LocalizationData> data;
    if (!text.empty()) data = ParseLocalizationData(text);
    // On a failed parse the texts are already cleared, but the level sets and random letters are
    // left as they were.
    if (!data) {
        isLocalizedTextReady = false;
        eng::log::info("111111111111111111");
        return;
    }
    for (auto& [key, value] : data->gameItems) localizedText.emplace(key, value);
    levelsData = std::move(data->tasksData);
    randomLetters = std::move(data->randomLetters);
    isLocalizedTextReady = true;
}

// An unknown key yields the fixed missing-text string, so callers need no check of their own.
std::string DataManager::GetLocalizedValue(ElementType key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? std::string(kMissingText) : it->second;
}

void DataManager::InitializeSaveData() {
    path = eng::files::join(eng::files::privatePath(), SaveManager::kFileName);
    // The start coins are handed over with the path, and the balance is then read back from the
    // save manager, so the two agree from the start.
    save_ = SaveManager(path, startCoins);
    coins = save_.GetCoins();
    eng::Ref<DataManager> self(this);
    // The listener resolves its reference on each event, so a save event after this store is gone
    // does nothing.
    LevelManager::OnDataSave.add(
        [self](const LevelInfo& info) {
            if (DataManager* dm = self.get()) dm->SaveGameState(info);
        },
        self);
}

CurrentTask DataManager::GetData(const std::string& dirName) {
    const int world = GameState::chosenWorld, level = GameState::chosenLevel;
    // Worlds hold 40 levels each: world 3 gives (3 - 1) * 40 = 80, and level 5 there becomes 85. A
    // world outside 1 to 6 leaves the previous offset in force.
    if (world >= 1 && world <= 6) worldIndex = (world - 1) * 40;
    currentDir = dirName;
    for (const TasksDictionary& set : levelsData)
        if (set.name == dirName) {
            dictionary.gameType = set.gameType;
            dictionary.localizedDir = set.localizedName;
        }
    // A reference, so the level number is written into the record the save manager handed out as
    // well as into the result below. Nothing reaches the disk here.
    LevelInfo& entry = save_.GetDirectoryState(dirName);
    entry.currentLevel = level + worldIndex;
    dictionary.savedData = entry;
    dictionary.currentDir = dirName;
    for (const TasksDictionary& set : levelsData) {
        if (set.name != dirName) continue;
        // The level number counts from 1, so entry i of the set is the level after it; kept
        // as the store has always read it.
        const size_t i = size_t(std::max(0, worldIndex + level));
        if (i < set.Levels.size()) {
            const TaskExample& t = set.Levels[i];
            dictionary.rightAnswer = t.rightAnswer;
            dictionary.imageText = t.imageText;
            // A cost of 0 in the data stands for the default win amount.
            dictionary.levelCost = t.cost == 0 ? defaultWinCoins : t.cost;
        }
        dictionary.dirLength = int(set.Levels.size());
    }
    return dictionary;
}

void DataManager::SpendCoins(int hint, const std::any&) {
    // The hint number indexes the price list directly, so one outside it is refused before the
    // balance changes.
    if (hint < 0 || hint >= int(LevelManager::hintsCost.size())) {
        eng::log::warning("[DataManager] SpendCoins: no price for hint " + std::to_string(hint));
        return;
    }
    // The price is added as a negative amount: 100 coins and a price of 30 leave 70.
    coins = CUtils::SaturatingAdd(coins, -LevelManager::hintsCost[size_t(hint)]);
    save_.SetCoinsData(coins);
    StaticBehaviors::SetCoinsText();
}

void DataManager::EarnCoins(int value, bool) {
    coins = CUtils::SaturatingAdd(coins, value);
    eng::log::info("coins amount is  " + std::to_string(coins));
    save_.SetCoinsData(coins);
    StaticBehaviors::SetCoinsText();
}

// The entry goes into the save data first, because Save writes out what is held there, earlier
// coin changes included.
void DataManager::SaveGameState(const LevelInfo& data) {
    save_.SetDirectoryState(data);
    save_.Save(path);
}

void DataManager::SaveRecord() { save_.Save(path); }

// Sets open from the start come first, in file order, followed by those from the save. The lists
// are simply joined, so a name present in both would appear twice.
std::vector<std::string> DataManager::GetUnlockedDirs() const {
    std::vector<std::string> out;
    for (const TasksDictionary& set : levelsData)
        if (set.orderNumber <= unlockedAtStart) out.push_back(set.name);
    for (const std::string& name : save_.GetUnlockedDirectories()) out.push_back(name);
    return out;
}

// Opens up to unlockStep sets in the given order, and sets already open do not use up a step. With
// a step of 2, sets A, B, C, D and A open, it takes B and C. The change stays in memory until a
// save call writes it.
void DataManager::UnlockNextLevels(const std::vector<std::string>& opened, const std::vector<TasksDictionary>& sorted) {
    int left = unlockStep;
    for (const TasksDictionary& set : sorted) {
        if (left <= 0) break;
        if (contains(opened, set.name)) continue;
        --left;
        // Reading a set's state and storing it back is the whole of the unlocking: it gives the
        // save data an entry for that set.
        save_.SetDirectoryState(save_.GetDirectoryState(set.name));
    }
}

// The pointer leads into levelsData, so it must not be kept across a language load, which replaces
// that list. An unknown name gives null.
const std::vector<TaskExample>* DataManager::GetTasksInfo(const std::string& dirname) const {
    for (const TasksDictionary& set : levelsData)
        if (set.name == dirname) return &set.Levels;
    return nullptr;
}

// Written to disk at once, so the cleared letters do not come back from the old file on the next
// start.
void DataManager::ZeroingHintAfterLanguageChanged() {
    save_.ZeroingLetters();
    save_.Save(path);
}
