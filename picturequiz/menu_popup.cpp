/*
 * Pauses the level by being visible: onEnable sets LevelManager::isPaused and onDisable clears it,
 * so every way of hiding the panel resumes the level. Attach finds the buttons by node name, and
 * Initialize wires them when the component starts. The references must be set by then, because
 * they are tested only once.
 */
#include "picturequiz/menu_popup.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/input.h"
#include "framework/scene_ids.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/level_manager.h"
#include "picturequiz/menu_sound.h"

void MenuPopup::Initialize() {
    MenuSound::ApplyDims(music.get(), sound.get());
    eng::Ref<MenuPopup> self(this);
    if (auto* b = music.get())
        b->onClick.add([self] {
            if (MenuPopup* m = self.get()) MenuSound::ToggleMusic(m->music.get());
        });
    if (auto* b = sound.get())
        b->onClick.add([self] {
            if (MenuPopup* m = self.get()) MenuSound::ToggleSounds(m->sound.get());
        });
    if (auto* b = backToGame.get())
        b->onClick.add([self] {
            if (MenuPopup* m = self.get()) m->Hide();
        });
    if (auto* b = backToMainMenu.get()) b->onClick.add([] { StaticBehaviors::LoadScene(SceneIds::kStartMenu); });
    if (auto* b = exit.get()) b->onClick.add([] { eng::App::quit(); });
}

// Switches the node off and leaves isPaused to onDisable; the back key and the back-to-game button
// both come through here.
void MenuPopup::Hide() { node().setActive(false); }

void MenuPopup::onEnable() {
    LevelManager::isPaused = true;
    MenuSound::Play("menus");
}

void MenuPopup::onDisable() { LevelManager::isPaused = false; }

void MenuPopup::onUpdate() {
    if (eng::Input::getKeyDown(eng::Key::Back)) Hide();
}

namespace {

// The first node of that name below `root`, in pre-order.
eng::Node* findBelow(eng::Node& root, const std::string& name) {
    // A child's whole subtree is searched before its next sibling, so with duplicate names the
    // earlier branch wins even if its match lies deeper. The root itself is not tested.
    for (eng::Node* child : root.children()) {
        if (child->name() == name) return child;
        if (eng::Node* n = findBelow(*child, name)) return n;
    }
    return nullptr;
}

} // namespace

MenuPopup* MenuPopup::Attach(eng::Node& panel) {
    auto* menu = panel.addComponent<MenuPopup>();
    auto button = [&panel](const char* name) -> eng::Ref<eng::ui::Button> {
        eng::Node* n = findBelow(panel, name);
        // A node of the right name without a Button also leaves the reference unset, and
        // Initialize then skips it.
        return n ? n->getComponent<eng::ui::Button>() : nullptr;
    };
    menu->sound = button("sound");
    menu->music = button("music");
    menu->backToGame = button("backToGame");
    menu->backToMainMenu = button("backToMainMenu");
    menu->exit = button("exit");
    return menu;
}
