#pragma once
// The older one-scene navigator of the emoji quiz: start panel, world list, level list and game
// as panels of one scene, one operation per move. It marks locked worlds by the progress count
// "TP" (the world map's thresholds), refreshes a few level buttons and opens the level list on
// the page of the chosen world's highest unlocked level.
//
// It is built and kept working, but no scene places it: its world buttons have no handler here,
// and its panels would duplicate the world map and level list scenes. Its operations are for
// buttons of a scene; nothing reads the instance it publishes.
//
// Rules:
//   - Start publishes `instance` and replaces the base controller's start step (no preference
//     flush, no scene-entry hook, no music); the base creation step runs.
//   - A locked world's button shows the locked picture; an open one keeps its own picture, and
//     nothing is restored for a world that opened since the last check in the same scene.
//   - The level list refreshes only the buttons of levels 1, 2, 10, 11, 12 and 13; the other
//     buttons keep what they computed when they started.
//   - A missing reference skips what needs it.
#include <array>

#include "engine/core/node.h"
#include "framework/base_controller.h"
#include "framework/snap_scroll_list.h"

class OldController : public BaseController {
    ENG_COMPONENT(OldController, "OldController")
public:
    static constexpr const char* kPrevSceneKey = "prevScene";
    static constexpr int kLevelsPerPage = 20;
    // The levels whose buttons the level list refreshes, in order.
    static constexpr std::array<int, 6> kRefreshedLevels{1, 2, 10, 11, 12, 13};

    // world1 to world6 are worlds[0] to worlds[5]; level1 to level40 are levels[0] to levels[39]
    // (each carrying a ButtonLevel).
    std::array<eng::Ref<eng::Node>, 6> worlds;
    std::array<eng::Ref<eng::Node>, 40> levels;
    eng::Ref<eng::Node> levels_scroll_view;
    eng::Ref<SnapScrollRect> levels_scroll;
    eng::Ref<eng::Node> game_gameController, game_uiController;

    static inline eng::Ref<OldController> instance;

    void Go_to_Start();
    void Go_to_worlds();
    void Go_to_levels();
    void Go_to_game();
    void Refresh_Level();
    void CheckWorldProgress();
    void CheckLevelProgress();
    void Check_Levels_Available();

protected:
    void Start() override { instance = this; }
};
