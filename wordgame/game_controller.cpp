/*
 * Runs the rules of the word game: it builds the level catalogue, loads and writes the save,
 * judges the words picked on the letter wheel, sells hints and pays out completed levels. At start
 * the catalogue is built first, then the save is read, and then the next unfinished level is
 * looked up from both. During play the active level joins fixed level data to a changeable save
 * record; found words and hinted letters both go into that record, then onto the board, and last
 * into the completion check. Completing a level resets its record, so code that reads the record
 * has to run before that step. A delayed popup then reports the rewards, and its answer leads to
 * the next level or back to the previous screen.
 */
#include "wordgame/game_controller.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/time.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "engine/util/text.h"
#include "framework/ad_service.h"
#include "framework/cutils_prefs.h"
#include "framework/json_writer.h"
#include "framework/progress_events.h"
#include "framework/screen_controller.h"
#include "framework/video_reward_targets.h"
#include "shell/game_state.h"
#include "wordgame/coin_controller.h"
#include "wordgame/letter_wheel.h"
#include "wordgame/ui_controller.h"
#include "wordgame/word_board.h"

namespace {

const char* const kDefaultSaveFileName = "save";
const char* const kLevelCompletePopupId = "level_complete";
const char* const kNotEnoughCoinsPopupId = "not_enough_coins";
// The single value the level-complete popup has to hand back for the next level to start;
// AnyAsPlayNext does the comparison.
const char* const kPlayNext = "play_next";
// Present in every save written since levels carry completion marks in the preferences.
const char* const kProgressMarksKey = "progress_marks";

// The cell of letter k of a grid word.
std::pair<int32_t, int32_t> CellOf(const WordData& w, int32_t k) {
    // A vertical word starting at row 2, column 5 has its letter 3 at (5, 5); a horizontal one
    // with the same start has it at (2, 8).
    return w.IsVerticalOnBoard ? std::pair{w.BoardRowStartIndex + k, w.BoardColStartIndex}
                               : std::pair{w.BoardRowStartIndex, w.BoardColStartIndex + k};
}

// Grid cells are read through these so content whose words leave the grid cannot reach past it.
char16_t* CellAt(LevelSaveData::CharacterGrid& grid, int32_t row, int32_t col) {
    // The sign tests come first because the cast to size_t would turn -1 into a huge index. The
    // row is proved valid before its own width is read, so rows may differ in length.
    if (row < 0 || col < 0 || row >= int32_t(grid.size()) || col >= int32_t(grid[size_t(row)].size()))
        return nullptr;
    return &grid[size_t(row)][size_t(col)];
}
const char16_t* CellAt(const LevelSaveData::CharacterGrid& grid, int32_t row, int32_t col) {
    // Casting const away reuses the one set of bounds checks; the result is const again on return,
    // so callers of this overload still can't write to the grid.
    return CellAt(const_cast<LevelSaveData::CharacterGrid&>(grid), row, col);
}

// A letter as the grid stores it: one UTF-16 code unit (letters outside the basic plane, which
// no word uses, would not fit and are stored as '?').
char16_t GridChar(char32_t c) { return c <= 0xFFFF ? char16_t(c) : u'?'; }

// std::any matches on the exact stored type, and a string literal put into one is held as const
// char*, so both forms are tried. The pointer form of any_cast gives null on a mismatch instead of
// throwing. A null char pointer or some other type counts as "not play next".
bool AnyAsPlayNext(const std::any& v) {
    if (const auto* s = std::any_cast<std::string>(&v)) return *s == kPlayNext;
    if (const auto* p = std::any_cast<const char*>(&v)) return *p && std::string_view(*p) == kPlayNext;
    return false;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void GameController::onCreate() {
    SingletonComponent<GameController>::onCreate();
    LetterBoardHost::Install(this);
    CoinWallet::Register(this, this);
    // A video asked for from the picture-answer level pays its free letter here.
    eng::Ref<GameController> self(this);
    // The callback holds a Ref and asks it for the controller on each run, instead of trusting a
    // raw pointer that could outlive the object. onDestroy takes the registration back.
    VideoRewardTargets::RegisterFreeHint(this, [self] {
        if (GameController* gc = self.get()) gc->UseHint(4);
    });
}

void GameController::onStart() {
    SetInstance();
    eng::Ref<GameController> self(this);

    // The casts give both pointers the common base type that the initializer list needs. A scene
    // may leave out one of the boards, so null entries are skipped.
    for (WordBoard* board : {static_cast<WordBoard*>(wordBoardGrid.get()), static_cast<WordBoard*>(wordBoardList.get())}) {
        if (!board) continue;
        board->Initialize();
        board->OnWordBoardCellClicked.add(
            [self](int32_t row, int32_t col) {
                if (GameController* gc = self.get()) gc->OnWordGridCellClicked(row, col);
            },
            self);
    }

    if (LetterWheel* wheel = letterWheel.get()) {
        wheel->Initialize();
        wheel->OnWordSelected.add(
            [self](const std::string& word) {
                if (GameController* gc = self.get()) gc->OnWordSelected(word);
            },
            self);
        wheel->OnSelectedLettersUpdated.add(
            [self](const std::string& letters) {
                if (GameController* gc = self.get()) gc->OnSelectedLettersUpdated(letters);
            },
            self);
    }

    // The order matters from here on. Reading the save may look levels up by id, which needs the
    // catalogue, and SetNextLevelIndices needs both the catalogue and the loaded records.
    CreateCategoryLevelDatas();
    // LoadSave answers whether a save file existed, not whether it could be read. Starting coins
    // therefore go to a player without a file, while one whose file was unreadable begins at 0.
    if (!LoadSave()) Coins = coinsToStart;
    RefreshCoinsText();
    LoadWordFile();
    SetNextLevelIndices();
}

void GameController::onUpdate() {
    if (levelStart == 1) CheckForRightAnswer();
}

void GameController::onPause(bool paused) {
    // Saving on the way into the pause matters because a process ended while paused would not
    // reach the save in onDestroy.
    if (paused) Save();
}

void GameController::onDestroy() {
    // Does nothing if the controller goes away before LoadSave has run. The three calls after it
    // undo the registrations made in onCreate.
    Save();
    LetterBoardHost::Uninstall(this);
    CoinWallet::Unregister(this);
    VideoRewardTargets::UnregisterFreeHint(this);
}

// ---------------------------------------------------------------- catalogue

void GameController::CreateCategoryLevelDatas() {
    // Both counters hold the number of the next category's first level. With categories of 40 and
    // 20 levels in the first pack, the first gets game numbers 1 to 40 and the second 41 to 60.
    // The pack counter goes back to 1 at each pack, the game counter does not.
    int32_t gameCounter = 1;
    for (size_t i = 0; i < packInfos.size(); ++i) {
        int32_t packCounter = 1;
        auto& categories = packInfos[i].categoryInfos;
        for (size_t j = 0; j < categories.size(); ++j) {
            CategoryInfo& category = categories[j];
            // Rebuilding destroys the old LevelData objects, so pointers and references to them,
            // such as those in an ActiveLevel, must not be used after this call.
            category.LevelDatas.clear();
            category.LevelDatas.reserve(category.levelFiles.size());
            for (size_t f = 0; f < category.levelFiles.size(); ++f) {
                const auto& file = category.levelFiles[f];
                if (!file) {
                    // The slot is left out, so every index and number still names a real level.
                    eng::log::warning("Null level file in category: " + category.displayName);
                    continue;
                }
                // Counts the levels kept so far, not the files seen. For files a, null, b the last
                // one gets index 1, though its name is still taken from position 2 of
                // levelFileNames.
                const int32_t k = int32_t(category.LevelDatas.size());
                // The name list runs parallel to the file list but may be shorter; a file beyond
                // its end gets an empty name.
                LevelData& level = category.LevelDatas.emplace_back(
                    *file, f < category.levelFileNames.size() ? category.levelFileNames[f] : std::string());
                level.PackIndex = int32_t(i);
                level.CategoryIndex = int32_t(j);
                level.LevelIndex = k;
                level.GameLevelNumber = gameCounter + k;
                level.PackLevelNumber = packCounter + k;
                // One-based, so it equals the zero-based index of the level that follows.
                // GetNextLevel relies on this.
                level.CategoryLevelNumber = k + 1;
            }
            // Advanced by the levels kept, after the loop, because the numbers inside it are
            // computed as counter plus k.
            gameCounter += int32_t(category.LevelDatas.size());
            packCounter += int32_t(category.LevelDatas.size());
        }
    }
}

void GameController::LoadWordFile() {
    // Cleared before the null check, so without a word file the set is empty and OnWordSelected
    // accepts no extra words.
    allWords.clear();
    if (!wordFile) return;
    for (std::string piece : eng::text::split(*wordFile, '\n')) {
        // Splitting at '\n' leaves the '\r' of a CRLF file in the piece, and a word stored with it
        // would not match the word coming from the wheel.
        std::erase(piece, '\r');
        piece = eng::text::trim(piece);
        // Blank lines (a trailing line break, spacing between groups) name no word.
        if (piece.empty()) continue;
        // The second member of insert's result is false when the word was already in the set; a
        // duplicate is logged and otherwise harmless.
        if (!allWords.insert(piece).second)
            eng::log::warning("[GameController] Word File contains a duplicate word: " + piece);
    }
}

// Checks each index before using it to reach the next list and returns null when one is out of
// range. The pointer leads into LevelDatas, so it lasts until the catalogue is rebuilt.
LevelData* GameController::GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex) {
    if (packIndex < 0 || size_t(packIndex) >= packInfos.size()) return nullptr;
    auto& categories = packInfos[size_t(packIndex)].categoryInfos;
    if (categoryIndex < 0 || size_t(categoryIndex) >= categories.size()) return nullptr;
    auto& levels = categories[size_t(categoryIndex)].LevelDatas;
    if (levelIndex < 0 || size_t(levelIndex) >= levels.size()) return nullptr;
    return &levels[size_t(levelIndex)];
}

// Walks the catalogue in play order and stops at the first level with this id. On failure the
// three outputs are set to null, so nothing stale is left in them.
bool GameController::FindInfos(const std::string& levelId, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                               LevelData*& levelData) {
    for (PackInfo& pack : packInfos)
        for (CategoryInfo& category : pack.categoryInfos)
            for (LevelData& level : category.LevelDatas)
                if (level.Id() == levelId) {
                    packInfo = &pack;
                    categoryInfo = &category;
                    levelData = &level;
                    return true;
                }
    packInfo = nullptr;
    categoryInfo = nullptr;
    levelData = nullptr;
    return false;
}

// A level without a save record was never started and counts as not completed. A category without
// levels counts as completed, since nothing in it fails the test.
bool GameController::IsCategoryCompleted(const CategoryInfo& categoryInfo) {
    for (const LevelData& level : categoryInfo.LevelDatas) {
        const LevelSaveData* record = GetLevelSaveData(level.Id());
        if (!record || !record->completed) return false;
    }
    return true;
}

bool GameController::IsLastLevel(const LevelData& levelData) const {
    if (packInfos.empty() || levelData.PackIndex != int32_t(packInfos.size()) - 1) return false;
    const auto& categories = packInfos.back().categoryInfos;
    if (categories.empty() || levelData.CategoryIndex != int32_t(categories.size()) - 1) return false;
    // For a last category without levels the right side is -1, which no catalogue level has as its
    // index, so the answer is false.
    return levelData.LevelIndex == int32_t(categories.back().LevelDatas.size()) - 1;
}

bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                                  int32_t& levelIndex) {
    if (!level.levelData) return false;
    // The position is looked up by address first; if the pointers don't belong to this catalogue,
    // the indices stored in the level data are used instead.
    int32_t p = -1, c = -1;
    for (size_t i = 0; i < packInfos.size(); ++i)
        if (&packInfos[i] == level.packInfo) p = int32_t(i);
    if (p < 0) p = level.levelData->PackIndex;
    if (p < 0 || size_t(p) >= packInfos.size()) return false;
    auto& ownCategories = packInfos[size_t(p)].categoryInfos;
    for (size_t j = 0; j < ownCategories.size(); ++j)
        if (&ownCategories[j] == level.categoryInfo) c = int32_t(j);
    if (c < 0) c = level.levelData->CategoryIndex;
    if (c < 0 || size_t(c) >= ownCategories.size()) return false;

    // The one-based number of the current level serves as the index of the next. For level 40 of
    // 40 it is 40, which is past the end, so the loop moves on to index 0 of the following
    // category.
    int32_t index = level.levelData->CategoryLevelNumber;
    // A category without levels would give a position with nothing to play; it is passed over.
    for (;;) {
        const auto& categories = packInfos[size_t(p)].categoryInfos;
        // The category test is needed too: after a step into a pack without categories, c is 0 and
        // the list is empty, and the loop has to pass over that pack.
        if (size_t(c) < categories.size() && size_t(index) < categories[size_t(c)].LevelDatas.size()) break;
        index = 0;
        if (size_t(++c) >= categories.size()) {
            c = 0;
            // Running out of packs means there is no later level. The outputs are written after
            // the loop, so the caller's variables keep their values in this case.
            if (size_t(++p) >= packInfos.size()) return false;
        }
    }
    packInfo = &packInfos[size_t(p)];
    categoryInfo = &packInfo->categoryInfos[size_t(c)];
    levelIndex = index;
    return true;
}

