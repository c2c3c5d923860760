#pragma once
// The one controller of the word game's scene. It owns the level catalogue (packs, categories,
// levels, the accepted-words list), the coin balance and game points, the progress record of every
// level ever started and the save file that keeps them, the running level, the word-connect rules
// (spelled words, the three hints and their prices) and the hand-off to level completion and to
// the next level. It is also the host of the picture-answer level (PictureAnswerLevel), the mode
// the game actually presents: that level's per-frame answer check runs from this controller's
// update, and a solved picture completes the running level here.
//
// Scene configuration: create the component, then set its public fields (packInfos, wordFile,
// the scene references, the prices). Everything happens when the component starts; every call
// out to another object (wheel, boards, label, counter, menus, popups, coin counter) is skipped
// when that object is absent.
//
// Lifetimes: packInfos must not change shape after the controller has started (levels, their
// records and ActiveLevel hold plain pointers into it); progress records live in levelSaveDatas
// for the controller's whole life, so a LevelSaveData* handed out stays valid.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "framework/coin_wallet.h"
#include "framework/popup_controller.h"
#include "framework/singleton.h"
#include "letterboard/board_host.h"
#include "wordgame/catalogue.h"
#include "wordgame/level_save_data.h"
#include "wordgame/picture_level.h"

class LetterWheel;
class SelectedLetters;
class ExtraWords;
class WordBoard;
class WordBoardGrid;
class WordBoardList;

class GameController : public SingletonComponent<GameController>,
                       public PictureAnswerLevel,
                       public LetterBoardHost,
                       public CoinWallet {
    ENG_COMPONENT(GameController, "WordGame.GameController")
public:
    // ---- scene references (any of them may be absent) ----
    eng::Ref<WordBoardGrid> wordBoardGrid;
    eng::Ref<WordBoardList> wordBoardList;
    eng::Ref<LetterWheel> letterWheel;
    eng::Ref<SelectedLetters> selectedLetters;
    eng::Ref<ExtraWords> extraWords;

    // ---- configuration ----
    // Base name of the save file in the private data folder ("<saveFileName>.json"). A name that
    // is not one harmless file name falls back to "save", with a warning.
    std::string saveFileName = "save";
    // Text of the accepted-words list, one word per line; absent = no extra words.
    std::optional<std::string> wordFile;
    int32_t coinsToStart = 1000;
    int32_t coinsMultiplier = 1;
    int32_t coinCostPerHint = 10;
    int32_t coinCostPerTargetHint = 25;
    int32_t coinCostPerMultiHint = 50;
    int32_t numToShowForMultiHint = 5;
    int32_t numLevelsTillAd = 3;      // configured only; the ad layer keeps its own cadence
    bool debugDisableLocking = false; // configured only; DebugDisableLocking() answers false
    std::vector<PackInfo> packInfos;

    // ---- state ----
    // Progress records by level id. Records are never removed; levelSaveOrder keeps the ids in
    // the order their records were added (the order they are written to the save file).
    std::unordered_map<std::string, std::unique_ptr<LevelSaveData>> levelSaveDatas;
    std::vector<std::string> levelSaveOrder;
    std::unordered_set<std::string> allWords;
    // The running level; empty until the first StartLevel. Its pointers point into packInfos
    // and levelSaveDatas.
    std::optional<ActiveLevel> CurrentActiveLevel;
    int32_t NextPackIndex = 0;
    int32_t NextCategoryIndex = 0;
    int32_t NextLevelIndex = 0;
    int32_t GamePoints = 0;
    int32_t Coins = 0;
    int32_t NumLevelsTillAdShows = 0; // carried through the save file unchanged
    bool PlayerSelectingHint = false;
    bool LastLevelCompleted = false;  // every level of the catalogue is completed; never cleared

    // ---- read-only properties ----
    const std::vector<PackInfo>& PackInfos() const { return packInfos; }
    int32_t CoinCostPerHint() const { return coinCostPerHint; }
    int32_t CoinCostPerTargetHint() const { return coinCostPerTargetHint; }
    int32_t CoinCostPerMultiHint() const { return coinCostPerMultiHint; }
    bool DebugDisableLocking() const { return false; }

    // ---- lifecycle ----
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPause(bool paused) override;
    void onDestroy() override;

    // ---- catalogue ----
    // Builds every category's LevelDatas and numbers the levels (once, at start).
    void CreateCategoryLevelDatas();
    // Reads wordFile into allWords (once, at start).
    void LoadWordFile();
    // The level at that position; null as soon as one index is outside its list.
    LevelData* GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex);
    // The first level in catalogue order with that id; false (all outputs null) when none.
    bool FindInfos(const std::string& levelId, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                   LevelData*& levelData);
    // Every level of the category has a completed record (no levels = completed).
    bool IsCategoryCompleted(const CategoryInfo& categoryInfo);
    // The level is the last level of the last category of the last pack.
    bool IsLastLevel(const LevelData& levelData) const;
    // The position after `level`; false after the last level of the catalogue.
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                      int32_t& levelIndex);
    // Recomputes the Next indices (first level without a completed record) and LastLevelCompleted.
    void SetNextLevelIndices();

    // ---- save file ----
    // "<private data folder>/<saveFileName>.json".
    std::string SaveFilePath() const;
    // Reads the file into memory; false when there is no file. A file that exists but cannot be
    // read as a save (it does not parse, or a value is not of its type) is moved aside (kept for
    // recovery) with one warning and reads as a save holding nothing: no records, 0 coins,
    // 0 points. It is not a first run, so no starting coins.
    //
    // Progress lives in two files written one after the other: the save file (completed flags,
    // coins, points) and the preferences ("TP" and the other progress counters, plus a mark per
    // completed level, "completed_<id>"). Each file's rewards are paid only when that file's own
    // record of the level says it was not completed, so a kill between the two writes never pays
    // either twice. A save written with the marks that shows a completed level without its mark
    // (the preferences were not written after it) gets the counters and the mark at load; a save
    // older than the marks has its completed levels marked without counting them again.
    bool LoadSave();
    // The save file's root holds its types: counters are 32-bit integers, "levels" a list of
    // {"id": text, "data": LevelSaveData::FitsSchema}. `why` names what does not fit.
    static bool SaveFitsSchema(const eng::json::Json& root, std::string& why);
    // The preference marking that the progress counters hold the level's first completion.
    static std::string CompletionMarkKey(const std::string& levelId);
    // Writes the whole state, atomically (temp file + rename), readable by the user alone.
    void Save();
    // The record of that id, or null.
    LevelSaveData* GetLevelSaveData(const std::string& levelId);

    // ---- level start ----
    void StartLevel(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int32_t levelIndex);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData);
    void StartLevel(const ActiveLevel& level);

    // ---- word flow (wheel and board events) ----
    void OnWordSelected(const std::string& word);
    void OnSelectedLettersUpdated(const std::string& letters);
    void FoundWord(ActiveLevel& level, const WordData& levelWordData);
    void FoundExtraWord(ActiveLevel& level, const std::string& word);
    // True when every word of the level is found (a level without words is complete).
    bool IsBoardComplete(const ActiveLevel& level) const;
    // The word flow completes the level: its board is set up for it and every word is found.
    bool BoardCompletes(const ActiveLevel& level) const;

    // ---- hints ----
    void ShowHint();
    void ShowMultiHint();
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    // List level: row = word position in Words, col = letter position. Grid level: the cell.
    void OnWordGridCellClicked(int32_t row, int32_t col);
    // The letter a hint would reveal in that word, or -1.
    int32_t GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const;
    void ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int32_t letterIndex);

    // ---- coins ----
    void GiveCoins(int32_t coins);    // x coinsMultiplier; the caller refreshes the counter
    void GiveTipCoins(int32_t coins); // no multiplier; the caller refreshes the counter
    void GiveCoinsIAP(int32_t coins); // no multiplier; shows the new balance

    // The word game's balance is what the shop and the ad rewards credit while its scene runs
    // (registered in onCreate, removed in onDestroy).
    int32_t Balance() const override { return Coins; }
    void Credit(int32_t coins) override;
    bool Spend(int32_t coins) override;

    // ---- completion ----
    // Letters of the level x round(sqrt(GameLevelNumber)).
    int32_t CalculateGamePointsAwardedForLevel(const ActiveLevel& level);
    // Records the completion, pays first-completion rewards and opens the level-complete popup
    // half a second later. The popup data is 11 values, in std::any:
    //   [0] ActiveLevel (the completed level), [1] bool (completed before),
    //   [2] int points before, [3] int points awarded, [4] int category award before multiplier,
    //   [5] int / [6] int balance before / after the category award,
    //   [7] int extra words, [8] int / [9] int balance before / after the extra-word award,
    //   [10] bool last-level flag. All ints are int32_t.
    void CompleteLevel(const ActiveLevel& level);
    eng::Routine ShowLevelCompletePopup(PopupData data);
    // The popup's close callback: one std::string "play_next" starts the next level (only while
    // the game screen shows: a player who left it starts the level with Play), another single
    // value does nothing, anything else (cancelled, none, several) goes back one screen.
    void OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupData>& outData);
    void PlayNextLevel(const ActiveLevel& level);

    // ---- picture-answer level hooks ----
    eng::Component& PictureLevelHost() override { return *this; }
    int& PictureLevelCoins() override { return Coins; }
    void PictureLevelCompleted() override;

    // ---- letter-board host (installed while the controller lives) ----
    std::optional<bool> SmallFonts() const override { return isThirdRowRequired; }
    bool HintButtonPressed(int hint) override {
        UseHint(hint);
        return true;
    }

