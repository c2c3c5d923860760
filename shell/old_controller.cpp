/*
 * Moves between the panels of one scene by switching nodes on and off and refreshing button
 * pictures. World locks come from one progress count, while the level list depends on
 * GameState::chosenWorld, which must be set before Go_to_levels.
 */
#include "shell/old_controller.h"

#include <string>

#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/level_selection.h"
#include "shell/world_controller.h"

namespace {

void deactivate(const eng::Ref<eng::Node>& n) {
    if (eng::Node* p = n.get()) p->setActive(false);
}
void activate(const eng::Ref<eng::Node>& n) {
    if (eng::Node* p = n.get()) p->setActive(true);
}

} // namespace

void OldController::Go_to_Start() {
    eng::Prefs::setString(kPrevSceneKey, "start");
    // Nothing else in this class switches these three nodes off; the other moves only activate
    // nodes or change buttons.
    deactivate(game_gameController);
    deactivate(game_uiController);
    deactivate(levels_scroll_view);
}

void OldController::Go_to_worlds() {
    eng::log::info("we go to worlds");
    CheckWorldProgress();
}

void OldController::Go_to_levels() {
    eng::log::info("we go to levels");
    eng::log::info("GameState.chosenWorld " + std::to_string(GameState::chosenWorld));
    CheckLevelProgress();
}

void OldController::Go_to_game() {
    eng::log::info("we go to game");
    eng::log::info("GameState.chosenWorld " + std::to_string(GameState::chosenWorld));
    eng::log::info("GameState.chosenLevel " + std::to_string(GameState::chosenLevel));
    activate(game_gameController);
    activate(game_uiController);
}

void OldController::Refresh_Level() {
    eng::log::info("try to refresh the level");
    eng::log::info("after refresh");
}

void OldController::CheckWorldProgress() {
    const int32_t progress = WorldTable::Progress();
    eng::SpritePtr locked;
    // World 1 is never marked locked. World k sits at index k - 1, so kWorldCount must not exceed
    // the six entries of the array.
    for (int k = 2; k <= WorldTable::kWorldCount; ++k) {
        if (WorldTable::IsOpen(k, progress)) continue;
        eng::Node* button = worlds[size_t(k - 1)].get();
        if (!button) continue;
        auto* image = button->getComponent<eng::ui::Image>();
        if (!image) continue;
        // Fetched only once a locked world with a usable image turns up, then shared by the later
        // ones.
        if (!locked) locked = WorldController::LockedSprite();
        image->setSprite(locked);
    }
}

void OldController::CheckLevelProgress() {
    activate(levels_scroll_view);
    Check_Levels_Available();
    // The same formula as SelectLevelController::PageOf, with this class's own page size; change
    // both sizes together.
    const int page = (LevelController::GetUnlockLevel(GameState::chosenWorld) - 1) / kLevelsPerPage;
    if (SnapScrollRect* list = levels_scroll.get()) list->SetPage(page);
}

void OldController::Check_Levels_Available() {
    eng::log::info("check levels available");
    // These numbers only pick the reference, and each must lie within 1 to 40. Init_Level works
    // out the level from the button's place in the tree.
    for (int level : kRefreshedLevels)
        if (eng::Node* n = levels[size_t(level - 1)].get())
            if (auto* b = n->getComponent<ButtonLevel>()) b->Init_Level();
}