void GameController::SetNextLevelIndices() {
    NextPackIndex = NextCategoryIndex = NextLevelIndex = 0;
    for (size_t i = 0; i < packInfos.size(); ++i) {
        auto& categories = packInfos[i].categoryInfos;
        for (size_t j = 0; j < categories.size(); ++j) {
            auto& levels = categories[j].LevelDatas;
            for (size_t k = 0; k < levels.size(); ++k) {
                // The position is stored before the level is judged, so that returning at the
                // first unfinished level leaves the three indices pointing at it.
                NextPackIndex = int32_t(i);
                NextCategoryIndex = int32_t(j);
                NextLevelIndex = int32_t(k);
                const LevelSaveData* record = GetLevelSaveData(levels[k].Id());
                if (!record || !record->completed) return;
            }
        }
    }
    // Reached when the loops found no unfinished level.
    LastLevelCompleted = true;
    if (!packInfos.empty()) {
        NextPackIndex = int32_t(packInfos.size()) - 1;
        const auto& categories = packInfos.back().categoryInfos;
        if (!categories.empty()) {
            NextCategoryIndex = int32_t(categories.size()) - 1;
            // One past the last index, for example 40 after levels 0 to 39. GetLevelData returns
            // null for this position and StartLevel does nothing with it.
            NextLevelIndex = int32_t(categories.back().LevelDatas.size());
        }
    }
}