private:
    LevelSaveData* AddLevelSaveData(const std::string& levelId, std::unique_ptr<LevelSaveData> record);
    WordBoard* BoardFor(const ActiveLevel& level) const;
    void ShowWordOnBoard(const ActiveLevel& level, const WordData& wordData);
    void PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& wordData);
    bool CheckIsFoundWord(ActiveLevel& level, const WordData& wordData);
    std::vector<const WordData*> CheckForFoundWords(ActiveLevel& level, const WordData& wordData);
    bool IsFound(const ActiveLevel& level, const std::string& word) const;
    void RefreshCoinsText() const;
    // The preferences' side of a first completion: "TP", the world and pack counters, the
    // level's flag and its completion mark.
    void CountFirstCompletion(const LevelData& levelData, int32_t world);
    // See LoadSave: brings the marks in line with the completed records just read.
    void ReconcileCompletionMarks(bool saveHasMarks);
    void ShowNotEnoughCoins() const;
    void RefreshSelectingHint() const;

    // Set once LoadSave has run: before that memory holds no progress, and writing it would
    // overwrite the player's file with an empty one.
    bool saveLoaded_ = false;
    // Counts CompleteLevel calls, so a multi-letter hint stops once one of its letters completed
    // the level (the record is reset then and the rest of its picks belong to the last play).
    int completionCount_ = 0;
    // The level-complete popup waiting to come up; a new level start cancels it.
    eng::RoutineHandle completePopupRoutine_;
};
