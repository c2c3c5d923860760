/*
 * Runs one level from loading to completion. Start loads the level and its saved layout, gives
 * both to the region and listens for its two callbacks: a changed layout is saved, and a finished
 * one unlocks the next level and opens the Complete dialog. GameState::canPlay gates the saving of
 * layout changes, and levelPrefs is the state shared with the region. Awake installs hooks in
 * global objects, which onDestroy has to take back.
 */
#include "tilepuzzle/main_controller.h"

#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/dialog_controller.h"
#include "framework/dialogs.h"
#include "framework/localized_text.h"
#include "framework/progress_events.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "framework/timer.h"
#include "monetisation/hint_shop.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/level_store.h"
#include "tilepuzzle/piece.h"
#include "tilepuzzle/tile_region.h"

eng::Ref<MainController> MainController::instance;

namespace {

const bool kResetRegistered = (eng::onReset([] { MainController::instance.reset(); }), true);

void play(Sound::Others type) {
    if (Sound* s = Sound::instance.get()) s->Play(type, 1.0f);
}

void showDialog(DialogType type) {
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(type, DialogShow::REPLACE_CURRENT);
    else
        eng::log::warning("MainController: no dialog manager for dialog " + std::to_string(int(type)));
}

// Shows the interface term followed by `suffix`, and keeps both through language changes.
void showTerm(eng::ui::Text& text, const char* term, const char* fallback, std::string suffix) {
    // An existing component is used again, so each new hint balance changes only the suffix
    // instead of attaching another component to the label.
    auto* lt = text.getComponent<LocalizedText>();
    if (!lt) lt = LocalizedText::Attach(text.node(), term, fallback);
    lt->suffix = std::move(suffix);
    lt->Refresh();
}

} // namespace

void MainController::Awake() {
    BaseController::Awake();
    instance = this;
    DialogServices::replayLevel = [] {
        if (MainController* m = MainController::instance.get()) m->Replay();
    };
    eng::Ref<MainController> self(this);
    GameState::hint.onValueChanged = [self] {
        if (MainController* m = self.get()) m->RefreshHintText();
    };
}

void MainController::onDestroy() {
    // If a newer controller has already taken over in Awake, the instance and hooks belong to it.
    // The older one must then leave them alone.
    if (instance.get() == this) {
        instance.reset();
        DialogServices::replayLevel = nullptr;
        GameState::hint.onValueChanged = nullptr;
    }
}

void MainController::Start() {
    BaseController::Start();
    level = GameState::chosenLevel;
    world = GameState::chosenWorld;
    auto loaded = GameLevel::Load(world, level);
    if (!loaded) {
        eng::log::error("MainController: no level " + GameLevel::ResourcePath(world, level) +
                        "; back to the level list");
        CUtils::LoadScene(SceneIds::kLevelSelection, true);
        // Leaving here skips the board, the gift and the count of moves for a level that could not
        // be loaded.
        return;
    }
    gameLevel = *loaded;
    const std::string data = Tarnwick::Utils::GetLevelData(world, level);
    levelPrefs = data.empty() ? LevelPrefs{} : LevelPrefs::FromJson(data);
    if (TileRegion* r = tileRegion.get()) {
        eng::Ref<MainController> self(this);
        r->onComplete = [self](int numTile) {
            if (MainController* m = self.get()) m->OnComplete(numTile);
        };
        r->onLayoutChanged = [self] {
            if (MainController* m = self.get(); m && GameState::canPlay) m->SavePrefs();
        };
        // The region gets the address of levelPrefs, the same object that SavePrefs writes out.
        // The callbacks are set beforehand so that nothing reported during loading is missed.
        r->Load(gameLevel, &levelPrefs);
    }
    GameState::canPlay = true;
    // "Level N" as the word game writes it, in the language chosen now or later.
    if (auto* t = levelText.get()) showTerm(*t, "level_title", "Level", " " + std::to_string(level));
    RefreshHintText();
    ProcessLevelGift();
    Tarnwick::Utils::IncreaseNumMoves(world, level);
}

void MainController::RefreshHintText() {
    if (auto* t = hintText.get())
        showTerm(*t, "button_hint", "Hint", " (" + std::to_string(GameState::hint.GetValue()) + ")");
}

void MainController::ProcessLevelGift() {
    // Every fourth level has a gift, starting with 3: levels 3, 7 and 11 pass the test, as 7 % 4
    // is 3. A gift already received ends it here.
    if (level % 4 != 3 || Tarnwick::Utils::IsGiftReceived(world, level)) return;
    // Marked at once: leaving before the dialog opens must not give the gift a second time.
    Tarnwick::Utils::ReceiveGift(world, level);
    Timer::Schedule(this, kGiftDelay, [] { showDialog(DialogType::LevelGift); });
}

void MainController::ShowHint() {
    if (GameState::hint.GetValue() > 0) {
        TileRegion* r = tileRegion.get();
        // The hint is paid for only after the region reports that it showed one; otherwise the
        // balance stays as it was. The shop is offered only at a balance of zero.
        if (r && r->ShowHint()) AddHint(-1);
        return;
    }
    Purchaser* p = Purchaser::instance.get();
    if (p && p->isEnable) showDialog(DialogType::Shop);
}

void MainController::AddHint(int num) {
    GameState::hint.ChangeValue(num);
    RefreshHintText();
}

void MainController::Replay() {
    // OnComplete has switched play off, so it is turned on before the pieces move; layout changes
    // reported from here on are saved again.
    GameState::canPlay = true;
    if (TileRegion* r = tileRegion.get()) {
        r->StopFade();
        for (auto& ref : r->pieces)
            if (Piece* p = ref.get()) p->MoveToBottom();
    }
    play(Sound::Others::Replay);
}

void MainController::OnComplete(int numTile) {
    GameState::canPlay = false;
    // The layout callback no longer saves once canPlay is false, so the finished layout is written
    // here directly.
    SavePrefs();
    // Only the furthest unlocked level moves progress on. Solving level 3 again while 7 is the
    // unlocked one changes nothing and reports no milestone.
    if (LevelController::GetUnlockLevel(world) == level) {
        LevelController::SetUnlockLevel(world, level + 1);
        ProgressEvents::Report(ProgressEvents::Milestone::HexaLevelSolved);
    }
    // The wait grows with the number of tiles, so a larger field gets more time before the dialog
    // covers it.
    Timer::Schedule(this, float(numTile) * kCompleteDelayPerTile + kCompleteDelay,
                    [] { showDialog(DialogType::Complete); });
    play(Sound::Others::Complete);
}

void MainController::SavePrefs() { Tarnwick::Utils::SetLevelData(world, level, levelPrefs.ToJson()); }