// ---------------------------------------------------------------- save file

std::string GameController::SaveFilePath() const {
    const std::string& folder = eng::files::privatePath();
    // safeChild gives no path for a name it does not accept as a direct child of the folder; the
    // fixed default name is used then, so loading and saving still agree on one file.
    if (auto path = eng::files::safeChild(folder, saveFileName + ".json")) return *path;
    eng::log::warning("[GameController] Save file name is not a plain file name, using \"" +
                      std::string(kDefaultSaveFileName) + "\"");
    return eng::files::join(folder, std::string(kDefaultSaveFileName) + ".json");
}

// Takes ownership and returns a plain pointer for use in an ActiveLevel. Replacing a record
// destroys the old one, so pointers to it die here. An id enters levelSaveOrder just once, at its
// first record, which keeps the order of the written file stable.
LevelSaveData* GameController::AddLevelSaveData(const std::string& levelId, std::unique_ptr<LevelSaveData> record) {
    // Read before the move, which leaves `record` empty.
    LevelSaveData* raw = record.get();
    auto it = levelSaveDatas.find(levelId);
    if (it == levelSaveDatas.end()) {
        levelSaveDatas.emplace(levelId, std::move(record));
        levelSaveOrder.push_back(levelId);
    } else {
        it->second = std::move(record);
    }
    return raw;
}

LevelSaveData* GameController::GetLevelSaveData(const std::string& levelId) {
    auto it = levelSaveDatas.find(levelId);
    return it == levelSaveDatas.end() ? nullptr : it->second.get();
}

