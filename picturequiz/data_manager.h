#pragma once
// The picture quiz's data store: its configuration (set on the object before it is created),
// the coin balance, the language list and the current language's texts and level sets, and the
// saved progress (SaveManager). One store lives for the whole run; the screens reach it through
// `Instance`.
//
// Order and rules:
//   - Creation: a store created while another lives destroys its own object and does nothing
//     else. The first one publishes itself, survives scene loads, then chooses the language
//     (InitLanguage) and opens the saves (InitializeSaveData). Configure a store before its
//     object becomes live (DataManagerNode::Ensure does that).
//   - Languages: the "language" preference is shared with other menus, so a stored name that is
//     not in `Languages` reads as Languages[0] and never reaches a file path; LoadLocalizedText
//     refuses such a name the same way.
//   - Language files: the shipped file is the streaming asset <name>.json; its working copy in
//     the private folder is rewritten only when its text differs. A missing or empty file leaves
//     the store not ready (`isLocalizedTextReady` false) with the previous level sets.
//   - Coins live in memory and in the save record; they reach the disk only when "saves.json"
//     is written (SaveGameState, ZeroingHintAfterLanguageChanged, SaveRecord).
//   - GetData changes the saved entry it reads (its current level follows the chosen level) and
//     fields that no match sets keep the values of the previous call.
//   - Main thread only.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "picturequiz/save_manager.h"
#include "picturequiz/task_records.h"

// The level handed out by GetData, by copy.
struct CurrentTask {
    LevelInfo savedData;
    std::string currentDir;
    std::string localizedDir;
    GameType gameType = GameType::Default;
    std::string rightAnswer;
    std::string imageText;
    int levelCost = 0;
    int dirLength = 0;
};

class DataManager : public eng::Component {
    ENG_COMPONENT(DataManager, "DataManager")
public:
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kMissingText = "???";

    // The living store; none before the first one is created (and in a later engine).
    static inline eng::Ref<DataManager> Instance;

    // ---- configuration ----
    int defaultWinCoins = 0;
    int solveTaskCost = 0;
    int startCoins = 0;
    eng::Ref<eng::Node> languagePopup;
    std::vector<std::string> Languages;
    int howMuchLettersOnBoard = 0;
    bool isThirdRowRequired = false;
    bool RemoveClearButtons = false;
    bool rightToLeftWords = false;
    int pixelateCost = 0;
    float penSpeed = 0.2f;
    int erasureCost = 0;
    int gridSize = 5;
    float aimSpeed = 6.0f;
    bool isMovingAimType = false;
    int plankCost = 0;
    bool enableLevelLocking = false;
    int unlockedAtStart = 2;
    int unlockStep = 1;
    std::string appUrl = "https://menagerie.example/store";

    // ---- run-time state ----
    std::string currentDir;
    std::vector<TasksDictionary> levelsData;
    bool isLocalizedTextReady = false;
    std::string path;
    CurrentTask dictionary;
    int coins = 0;
    std::map<ElementType, std::string> localizedText;
    BoardChars randomLetters;
    int worldIndex = 0;

    SaveManager& saveInstance() { return save_; }

    void onCreate() override;

    void InitLanguage();
    void InitializeSaveData();
    // The stored "language" when it is one of `Languages`, else Languages[0] ("English" when
    // the list is empty).
    std::string StoredLanguage() const;
    void LoadLocalizedText(const std::string& fileName);
    std::string GetLocalizedValue(ElementType key) const;

    CurrentTask GetData() { return GetData(currentDir); }
    CurrentTask GetData(const std::string& dirName);

    int GetCoinsCount() const { return coins; }
    // Takes the level manager's price of `hint`; does not check the balance (callers do).
    void SpendCoins(int hint, const std::any& obj = {});
    void EarnCoins(int value, bool sound = false);
    // Stores `data` for its directory and writes "saves.json".
    void SaveGameState(const LevelInfo& data);
    // Writes "saves.json" as the record stands (a balance credited from outside the level).
    void SaveRecord();

    std::vector<std::string> GetUnlockedDirs() const;
    void UnlockNextLevels(const std::vector<std::string>& opened, const std::vector<TasksDictionary>& sorted);
    // The levels of the first set of that name; null when there is none.
    const std::vector<TaskExample>* GetTasksInfo(const std::string& dirname) const;
    void ZeroingHintAfterLanguageChanged();

private:
    SaveManager save_;
};
