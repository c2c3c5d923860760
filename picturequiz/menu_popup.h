#pragma once
// The pause menu of a picture level, on the level screen's menu panel. While it shows, the
// level stops checking answers (LevelManager::isPaused) and the back key hides it.
//
// Rules:
//   - Shown (the panel switched on): isPaused on and the sound "menus". Hidden: isPaused off.
//   - At its start it wires its buttons and dims the music and sound buttons whose switch is
//     off (see MenuSound): music and sound switch, back to the game hides the menu, the main
//     menu loads scene 0 without the fade, exit quits the app.
#include "engine/core/node.h"
#include "engine/ui/selectable.h"

class MenuPopup : public eng::Component {
    ENG_COMPONENT(MenuPopup, "MenuPopup")
    // After a scene's back road (which may list the panel as a card), so one press is one step.
    ENG_PRIORITY(100)
public:
    eng::Ref<eng::ui::Button> sound, music, backToGame, backToMainMenu, exit;

    void Initialize();
    void Hide();

    void onStart() override { Initialize(); }
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    // Adds the menu to `panel`, taking its buttons from the nodes of those names anywhere below
    // it ("sound", "music", "backToGame", "backToMainMenu", "exit"; a missing one stays unset).
    static MenuPopup* Attach(eng::Node& panel);
};