namespace {

bool IsInt32(const eng::json::Json& v) {
    // Unsigned numbers are judged first because a value above the signed 64-bit range would change
    // sign in the int64_t read: 18446744073709551615 would come out as -1 and pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

} // namespace

// Checks types and ranges without changing the controller. A missing key is fine, while one of the
// wrong kind fails the whole file. `why` receives the name of the part that did not fit and keeps
// the caller's text when the root itself is not an object.
bool GameController::SaveFitsSchema(const eng::json::Json& root, std::string& why) {
    if (!root.is_object()) return false;
    for (const char* key : {"coins", "game_points", "num_levels_till_ad_shown", kProgressMarksKey}) {
        const eng::json::Json* v = eng::json::find(root, key);
        if (v && !IsInt32(*v)) {
            why = key;
            return false;
        }
    }
    const eng::json::Json* levels = eng::json::find(root, "levels");
    if (!levels) return true;
    // Set ahead of the checks so that the early returns below already carry the reason.
    why = "levels";
    if (!levels->is_array()) return false;
    for (const eng::json::Json& entry : *levels) {
        const eng::json::Json* id = eng::json::find(entry, "id");
        if (!entry.is_object() || !id || !id->is_string()) return false;
        const eng::json::Json* data = eng::json::find(entry, "data");
        if (data && !LevelSaveData::FitsSchema(*data, why)) {
            // FitsSchema has put its own reason into `why`; the prefix adds where in the file it
            // was found.
            why = "levels: data: " + why;
            return false;
        }
    }
    return true;
}

// Returns whether a save file existed. Records are dropped and rebuilt, so the active level's
// record pointer has to be set again at the end.
bool GameController::LoadSave() {
    levelSaveDatas.clear();
    levelSaveOrder.clear();
    // From here on Save may write. This also holds after an unreadable file, which has been moved
    // out of the way by the time the function returns.
    saveLoaded_ = true;

    const std::string path = SaveFilePath();
    bool exists = eng::files::exists(path);
    if (exists) {
        std::optional<eng::json::Json> root;
        std::string why = "the file";
        if (auto text = eng::files::readText(path)) {
            // The arguments mean no parser callback and no exceptions; broken text gives a
            // discarded value instead.
            auto parsed = eng::json::Json::parse(*text, nullptr, false);
            // The whole document is checked before a single field is taken from it, so a file that
            // fails halfway leaves no mix of old and new progress.
            if (!parsed.is_discarded() && SaveFitsSchema(parsed, why)) root = std::move(parsed);
        }
        if (root) {
            GamePoints = LenientJson::Int(*root, "game_points");
            NumLevelsTillAdShows = LenientJson::Int(*root, "num_levels_till_ad_shown");
            Coins = LenientJson::Int(*root, "coins");
            for (const auto& entry : LenientJson::Array(*root, "levels")) {
                const eng::json::Json* data = eng::json::find(entry, "data");
                auto record = std::make_unique<LevelSaveData>(data && data->is_object() ? *data
                                                                                    : eng::json::Json::object());
                // When an id appears twice in the file, the later record replaces the earlier one
                // and keeps its place in the order.
                AddLevelSaveData(LenientJson::Text(entry, "id"), std::move(record));
            }
            // Runs after the loop because it walks the loaded records. The presence of the key is
            // what counts, not its value.
            ReconcileCompletionMarks(eng::json::find(*root, kProgressMarksKey) != nullptr);
        } else {
            // The file is kept aside rather than overwritten at the next pause, so the progress in
            // it can still be recovered. The player is not new, so no starting coins are given.
            auto aside = eng::files::moveAside(path);
            eng::log::warning("[GameController] Save file is not readable (" + why +
                              "), starting from an empty save" +
                              (aside ? "; the old file was kept as " + *aside : std::string()));
            GamePoints = 0;
            NumLevelsTillAdShows = 0;
            Coins = 0;
        }
    }

    // The running level must not keep a record that was just replaced.
    if (CurrentActiveLevel && CurrentActiveLevel->levelData) {
        const std::string& id = CurrentActiveLevel->levelData->Id();
        LevelSaveData* record = GetLevelSaveData(id);
        // A save without the running level gives it a fresh record, as a first start would; the
        // words found in the dropped record are not carried over.
        if (!record) record = AddLevelSaveData(id, std::make_unique<LevelSaveData>(*CurrentActiveLevel->levelData));
        CurrentActiveLevel->levelSaveData = record;
    }
    return exists;
}

// For a level with the id "a1" the key is "completed_a1". A stored 1 means that the level's first
// completion has been counted.
std::string GameController::CompletionMarkKey(const std::string& levelId) { return "completed_" + levelId; }

// Brings the marks in the preferences in line with the completed levels of the save. A save that
// has the marks key but a level without its mark gets the missing count made up. For a save
// without the key the levels are marked without counting, so the counters don't move.
void GameController::ReconcileCompletionMarks(bool saveHasMarks) {
    for (const std::string& id : levelSaveOrder) {
        const LevelSaveData* record = GetLevelSaveData(id);
        // Skips unfinished levels and those already marked, so loading the same save again counts
        // nothing twice.
        if (!record || !record->completed || eng::Prefs::getInt(CompletionMarkKey(id)) == 1) continue;
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        LevelData* level = nullptr;
        // The other branch looks the level up first: an id that is no longer in the catalogue is
        // neither counted nor marked. The world it passes is PackIndex + 1, the same value
        // StartLevel gives chosenWorld.
        if (!saveHasMarks) eng::Prefs::setInt(CompletionMarkKey(id), 1);
        else if (FindInfos(id, pack, category, level)) CountFirstCompletion(*level, level->PackIndex + 1);
    }
}

// Steps the counters on each call without looking at the completion mark itself; callers must test
// the mark first.
void GameController::CountFirstCompletion(const LevelData& data, int32_t world) {
    eng::log::info("THE TP IS " + std::to_string(eng::Prefs::getInt("TP", 0)));
    CUtils::IncreaseStoredCount("TP");
    if (world >= 1 && world <= 5) CUtils::IncreaseStoredCount("worldProgress" + std::to_string(world));
    // The pack number here is zero-based while `world` is one-based: a level of the third pack
    // steps "worldProgress3" and "maxLevel2".
    CUtils::IncreaseStoredCount("maxLevel" + std::to_string(data.PackIndex));
    eng::Prefs::setInt(std::to_string(data.PackIndex) + "-" + std::to_string(data.LevelIndex), 1);
    // This is the mark the callers test, and it is what keeps a replay of the level from being
    // counted again.
    eng::Prefs::setInt(CompletionMarkKey(data.Id()), 1);
    ProgressEvents::Report(ProgressEvents::Milestone::WordLevelSolved);
}

void GameController::Save() {
    // Before the save has been read memory holds no progress; writing it would wipe the file.
    if (!saveLoaded_) return;
    eng::json::Json levels = eng::json::Json::array();
    // Follows levelSaveOrder instead of the map, so records keep their order from one save to the
    // next.
    for (const std::string& id : levelSaveOrder) {
        const LevelSaveData* record = GetLevelSaveData(id);
        if (!record) continue;
        eng::json::Json entry = eng::json::Json::object();
        entry["id"] = id;
        entry["data"] = record->Save();
        levels.push_back(std::move(entry));
    }
    eng::json::Json root = eng::json::Json::object();
    root["levels"] = std::move(levels);
    root["coins"] = Coins;
    root["game_points"] = GamePoints;
    root["num_levels_till_ad_shown"] = NumLevelsTillAdShows;
    // Tells the next LoadSave that a completed level without a mark still has to be counted.
    root[kProgressMarksKey] = 1;
    // Private like the preferences and their key: the progress is nobody else's to read.
    if (!eng::files::writeBytes(SaveFilePath(), WordGame::ConvertToJsonString(root, false), true, 0600))
        eng::log::warning("[GameController] Save file could not be written");
}

// ---------------------------------------------------------------- level start

void GameController::StartLevel(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex) {
    // Positions out of range are ignored without a message. The level index is checked by the
    // overload that receives the category.
    if (packIndex < 0 || size_t(packIndex) >= packInfos.size()) return;
    PackInfo& pack = packInfos[size_t(packIndex)];
    if (categoryIndex < 0 || size_t(categoryIndex) >= pack.categoryInfos.size()) return;
    StartLevel(pack, pack.categoryInfos[size_t(categoryIndex)], levelIndex);
}

void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int32_t levelIndex) {
    if (levelIndex < 0 || size_t(levelIndex) >= categoryInfo.LevelDatas.size()) return;
    StartLevel(packInfo, categoryInfo, categoryInfo.LevelDatas[size_t(levelIndex)]);
}

void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData) {
    ActiveLevel level;
    level.packInfo = &packInfo;
    level.categoryInfo = &categoryInfo;
    level.levelData = &levelData;
    level.levelSaveData = GetLevelSaveData(levelData.Id());
    // On a first start the record is created from the level data and stored right away, so the
    // level is part of the next save even if no word is found. Later starts go on with the stored
    // record.
    if (!level.levelSaveData)
        level.levelSaveData = AddLevelSaveData(levelData.Id(), std::make_unique<LevelSaveData>(levelData));
    StartLevel(level);
}

