/*
 * Derives a world's level list from positions: a button takes its number from its place in the
 * node tree, and the controller turns numbers into pages and diagonals. Both read
 * GameState::chosenWorld and its unlocked level when they start, so the world must be chosen
 * before that. A press stores the level in GameState, then shows the game screen.
 */
#include "shell/level_selection.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "framework/interface_terms.h"
#include "framework/screen_controller.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/world_controller.h"

// ---- SelectLevelController ----

int SelectLevelController::FadeRoutineOf(int level) {
    // The index restarts on each page, so levels 1 and 21 both give routine 1. Level 27 has i = 6,
    // row 1 and column 2, hence routine 4; level 20 has i = 19 and gives 4 + 3 + 1 = 8.
    const int i = (level - 1) % kLevelsPerPage;
    return i / kColumns + i % kColumns + 1;
}

void SelectLevelController::Start() {
    BaseController::Start();
    TranslateWorldTitle();
    const int unlocked = LevelController::GetUnlockLevel(GameState::chosenWorld);
    if (SnapScrollRect* s = scroll.get())
        s->SetPage(PageOf(unlocked));
    else
        eng::log::warning("[SelectLevelController] no paged list to open on the current level's page");
    LaunchFadeAnimation();
}

void SelectLevelController::TranslateWorldTitle() {
    eng::ui::Text* t = worldText.get();
    if (!t) return;
    const std::string& shown = t->text();
    for (int k = 1; k <= 5; ++k) {
        if (shown != "World_" + std::to_string(k)) continue;
        ShellText::ShowWorldName(t->node(), k);
        return;
    }
}

std::string SelectLevelController::InitialWorldTitle(int world) {
    if (world >= 1 && world <= 5) return "World_" + std::to_string(world);
    return ShellText::WorldName(world);
}

void SelectLevelController::LaunchFadeAnimation() {
    std::array<std::vector<eng::Ref<eng::Node>>, kFadeRoutines> diagonals;
    for (int level = 1; level <= kLevelCount; ++level)
        diagonals[size_t(FadeRoutineOf(level) - 1)].push_back(levels[size_t(level - 1)]);
    // Delays run from 0.1 for routine 1 to 0.275 for routine 8.
    for (int k = 1; k <= kFadeRoutines; ++k) startRoutine(WaitTillFade(diagonals[size_t(k - 1)], FadeDelay(k)));
}

// The list is taken by value because the coroutine outlives the caller's local array; a reference
// would dangle after the wait.
eng::Routine SelectLevelController::WaitTillFade(std::vector<eng::Ref<eng::Node>> buttons, float delay) {
    co_await eng::wait(double(delay));
    for (const auto& ref : buttons)
        if (eng::Node* n = ref.get())
            if (auto* a = n->getComponent<eng::Animator>()) a->play(kFadeState);
}

// ---- ButtonLevel ----

void ButtonLevel::Init_Level() {
    eng::Node& self = node();
    const int page = self.parent() ? self.parent()->siblingIndex() : 0;
    // The third button (index 2) of the second page (index 1) is 2 + 20 + 1 = 23, so reordering
    // the nodes renumbers the levels.
    level = self.siblingIndex() + SelectLevelController::kLevelsPerPage * page + 1;
    eng::ui::Text* label = levelText.get();
    if (label) label->setText(std::to_string(level));

    const int unlocked = LevelController::GetUnlockLevel(GameState::chosenWorld);
    // With 5 unlocked, levels 1 to 4 show pass, 5 shows current and 6 upwards show locked.
    if (auto* image = getComponent<eng::ui::Image>())
        image->setSprite(level < unlocked ? pass : level == unlocked ? current : locked);

    // Set both ways, so a list that initialises its buttons again (for another world) opens
    // the levels a previous world had locked.
    const bool open = level <= unlocked;
    if (label) label->node().setActive(open);
    if (auto* button = getComponent<eng::ui::Button>()) button->setInteractable(open);
}

void ButtonLevel::OnClick() {
    // Stored before Show, so the game screen can already read the choice while it opens.
    GameState::chosenLevel = level;
    if (ScreenController* sc = ScreenController::Instance())
        sc->Show(ScreenController::GameScreenId, false, false);
    else
        eng::log::warning("[ButtonLevel] no screen controller to show the screen game");
}
