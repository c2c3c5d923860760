/*
 * Prepares a picture level and keeps its progress. Initialize fills the class-wide state from the
 * word source, the chosen world and level, and the data store. From then on UIManager's events
 * drive the manager: a used hint goes to SetLevelState, which edits `infoTosave`, and a completed
 * level goes to SetNewGameState, which replaces it. Saving means raising OnDataSave with that
 * record, and `started_` holds this back until a level has been set up.
 */
#include "picturequiz/level_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/ad_service.h"
#include "framework/progress_events.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/level_word_source.h"
#include "picturequiz/ui_manager.h"
#include "shell/game_state.h"

std::string LevelManager::rightAnswer;
std::string LevelManager::rightAnswerNoSpaces;
std::string LevelManager::imageText;
int LevelManager::completeLvlCoins = 0;
bool LevelManager::isPaused = true;
BoardChars LevelManager::rightAnswerList;
BoardChars LevelManager::fullList;
std::array<int, 6> LevelManager::hintsCost{};
LevelInfo LevelManager::infoTosave;
GameType LevelManager::type = GameType::Default;
eng::Event<const LevelInfo&> LevelManager::OnDataSave;
eng::Event<> LevelManager::OnLevelCompleted;
eng::Event<const LevelInfo&, GameType> LevelManager::OnLevelStart;

namespace {

// Static members outlive any one manager, so they are put back by a reset handler. The constant
// exists only to register that handler once at program start. A new static member needs its line
// here too, or its value carries over a reset.
const bool kResetRegistered = [] {
    eng::onReset([] {
        LevelManager::rightAnswer.clear();
        LevelManager::rightAnswerNoSpaces.clear();
        LevelManager::imageText.clear();
        LevelManager::completeLvlCoins = 0;
        LevelManager::isPaused = true;
        LevelManager::rightAnswerList.clear();
        LevelManager::fullList.clear();
        LevelManager::hintsCost = {};
        LevelManager::infoTosave = LevelInfo();
        LevelManager::type = GameType::Default;
        LevelManager::OnDataSave.removeAll();
        LevelManager::OnLevelCompleted.removeAll();
        LevelManager::OnLevelStart.removeAll();
    });
    return true;
}();

int ceilToInt(float v) { return int(std::ceil(v)); }

} // namespace

void LevelManager::onCreate() {
    eng::Ref<LevelManager> self(this);
    // UIManager's events are class-wide and can be raised when this manager is gone; the checked
    // reference turns such a call into nothing.
    UIManager::OnHintUsed.add(
        [self](int hint, const std::any& data) {
            if (LevelManager* m = self.get()) m->SetLevelState(hint, data);
        },
        self);
    UIManager::OnLevelComplete.add(
        [self] {
            if (LevelManager* m = self.get()) m->SetNewGameState();
        },
        self);
}

void LevelManager::onStart() {
    // A failed set-up leaves `started_` false, which also switches off the price update and the
    // saving.
    if (!Initialize()) return;
    started_ = true;
    OnLevelStart.invoke(infoTosave, type);
    WriteHintsCost();
}

void LevelManager::onUpdate() {
    if (!started_) return;
    // Initialize stored the real price under "cost0", so the reveal gets it back as soon as
    // "fromGame" is no longer 2.
    hintsCost[kReveal] = eng::Prefs::getInt("fromGame", 0) == 2 ? 0 : eng::Prefs::getInt("cost0", 0);
}

void LevelManager::onDestroy() {
    SaveCurrentGameState();
    OnLevelStart.removeAll();
}

// From a solve cost of 100 up, the first two prices are rounded up to tens. Cost 80 with 5 letters
// gives 40, 45 and 80; cost 200 with 6 letters gives 90 (from 83.3), 120 (from 111.1) and 200. A
// letter count of 0 is taken as 1, which avoids dividing by zero.
std::array<int, 3> LevelManager::LetterHintPrices(int solveTaskCost, int letters) {
    const float s = float(solveTaskCost);
    const float n = float(std::max(letters, 1));
    if (solveTaskCost < 100) return {ceilToInt(s * 2.5f / n), ceilToInt(s / 1.8f), solveTaskCost};
    return {ceilToInt(s * 2.5f / n / 10.f) * 10, ceilToInt(s / 1.8f / 10.f) * 10, solveTaskCost};
}