void GameController::StartLevel(const ActiveLevel& level) {
    // Code working on the active level reads both pointers without testing them, so an incomplete
    // level must not get past this point.
    if (!level.levelData || !level.levelSaveData) return;
    // The popup still pending for the level on screen belongs to the board set up before.
    completePopupRoutine_.stop();
    CurrentActiveLevel = level;
    // World and level are one-based here: pack 2, level 0 becomes world 3, level 1, and worldIndex
    // becomes 80.
    GameState::chosenWorld = level.levelData->PackIndex + 1;
    GameState::chosenLevel = level.levelData->LevelIndex + 1;
    if (GameState::chosenWorld >= 1 && GameState::chosenWorld <= 6) worldIndex = (GameState::chosenWorld - 1) * 40;
    eng::Prefs::setInt("lp_1", 1);

    AddImage();
    FullSetup();

    // A resumed level shows the extra words already stored in its record instead of starting from
    // zero.
    if (ExtraWords* counter = extraWords.get()) counter->SetNumExtraWordsFound(level.levelSaveData->extraWords);
    if (LetterWheel* wheel = letterWheel.get()) wheel->Setup(*CurrentActiveLevel);
    if (UIController* ui = UIController::Instance()) ui->OnNewLevelStarted();
}

// ---------------------------------------------------------------- word flow

bool GameController::IsFound(const ActiveLevel& level, const std::string& word) const {
    // foundWords holds level words and extra words alike, and the comparison is exact. The level
    // must have a save record.
    const auto& found = level.levelSaveData->foundWords;
    return std::find(found.begin(), found.end(), word) != found.end();
}

// Levels that are not of the grid type go to the list board. The result is null when the scene has
// no such board, so callers check it.
WordBoard* GameController::BoardFor(const ActiveLevel& level) const {
    if (level.levelData->LevelType() == LevelData::Type::Grid) return wordBoardGrid.get();
    return wordBoardList.get();
}

void GameController::ShowWordOnBoard(const ActiveLevel& level, const WordData& wordData) {
    if (WordBoard* board = BoardFor(level)) board->ShowWord(wordData);
}

// Sorts a picked word into new level word, new extra word, unknown word or repeat, and sets the
// label to match.
void GameController::OnWordSelected(const std::string& word) {
    if (!CurrentActiveLevel) return;
    ActiveLevel& level = *CurrentActiveLevel;
    // Null when the word is not one of the level's own; together with IsFound this decides the
    // outcome.
    const WordData* levelWordData = level.levelData->GetLevelWordData(word);
    SelectedLetters* label = selectedLetters.get();

    // The level's words are tried before the dictionary, so a word that is in both counts as a
    // level word and not as a bonus.
    if (!IsFound(level, word)) {
        if (levelWordData) {
            FoundWord(level, *levelWordData);
            if (label) label->SetCorrect();
        } else if (!allWords.count(word)) {
            if (label) label->SetWrong();
        } else {
            FoundExtraWord(level, word);
            if (label) label->SetExtraWord(extraWords ? extraWords->nodePtr() : nullptr);
        }
        return;
    }

    if (label) label->SetAlreadyFound();
    // A repeated extra word has no place on the board, so the extra word counter shakes in its
    // stead.
    if (!levelWordData) {
        if (ExtraWords* counter = extraWords.get()) counter->Shake();
    } else if (WordBoard* board = BoardFor(level)) {
        board->ShakeWord(*levelWordData);
    }
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
    SelectedLetters* label = selectedLetters.get();
    if (!label) return;
    eng::Color colour = CurrentActiveLevel && CurrentActiveLevel->packInfo ? CurrentActiveLevel->packInfo->color
                                                                          : eng::Color::white();
    label->SetSelectedLetters(letters, colour);
}

// Records the word, fills its cells, shows it and then checks for completion. The check comes last
// because completing the level resets the record the earlier steps use.
void GameController::FoundWord(ActiveLevel& level, const WordData& levelWordData) {
    level.levelSaveData->foundWords.push_back(levelWordData.Word);
    std::vector<const WordData*> crossing;
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // The letters must be in the grid before the crossing words are checked, since that check
        // looks for blank cells. A horizontal word may fill the last blank of a vertical one,
        // which then counts as found as well.
        PlaceWordOnCharacterGrid(level, levelWordData);
        crossing = CheckForFoundWords(level, levelWordData);
    }
    ShowWordOnBoard(level, levelWordData);
    for (const WordData* w : crossing) ShowWordOnBoard(level, *w);
    if (BoardCompletes(level)) CompleteLevel(level);
}

void GameController::FoundExtraWord(ActiveLevel& level, const std::string& word) {
    level.levelSaveData->extraWords += 1;
    // Putting the word among the found words makes a second pick take the "already found" path, so
    // it can't raise the count again. The count itself is paid in coins by CompleteLevel.
    level.levelSaveData->foundWords.push_back(word);
    if (ExtraWords* counter = extraWords.get()) counter->SetNumExtraWordsFound(level.levelSaveData->extraWords);
}

// Loops over the level's own words, so extra words among the found ones make no difference. A
// level without words counts as complete.
bool GameController::IsBoardComplete(const ActiveLevel& level) const {
    for (const WordData& w : level.levelData->Words())
        if (!IsFound(level, w.Word)) return false;
    return true;
}

bool GameController::BoardCompletes(const ActiveLevel& level) const {
    // Without a board laid out for the level the words are the wheel's bonus game: finding them
    // all must not complete a picture level whose answer was never spelled.
    const WordBoard* board = BoardFor(level);
    return board && board->IsSetUpFor(level.levelData) && IsBoardComplete(level);
}

void GameController::PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& wordData) {
    // Converted to UTF-32 so that k counts letters: an "é" takes two bytes in UTF-8 but one cell
    // on the board.
    const std::u32string letters = eng::text::toUtf32(wordData.Word);
    for (size_t k = 0; k < letters.size(); ++k) {
        auto [row, col] = CellOf(wordData, int32_t(k));
        if (char16_t* cell = CellAt(level.levelSaveData->characterGrid, row, col)) *cell = GridChar(letters[k]);
    }
}

