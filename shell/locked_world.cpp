/*
 * Shows what a locked world costs and polls for an earned reward. Preferences carry the state: one
 * key names the world, another tracks the video. The amount found at start later serves to find
 * the world again.
 */
#include "shell/locked_world.h"

#include <string>

#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "shell/game_state.h"
#include "shell/world_controller.h"

void LockedWorldController::onStart() {
    const int32_t w = eng::Prefs::getInt(WorldTable::kLockedWorldKey, 0);
    eng::log::info("worldIndex is + " + std::to_string(w));
    // World 1, the default 0 and numbers past the table skip the lookup, leaving the amount
    // unchanged.
    if (w >= 2 && w <= WorldTable::kWorldCount)
        if (auto t = WorldTable::Threshold(w)) calculation = *t;
    if (eng::Node* n = amountToCollect_text.get()) {
        if (auto* text = n->getComponentInChildren<eng::ui::Text>(true))
            text->setText(std::to_string(calculation));
        else
            eng::log::warning("[LockedWorldController] the amount object has no text label");
    }
}

void LockedWorldController::onUpdate() {
    if (eng::Prefs::getInt(kPlacementKey, 0) != 2) return;
    // One earned reward opens the list once.
    eng::Prefs::setInt(kPlacementKey, 0);
    // The world is looked up by its amount; without a match chosenWorld keeps its value and the
    // list still opens.
    if (auto world = WorldTable::WorldForAmount(calculation)) GameState::chosenWorld = *world;
    CUtils::LoadScene(SceneIds::kLevelSelection, true);
}

void LockedWorldController::WatchVideo() {
    // Set before the ad call, so a reward reported during that call is not overwritten.
    eng::Prefs::setInt(kPlacementKey, 1);
    eng::log::info("watch video for coins");
    AdService::Current().ShowRewardBasedVideo();
}

void LockedWorldController::ClearVariables() {
    eng::Prefs::setInt(WorldTable::kLockedWorldKey, 0);
    eng::log::info("locked world was cleared");
    CUtils::LoadScene(SceneIds::kWorldSelection, true);
}
