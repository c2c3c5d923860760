#pragma once
// The tile puzzle's level runner (scene 6): loads the level chosen in the menus, restores its
// saved layout, builds the board, hands out the level's one-time gift, spends hints, records
// the result on completion, unlocks the next level and opens the completion dialog; replay
// sends every placed piece back to the tray.
//
// Start, in order: the base start step; world and level from the game state; the level asset
// (a missing one logs and goes back to the level list behind the fader); the saved layout (an
// unreadable one counts as empty); the board; canPlay; the caption "Level N"; the gift; one
// more move on the level's counter.
//
// The layout is stored each time a piece settles on the field or back in the tray, so a level
// left half done comes back as it was. The stored keys are shared with the picture level of the
// same world and level (see shell/level_store.h): one world map shows one progress for both.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "framework/base_controller.h"
#include "tilepuzzle/game_level.h"
#include "tilepuzzle/level_prefs.h"

class TileRegion;

class MainController : public BaseController {
    ENG_COMPONENT(MainController, "TilePuzzle.MainController")
public:
    static eng::Ref<MainController> instance;

    static constexpr float kGiftDelay = 0.5f;
    static constexpr float kCompleteDelay = 0.7f;
    static constexpr float kCompleteDelayPerTile = 0.03f;

    eng::Ref<TileRegion> tileRegion;
    GameLevel gameLevel;
    int level = 1;
    int world = 1;
    LevelPrefs levelPrefs;
    eng::Ref<eng::ui::Text> levelText;
    // Shows the hint balance; refreshed when it changes.
    eng::Ref<eng::ui::Text> hintText;

    void ShowHint();
    void AddHint(int num);
    void Replay();
    void OnComplete(int numTile);
    void SavePrefs();
    void ProcessLevelGift();
    // The hint button's caption follows the balance.
    void RefreshHintText();

    void onDestroy() override;

protected:
    void Awake() override;
    void Start() override;
};