// Tells whether the word has no blank cell left and, if so, also adds it to the found words. It
// does not show the word; that is left to the caller.
bool GameController::CheckIsFoundWord(ActiveLevel& level, const WordData& wordData) {
    const auto& grid = level.levelSaveData->characterGrid;
    for (int32_t k = 0; k < wordData.Length(); ++k) {
        auto [row, col] = CellOf(wordData, k);
        const char16_t* cell = CellAt(grid, row, col);
        if (cell && *cell == LevelSaveData::kBlankCell) return false;
    }
    // The test keeps the word from being listed twice when the caller did not check first.
    if (!IsFound(level, wordData.Word)) level.levelSaveData->foundWords.push_back(wordData.Word);
    return true;
}

// Looks at each cell of the placed word for a word running the other way, and returns the crossing
// words that are now complete. They are recorded as found here, but the caller has to show them.
std::vector<const WordData*> GameController::CheckForFoundWords(ActiveLevel& level, const WordData& wordData) {
    std::vector<const WordData*> completed;
    for (int32_t k = 0; k < wordData.Length(); ++k) {
        auto [row, col] = CellOf(wordData, k);
        const WordData* other = level.levelData->GetLevelWordData(!wordData.IsVerticalOnBoard, row, col);
        if (!other || IsFound(level, other->Word)) continue;
        if (CheckIsFoundWord(level, *other)) completed.push_back(other);
    }
    return completed;
}

// ---------------------------------------------------------------- hints

int32_t GameController::GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const {
    // -1 stands for "no letter to reveal"; ShowHint leaves such words out of its choice.
    if (IsFound(level, levelWordData.Word)) return -1;
    const std::vector<bool>* flags = level.levelSaveData->HintFlags(levelWordData.Word);
    const int32_t n = levelWordData.Length();
    int32_t index = 0;
    // A record read without flags for this word counts as having no letter hinted yet.
    while (index < n && flags && size_t(index) < flags->size() && (*flags)[size_t(index)]) ++index;
    if (index >= n) return -1;
    // On a grid, a letter can be visible without a hint because a crossing word filled it. The
    // scan goes on to the first blank cell: if letter 0 was hinted and letter 1 came from a
    // crossing word, the result is 2, provided that cell is blank.
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        const auto& grid = level.levelSaveData->characterGrid;
        for (; index < n; ++index) {
            auto [row, col] = CellOf(levelWordData, index);
            const char16_t* cell = CellAt(grid, row, col);
            if (cell && *cell == LevelSaveData::kBlankCell) return index;
        }
        return -1;
    }
    return index;
}

// The one path for revealing a letter, shared by the three hint kinds. It updates the record,
// shows words this completes, shows the letter and may complete the level. Payment is up to the
// caller.
void GameController::ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int32_t letterIndex) {
    const int32_t n = levelWordData.Length();
    if (letterIndex < 0 || letterIndex >= n) return;
    LevelSaveData& record = *level.levelSaveData;
    std::vector<bool>* flags = record.HintFlags(levelWordData.Word);
    // A record can lack flags for a word; they are created with the word's length so that the
    // reveal can be noted.
    if (!flags) {
        record.hintIndicesUsed[levelWordData.Word] = std::vector<bool>(size_t(n), false);
        flags = record.HintFlags(levelWordData.Word);
    }
    // Flags read from a save may be shorter than the word. Growing them keeps the marks already
    // set and covers both the write below and the range up to n in all_of.
    if (flags->size() < size_t(n)) flags->resize(size_t(n), false);
    (*flags)[size_t(letterIndex)] = true;

    if (level.levelData->LevelType() == LevelData::Type::List) {
        const bool all = std::all_of(flags->begin(), flags->begin() + n, [](bool b) { return b; });
        // A list word with its last letter hinted counts as found. With flags true, true, false,
        // revealing position 2 completes a three-letter word.
        if (all && !IsFound(level, levelWordData.Word)) {
            record.foundWords.push_back(levelWordData.Word);
            ShowWordOnBoard(level, levelWordData);
        }
    } else {
        const std::u32string letters = eng::text::toUtf32(levelWordData.Word);
        auto [row, col] = CellOf(levelWordData, letterIndex);
        if (char16_t* cell = CellAt(record.characterGrid, row, col)) *cell = GridChar(letters[size_t(letterIndex)]);
        // The hinted word needs its own check, because CheckForFoundWords looks at the words
        // crossing it and not at the word itself.
        if (!IsFound(level, levelWordData.Word) && CheckIsFoundWord(level, levelWordData))
            ShowWordOnBoard(level, levelWordData);
        for (const WordData* w : CheckForFoundWords(level, levelWordData)) ShowWordOnBoard(level, *w);
    }

    if (WordBoard* board = BoardFor(level)) board->ShowLetterForHint(levelWordData, letterIndex);
    // Last, because CompleteLevel resets the record that `flags` and the grid belong to.
    if (BoardCompletes(level)) CompleteLevel(level);
}

void GameController::ShowHint() {
    if (!CurrentActiveLevel) return;
    if (Coins < coinCostPerHint) {
        ShowNotEnoughCoins();
        return;
    }
    // A reveal can complete the level, and CompleteLevel then takes Coins as its "before" figure,
    // so that figure already has the cost taken off.
    Coins -= coinCostPerHint;
    RefreshCoinsText();
    ActiveLevel& level = *CurrentActiveLevel;
    const WordData* best = nullptr;
    int32_t bestIndex = -1;
    for (const WordData& w : level.levelData->Words()) {
        int32_t index = GetHintIndex(level, w);
        // Picks the word whose next hidden letter comes earliest; the strict comparison lets the
        // first word win a tie. Indices 2, 0, -1, 0 select the second word.
        if (index >= 0 && (bestIndex < 0 || index < bestIndex)) {
            best = &w;
            bestIndex = index;
        }
    }
    if (best) ShowLetterForHint(level, *best, bestIndex);
}

