/*
 * Puts the running game's records, points and coins back by editing GameController in place, then
 * refreshes what is on screen from that state; the save file itself is not written here.
 */
#include "wordgame/progress_reset_target.h"

#include "engine/storage/files.h"
#include "wordgame/coin_controller.h"
#include "wordgame/game_controller.h"
#include "wordgame/ui_controller.h"

std::string WordGameProgressReset::SaveFilePath() const {
    if (GameController* gc = GameController::Instance()) return gc->SaveFilePath();
    return eng::files::join(eng::files::privatePath(), std::string(ProgressReset::kDefaultSaveFileName) + ".json");
}

void WordGameProgressReset::ResetProgress(int32_t coins) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    for (auto& [id, record] : gc->levelSaveDatas) {
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        LevelData* level = nullptr;
        if (gc->FindInfos(id, pack, category, level)) record->Reset(*level);
        else *record = LevelSaveData{};
        // Set after both branches, so the record is not completed whatever Reset left in it.
        record->completed = false;
    }
    gc->GamePoints = 0;
    gc->NumLevelsTillAdShows = 0;
    gc->Coins = coins;
    // Runs after the records are cleared and before UpdateUI, which builds the pack list from
    // NextPackIndex.
    gc->SetNextLevelIndices();
    if (CoinController* counter = CoinController::Instance()) counter->SetCoinsText(coins);
    if (UIController* ui = UIController::Instance()) ui->UpdateUI();
}