bool LevelManager::Initialize() {
    // Cleared before the checks, so a set-up that fails does not leave the prices of an earlier
    // level.
    hintsCost = {};
    LevelWordSource* source = LevelWordSource::Current();
    DataManager* store = DataManager::Instance.get();
    if (!source || !source->HasLevel()) {
        eng::log::info("[LevelManager] no level to set up");
        return false;
    }
    if (!store) {
        eng::log::error("[LevelManager] no data store; the level is not set up");
        return false;
    }
    const int world = GameState::chosenWorld, level = GameState::chosenLevel;
    // Each world spans 40 levels: world 3, level 7 gives 80 + 7, so the entry is named "87". A
    // world outside 1 to 5 leaves `worldIndex` unchanged.
    if (world >= 1 && world <= 5) worldIndex = (world - 1) * 40;
    // Every level keeps its own progress entry, named by its number over all worlds.
    const CurrentTask task = store->GetData(std::to_string(worldIndex + level));
    type = GameType::Default;
    infoTosave = task.savedData;
    // The chosen level wins over the number in the saved entry, since SetNewGameState counts on
    // from this value.
    infoTosave.currentLevel = level;

    rightAnswer = source->Word();
    BoardChars noSpaces;
    for (BoardChar c : LetterBoard::Chars(rightAnswer))
        if (c != U' ') noSpaces.push_back(c);
    // The reversal works on whole characters before they are encoded; reversing the UTF-8 bytes
    // would break letters longer than one byte. "ice cream" becomes "icecream", or "maerceci" when
    // reversed.
    if (store->rightToLeftWords) std::reverse(noSpaces.begin(), noSpaces.end());
    rightAnswerNoSpaces.clear();
    for (BoardChar c : noSpaces) rightAnswerNoSpaces += eng::text::toUtf8(c);
    imageText = task.imageText;

    // Gives 45 to 54 coins, as the range leaves out its upper bound; the pool index in
    // CreateListOfLetters relies on the same rule.
    completeLvlCoins = 45 + eng::Random::range(0, 10);

    const std::array<int, 3> letters = LetterHintPrices(store->solveTaskCost, int(noSpaces.size()));
    hintsCost[kReveal] = letters[0];
    hintsCost[kRemove] = letters[1];
    hintsCost[kSolve] = letters[2];
    hintsCost[kPixel] = store->pixelateCost;
    hintsCost[kPlank] = store->plankCost;
    hintsCost[kErasure] = store->erasureCost;
    eng::Prefs::setInt("cost0", hintsCost[kReveal]);

    BoardChars alphabet;
    for (char32_t c = U'a'; c <= U'z'; ++c) alphabet.push_back(c);
    // Needs `rightAnswer` to be set already, because CreateListOfLetters reads it. The shuffle
    // must follow, as the list comes back with the answer's letters first and in order.
    fullList = CreateListOfLetters(alphabet);
    StaticBehaviors::Shuffle(fullList);
    eng::log::info("[LevelManager] level " + std::to_string(worldIndex + level) + " set up");
    return true;
}