void GameController::ShowMultiHint() {
    if (!CurrentActiveLevel) return;
    if (Coins < coinCostPerMultiHint) {
        ShowNotEnoughCoins();
        return;
    }
    Coins -= coinCostPerMultiHint;
    RefreshCoinsText();
    ActiveLevel& level = *CurrentActiveLevel;
    LevelSaveData* record = level.levelSaveData;
    // A reveal that completes the level resets its record; nothing more is revealed after that.
    const int completionsBefore = completionCount_;
    // Comparing the counter detects a completion inside ShowLetterForHint, which returns nothing.
    auto completed = [&] { return completionCount_ != completionsBefore; };

    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // Collected once before the loop. A reveal fills just the cell it is called for, so the
        // remaining entries stay blank until they are drawn, and erasing each drawn entry prevents
        // a repeat.
        std::vector<std::pair<int32_t, int32_t>> blanks;
        const auto& grid = record->characterGrid;
        for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c)
                if (grid[r][c] == LevelSaveData::kBlankCell) blanks.emplace_back(int32_t(r), int32_t(c));
        for (int32_t i = 0; i < numToShowForMultiHint && !blanks.empty(); ++i) {
            const int pick = eng::Random::range(0, int(blanks.size()));
            auto [row, col] = blanks[size_t(pick)];
            blanks.erase(blanks.begin() + pick);
            int32_t letterIndex = 0;
            // Fills letterIndex with the position of the cell inside the word found there, which
            // is what ShowLetterForHint expects.
            const WordData* w = level.levelData->GetLevelWordData(row, col, letterIndex);
            if (!w) continue;
            ShowLetterForHint(level, *w, letterIndex);
            if (completed()) break;
        }
        return;
    }

    // An unfound word with the positions not yet hinted. The pointer leads into the level data,
    // not into the save record.
    struct Candidate {
        const WordData* word;
        std::vector<int32_t> positions;
    };
    std::vector<Candidate> candidates;
    for (const WordData& w : level.levelData->Words()) {
        if (IsFound(level, w.Word)) continue;
        const std::vector<bool>* flags = record->HintFlags(w.Word);
        Candidate c{&w, {}};
        // Missing or short flags count as "not hinted", the same reading as in GetHintIndex.
        for (int32_t k = 0; k < w.Length(); ++k)
            if (!flags || size_t(k) >= flags->size() || !(*flags)[size_t(k)]) c.positions.push_back(k);
        if (!c.positions.empty()) candidates.push_back(std::move(c));
    }
    for (int32_t i = 0; i < numToShowForMultiHint && !candidates.empty(); ++i) {
        // The word is drawn first and then one of its letters, so a word with one hidden letter is
        // as likely to be chosen as a word with six.
        const int wi = eng::Random::range(0, int(candidates.size()));
        Candidate& c = candidates[size_t(wi)];
        const int pi = eng::Random::range(0, int(c.positions.size()));
        const int32_t position = c.positions[size_t(pi)];
        c.positions.erase(c.positions.begin() + pi);
        // Copied out, like the position, because the erase on the next line ends the life of `c`.
        const WordData* w = c.word;
        // Dropping a used-up word keeps the draw above from being asked to choose from an empty
        // list of positions.
        if (c.positions.empty()) candidates.erase(candidates.begin() + wi);
        ShowLetterForHint(level, *w, position);
        if (completed()) break;
    }
}

// Turns the choosing mode on or off. The balance is checked here but nothing is taken; the cost
// falls due when a cell is revealed, so leaving the mode is free.
void GameController::TogglePlayerSelectingHint() {
    if (!CurrentActiveLevel) return;
    if (PlayerSelectingHint) {
        EndPlayerSelectingHint();
        return;
    }
    if (Coins < coinCostPerTargetHint) {
        ShowNotEnoughCoins();
        return;
    }
    PlayerSelectingHint = true;
    RefreshSelectingHint();
}

void GameController::EndPlayerSelectingHint() {
    // With the mode already off there is no change to show, so the UI is left alone.
    if (!PlayerSelectingHint) return;
    PlayerSelectingHint = false;
    RefreshSelectingHint();
}

void GameController::OnWordGridCellClicked(int32_t row, int32_t col) {
    if (!CurrentActiveLevel || !PlayerSelectingHint) return;
    ActiveLevel& level = *CurrentActiveLevel;
    const WordData* word = nullptr;
    int32_t letterIndex = 0;
    // On the list board the row is the word's position in the level and the column is the letter.
    // On the grid both are cell coordinates and the word has to be looked up.
    if (level.levelData->LevelType() == LevelData::Type::List) {
        const auto& words = level.levelData->Words();
        if (row < 0 || size_t(row) >= words.size()) return;
        word = &words[size_t(row)];
        // Clicks that reveal nothing return before the payment and leave the mode on, so the
        // player can choose another cell.
        if (col < 0 || col >= word->Length() || IsFound(level, word->Word)) return;
        const std::vector<bool>* flags = level.levelSaveData->HintFlags(word->Word);
        if (flags && size_t(col) < flags->size() && (*flags)[size_t(col)]) return;
        letterIndex = col;
    } else {
        const char16_t* cell = CellAt(level.levelSaveData->characterGrid, row, col);
        if (!cell || *cell != LevelSaveData::kBlankCell) return;
        word = level.levelData->GetLevelWordData(row, col, letterIndex);
        if (!word) return;
    }
    ShowLetterForHint(level, *word, letterIndex);
    Coins -= coinCostPerTargetHint;
    RefreshCoinsText();
    EndPlayerSelectingHint();
}

// ---------------------------------------------------------------- coins

void GameController::GiveCoins(int32_t coins) { Coins += coins * coinsMultiplier; }

// Unlike GiveCoins, this ignores coinsMultiplier. Neither of the two rewrites the counter's text.
void GameController::GiveTipCoins(int32_t coins) { Coins += coins; }

// The amount is added as given, without the multiplier, and shown at once.
void GameController::GiveCoinsIAP(int32_t coins) {
    Coins += coins;
    RefreshCoinsText();
}

void GameController::Credit(int32_t coins) {
    // Zero and negative amounts are ignored, so a credit cannot lower the balance.
    if (coins <= 0) return;
    Coins = CUtils::SaturatingAdd(Coins, coins);
    RefreshCoinsText();
}

bool GameController::Spend(int32_t coins) {
    // All or nothing: a balance too small is left untouched. A negative amount is refused because
    // subtracting it would add coins; zero succeeds.
    if (coins < 0 || Coins < coins) return false;
    Coins -= coins;
    RefreshCoinsText();
    return true;
}

void GameController::RefreshCoinsText() const {
    if (CoinController* counter = CoinController::Instance()) counter->SetCoinsText(Coins);
}

void GameController::ShowNotEnoughCoins() const {
    if (PopupController* popups = PopupController::Instance()) popups->Show(kNotEnoughCoinsPopupId);
}

