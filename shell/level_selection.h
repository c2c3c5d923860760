#pragma once
// The level list of one world: 40 level buttons on two pages of a paged snap list. On start the
// world title is translated, the list jumps to the page of the player's current level and the
// buttons fade in along the diagonals of each page. Each button shows passed, current or locked;
// a locked one has no number and cannot be pressed, an open one stores its level and shows the
// screen "game".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "framework/base_controller.h"
#include "framework/snap_scroll_list.h"

class SelectLevelController : public BaseController {
    ENG_COMPONENT(SelectLevelController, "SelectLevelController")
public:
    static constexpr const char* kFadeState = "FadeLevelButton";
    static constexpr int kLevelCount = 40;
    static constexpr int kLevelsPerPage = 20;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    // Routine k (1 to 8) fades the diagonal row + column = k - 1 of both pages.
    static constexpr int kFadeRoutines = kColumns + kRows - 1;
    static constexpr float kFirstFadeDelay = 0.1f;
    static constexpr float kFadeStep = 0.025f;

    eng::Ref<eng::ui::Text> worldText;
    eng::Ref<SnapScrollRect> scroll;
    // levels[N - 1] is the button of level N; each carries an animator.
    std::array<eng::Ref<eng::Node>, kLevelCount> levels;

    // Starts the eight fade routines, in order 1 to 8.
    void LaunchFadeAnimation();
    // "World_1" to "World_5" become the translated world names; any other text stays.
    void TranslateWorldTitle();
    // The title the scene starts with: the key "World_<n>" of worlds 1 to 5, which the start
    // translates, and for any other world its localised name at once (no key is translated for
    // it, and a raw key must never show).
    static std::string InitialWorldTitle(int world);

    // The page (0-based) of the level, and the diagonal fade routine (1-based) of its button.
    static int PageOf(int level) { return (level - 1) / kLevelsPerPage; }
    static int FadeRoutineOf(int level);
    static float FadeDelay(int routine) { return kFirstFadeDelay + kFadeStep * float(routine - 1); }

protected:
    void Start() override;

private:
    eng::Routine WaitTillFade(std::vector<eng::Ref<eng::Node>> buttons, float delay);
};

class ButtonLevel : public eng::Component {
    ENG_COMPONENT(ButtonLevel, "ButtonLevel")
public:
    int32_t level = 0;
    eng::Ref<eng::ui::Text> levelText;
    eng::SpritePtr pass, current, locked;

    // The level from the button's place (position on its page, page among the pages), its label,
    // its picture and its lock against the chosen world's unlocked level.
    void Init_Level();
    void OnClick();

    void onStart() override { Init_Level(); }
};