// Also refills `rightAnswerList`, so calling it again undoes what reveals have consumed. An answer
// of 7 tiles on a board of 12 gets 5 extra letters; an answer longer than the board gets none and
// is not cut.
BoardChars LevelManager::CreateListOfLetters(const BoardChars& rndList) {
    rightAnswerList = LetterBoard::Chars(rightAnswer);
    // A spacer gets no tile (the board's rule), so a comma or slash in an answer is no letter.
    BoardChars out = LetterBoard::WithoutSpacers(rightAnswerList);
    DataManager* store = DataManager::Instance.get();
    const int onBoard = store ? store->howMuchLettersOnBoard : 0;
    const int extra = std::max(0, onBoard - int(out.size()));
    if (extra > 0 && rndList.empty()) {
        eng::log::warning("[LevelManager] no letters to fill the board with");
        return out;
    }
    BoardChars pool;
    for (int i = 0; i < extra; ++i) {
        // Letters are drawn without putting them back, and the pool refills only once empty, so 26
        // different letters yield no repeated filler in the first 26 draws. A filler may still
        // equal a letter of the answer.
        if (pool.empty()) pool = rndList;
        const int j = eng::Random::range(0, int(pool.size()));
        out.push_back(pool[size_t(j)]);
        pool.erase(pool.begin() + j);
    }
    return out;
}

// Solving has no case because it leaves no mark in the saved state.
void LevelManager::SetLevelState(int hint, const std::any& data) {
    switch (hint) {
        case kReveal:
            ++infoTosave.lettersOppened;
            break;
        case kRemove:
            infoTosave.isLettersRemoved = true;
            break;
        case kPixel:
            ++infoTosave.openedPictures;
            break;
        case kPlank:
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // unexpected data keeps the old value. The list is replaced, not extended: `data` must
            // hold all open planks.
            if (const auto* planks = std::any_cast<std::vector<int>>(&data)) infoTosave.openedPlanks = *planks;
            break;
        case kErasure:
            if (const auto* p = std::any_cast<std::string>(&data)) infoTosave.maskPath = *p;
            break;
        default:
            break;
    }
}

void LevelManager::WriteHintsCost() {
    for (const auto* b : {&solveButton, &solveButton_ipad})
        if (eng::Node* n = b->get()) StaticBehaviors::SetUpCost(n, hintsCost[kSolve]);
    for (const auto* b : {&bombButton, &bombButton_ipad})
        if (eng::Node* n = b->get()) StaticBehaviors::SetUpCost(n, hintsCost[kRemove]);
    for (const auto* b : {&revealButton, &revealButton_ipad})
        if (eng::Node* n = b->get()) StaticBehaviors::SetUpCost(n, hintsCost[kReveal]);
}

void LevelManager::SetNewGameState() {
    isPaused = true;
    // Read before `infoTosave` is replaced below. The new record starts with no hints, planks or
    // mask path, so nothing from the solved level carries into the next.
    const int next = infoTosave.currentLevel + 1;
    DataManager* store = DataManager::Instance.get();
    if (!store) {
        eng::log::error("[LevelManager] no data store; the completion is not recorded");
        return;
    }
    const CurrentTask task = store->GetData();
    infoTosave = LevelInfo(task.currentDir, next);
    // One flag per "lvl" value: with "lvl" at 12 the key is "levelToSave12". Solving that level
    // again finds 1 there and skips both the coins and the milestone, but the event and the save
    // below still happen.
    const std::string paidKey = "levelToSave" + std::to_string(eng::Prefs::getInt("lvl", 0));
    if (eng::Prefs::getInt(paidKey, 0) == 0) {
        store->EarnCoins(completeLvlCoins);
        eng::Prefs::setInt(paidKey, 1);
        ProgressEvents::Report(ProgressEvents::Milestone::PictureLevelSolved);
    }
    OnLevelCompleted.invoke();
    SaveCurrentGameState();
}

void LevelManager::SaveCurrentGameState() {
    // Pause, quit and destruction can come without a level set up; `infoTosave` would then be
    // blank or left from an earlier level, and must not be stored.
    if (!started_) return;
    OnDataSave.invoke(infoTosave);
}

void LevelManager::WatchVideo() {
    // Set before the ad is shown. The value 1 does not make the reveal free; onUpdate drops the
    // price only at 2.
    eng::Prefs::setInt("fromGame", 1);
    AdService::Current().ShowRewardBasedVideo();
}