void GameController::RefreshSelectingHint() const {
    if (UIController* ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

// ---------------------------------------------------------------- completion

int32_t GameController::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) {
    if (!level.levelData) return 0;
    const auto letters = int32_t(eng::text::codePointCount(level.levelData->Letters()));
    // Points grow with the square root of the game-wide level number: five letters on level 10
    // give 5 * 3 = 15, as the root 3.16 rounds to 3. The max keeps a negative number away from
    // sqrt.
    const auto root = int32_t(std::lround(std::sqrt(double(std::max(level.levelData->GameLevelNumber, 0)))));
    return letters * root;
}

// Completes the active level without asking BoardCompletes, as a picture level is decided by its
// answer and not by words on a board.
void GameController::PictureLevelCompleted() {
    if (CurrentActiveLevel) CompleteLevel(*CurrentActiveLevel);
}

void GameController::CompleteLevel(const ActiveLevel& completedLevel) {
    // The argument can be a reference to *CurrentActiveLevel. The copy keeps this function on the
    // same level even if that member is replaced meanwhile.
    const ActiveLevel level = completedLevel;
    if (!level.levelData || !level.levelSaveData) return;
    const LevelData& data = *level.levelData;
    // Lets ShowMultiHint notice that one of its reveals completed the level.
    ++completionCount_;
    eng::log::info(eng::fmt("[GameController] Level {0} complete", data.GameLevelNumber));

    AdService::Current().Ads_Check();

    LevelSaveData& record = *level.levelSaveData;
    // The earlier completion and the extra word count are read before Reset. The completed flag is
    // set first too, since IsCategoryCompleted below reads this very record.
    const bool was = record.completed;
    record.completed = true;
    const int32_t extra = record.extraWords;
    record.Reset(data);

    const int32_t pointsBefore = GamePoints;
    int32_t pointsAwarded = 0;
    int32_t categoryAward = 0, categoryBefore = 0, categoryAfter = 0;
    int32_t extraAwarded = 0, extraBefore = 0, extraAfter = 0;

    // Each file's side is paid by that file's own record (see LoadSave), so a save file that
    // lost the completion to a kill pays its coins again but never counts "TP" twice.
    if (eng::Prefs::getInt(CompletionMarkKey(data.Id())) != 1) CountFirstCompletion(data, GameState::chosenWorld);
    // Points and coins are paid for the first completion in the save; for a replay the amounts
    // stay 0 in the popup data.
    if (!was) {
        pointsAwarded = CalculateGamePointsAwardedForLevel(level);
        GamePoints += pointsAwarded;

        if (level.categoryInfo && IsCategoryCompleted(*level.categoryInfo)) {
            categoryAward = level.categoryInfo->coinsAwarded;
            // The two awards form a chain for the popup. With 100 coins, a category award of 25, 3
            // extra words and a multiplier of 2, the figures run 100 to 150 and then 150 to 156.
            categoryBefore = Coins;
            Coins += categoryAward * coinsMultiplier;
            categoryAfter = Coins;
        }
        if (extra >= 1) {
            extraAwarded = extra;
            extraBefore = Coins;
            Coins += extra * coinsMultiplier;
            extraAfter = Coins;
        }
    }

    // The flag names the category's 40th level; a shorter category is judged by its last level.
    bool lastLevelFlag = false;
    // The empty check also protects size() - 1 below, which would wrap to a huge number for an
    // empty list.
    if (level.categoryInfo && !level.categoryInfo->LevelDatas.empty()) {
        const auto& levels = level.categoryInfo->LevelDatas;
        // A category of 25 levels is judged by index 24, one of 60 levels by index 39.
        lastLevelFlag = IsLastLevel(levels[std::min<size_t>(39, levels.size() - 1)]);
    }

    // The values are told apart by position alone, so a change in their order or number has to be
    // matched where the popup reads them.
    PopupData popupData{level,          was,           pointsBefore, pointsAwarded, categoryAward, categoryBefore,
                        categoryAfter, extraAwarded, extraBefore,  extraAfter,    lastLevelFlag};
    // The handle is kept so that StartLevel can stop the popup if another level begins during the
    // delay.
    completePopupRoutine_ = startRoutine(ShowLevelCompletePopup(std::move(popupData)));
    // Has to follow the update of the record, so that the search no longer stops at the level just
    // completed.
    SetNextLevelIndices();
}

// Takes the data by value because the routine goes on after CompleteLevel has returned; a
// reference to its local data would dangle after the wait.
eng::Routine GameController::ShowLevelCompletePopup(PopupData data) {
    co_await eng::wait(0.5);
    PopupController* popups = PopupController::Instance();
    if (!popups) co_return;
    eng::Ref<GameController> self(this);
    popups->Show(kLevelCompletePopupId, data, [self](bool cancelled, const std::optional<PopupData>& outData) {
        if (GameController* gc = self.get()) gc->OnLevelCompletePopupClosed(cancelled, outData);
    });
}

void GameController::OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupData>& outData) {
    // Cancelling, or an answer that is not exactly one value, leads back to the previous screen.
    // The size check also makes front() below valid.
    if (!outData || cancelled || outData->size() != 1) {
        if (ScreenController* screens = ScreenController::Instance()) screens->Back();
        return;
    }
    // A single value other than the play-next text changes nothing here.
    if (!AnyAsPlayNext(outData->front()) || !CurrentActiveLevel) return;
    // The player left the game screen before the popup came up; Play starts the next level there.
    if (ScreenController* screens = ScreenController::Instance();
        screens && screens->CurrentScreenId() != ScreenController::GameScreenId) {
        eng::log::info("[GameController] next level not started: the game screen is not showing");
        return;
    }
    PlayNextLevel(*CurrentActiveLevel);
}

void GameController::PlayNextLevel(const ActiveLevel& level) {
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    int32_t index = 0;
    // GetNextLevel copies what it needs into the three locals. That matters because `level` may be
    // *CurrentActiveLevel, which StartLevel overwrites.
    if (GetNextLevel(level, pack, category, index)) {
        StartLevel(*pack, *category, index);
        return;
    }
    // No level follows, so the player returns to the home screen and the UI is brought up to date.
    if (ScreenController* screens = ScreenController::Instance()) screens->Home();
    if (UIController* ui = UIController::Instance()) ui->UpdateUI();
}
