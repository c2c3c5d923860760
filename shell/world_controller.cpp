/*
 * Decides which worlds are open, marks the closed ones on the selection screen and routes a tap on
 * a world button. The stored progress count is compared with the WorldTable thresholds both when
 * the screen starts and again at the tap. A tap leaves the world in GameState::chosenWorld for the
 * scenes that follow, and a locked one is also stored as a preference for the locked-world scene.
 */
#include "shell/world_controller.h"

#include "engine/anim/animator.h"
#include "engine/platform/localisation.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "framework/screen_controller.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/world_scenes.h"

// ---- WorldTable ----

namespace WorldTable {

int32_t Progress() { return eng::Prefs::getInt(kProgressKey, 0); }

std::optional<int32_t> Threshold(int32_t world) {
    for (const World& w : kWorlds)
        if (w.number == world) return w.threshold;
    return std::nullopt;
}

bool IsOpen(int32_t world, int32_t progress) {
    // The empty result for an unknown world is tested first, so it is never dereferenced. World 3
    // stays closed at a progress of 49 and opens at 50.
    std::optional<int32_t> t = Threshold(world);
    return t && progress >= *t;
}

std::optional<int32_t> WorldForAmount(int32_t amount) {
    // World 1's threshold of 0 marks it as always open, so it is skipped and an amount of 0 finds
    // no world. 90 gives world 4, 91 gives none.
    for (const World& w : kWorlds)
        if (w.threshold != 0 && w.threshold == amount) return w.number;
    return std::nullopt;
}

} // namespace WorldTable

// ---- ShellText ----

namespace ShellText {

std::string WorldName(int32_t world) {
    // Each language puts the number in its own place ("World 6", "6. világ").
    std::string numbered = eng::fmt(InterfaceTerms::Term("world_number_title", "World {0}"), world);
    if (world < 1 || world > 5) return numbered;
    return InterfaceTerms::Term("select_world_name_" + std::to_string(world) + "_title", numbered);
}

void ShowWorldName(eng::Node& node, int32_t world) {
    const std::string number = std::to_string(world);
    if (world < 1 || world > 5) LocalizedText::Show(node, "world_number_title", "World {0}", {}, number);
    else LocalizedText::Show(node, "select_world_name_" + number + "_title", "World " + number);
}

} // namespace ShellText

// ---- WorldController ----

eng::Ref<eng::Node> WorldController::World(int world) const {
    switch (world) {
    case 1: return world1;
    case 2: return world2;
    case 3: return world3;
    case 4: return world4;
    case 5: return world5;
    case 6: return world6;
    // An unknown number gives an empty reference, which the callers here treat as a missing
    // button.
    default: return {};
    }
}

eng::SpritePtr WorldController::LockedSprite() {
    if (eng::Resources::resolve(kLockedSpriteName, "png") || eng::Resources::resolve(kLockedSpriteName, "jpg"))
        if (eng::SpritePtr s = eng::SpriteResources::loadSprite(kLockedSpriteName)) return s;
    return ShellArt::LockedWorld();
}

void WorldController::Start() {
    LaunchFadeAnimation();
    const int32_t progress = WorldTable::Progress();
    // Loaded at the first locked button and then shared, so nothing is loaded when all worlds are
    // open. With a progress of 60, worlds 2 and 3 keep their pictures and 4 to 6 get this one.
    eng::SpritePtr locked;
    for (int k = 2; k <= WorldTable::kWorldCount; ++k) {
        if (WorldTable::IsOpen(k, progress)) continue;
        eng::Node* button = World(k).get();
        if (!button) continue;
        auto* image = button->getComponent<eng::ui::Image>();
        if (!image) {
            eng::log::warning("[WorldController] the button of world " + std::to_string(k) + " has no image");
            continue;
        }
        if (!locked) locked = LockedSprite();
        image->setSprite(locked);
    }
}

void WorldController::LaunchFadeAnimation() {
    for (int k = 1; k <= WorldTable::kWorldCount; ++k) startRoutine(WaitTillFade(World(k), kFadeDelays[size_t(k - 1)]));
}

// The reference is taken by value so the routine owns it across the wait; the node is looked up
// afterwards, as it may be gone by then.
eng::Routine WorldController::WaitTillFade(eng::Ref<eng::Node> button, float delay) {
    co_await eng::wait(double(delay));
    if (eng::Node* n = button.get())
        if (auto* a = n->getComponent<eng::Animator>()) a->play(kFadeState);
}

// ---- ButtonWorld ----

void ButtonWorld::Init_World() {
    // Depends on the parent holding just the world buttons, in world order. The count shown is one
    // less than the unlocked level: an unlock level of 8 reads as 7 passed.
    world = node().siblingIndex() + 1;
    if (eng::ui::Text* t = progressText.get()) t->setText(std::to_string(LevelController::GetUnlockLevel(world) - 1));
}

void ButtonWorld::OnClick() {
    // Set before the lock check, so it also holds the number of a locked world.
    GameState::chosenWorld = world;
    if (world == 1) {
        if (ScreenController* sc = ScreenController::Instance())
            sc->Show("levels", false, false);
        else
            eng::log::warning("[ButtonWorld] no screen controller to show the screen levels");
        return;
    }
    if (world < 2 || world > WorldTable::kWorldCount) return;
    if (WorldTable::IsOpen(world, WorldTable::Progress())) {
        CUtils::LoadScene(SceneIds::kLevelSelection, true);
        return;
    }
    eng::log::info("this world is locked");
    // Has to be stored before the load, because the locked-world scene reads it while it is being
    // built.
    eng::Prefs::setInt(WorldTable::kLockedWorldKey, world);
    CUtils::LoadScene(SceneIds::kLockedWorld, true);
}

// ---- SelectWorldControleller ----

void SelectWorldControleller::ActivateShop() {
    if (eng::Node* n = ShopCanvas.get())
        n->setActive(true);
    else
        eng::log::warning("[SelectWorldControleller] no shop canvas to open");
}
