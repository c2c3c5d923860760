#pragma once
// The picture quiz's main menu: a panel of buttons (play, info, exit, music, sounds, and
// language when the quiz has several languages), the info panel, the directory list with its
// back button, and the language list.
//
// Order and rules:
//   - Start runs Initialize, which first waits (testing each frame, no time-out) for the
//     name-keyed sound manager; until then the buttons have only what the scene gave them.
//   - Initialize: hides the directory list, dims the switch buttons that are off, adds the
//     click handlers (play, info, exit, back, music, sounds), and with two languages or more
//     shows the language button and makes it open the language list.
//   - Play, info, back and language play "blup"; exit, music and sounds play none.
//   - Play: hides the info panel and the buttons, shows the directory list. Back: hides the
//     list, shows the buttons (not the info panel).
//   - The back key on the directory list is back, unless the list's gallery or the language
//     list is open (they close themselves on that press). It runs after the scene's default
//     steps (priority 10), which see the list still open.
//   - ClearSavedData deletes "saves.json" in the private folder, when there is one; the store in
//     memory and the screens stay as they are. Nothing calls it.
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/selectable.h"

class MainMenuManager : public eng::Component {
    ENG_COMPONENT(MainMenuManager, "MainMenuManager")
    ENG_PRIORITY(10)
public:
    static constexpr const char* kSaveFile = "saves.json";

    eng::Ref<eng::Node> mainTransform;
    eng::Ref<eng::Node> directorys;
    eng::Ref<eng::Node> gameinfo;
    eng::Ref<eng::Node> buttons;
    eng::Ref<eng::Node> languagePopup;
    eng::Ref<eng::ui::Button> play, info, exit, back, music, sounds, language;
    eng::Ref<eng::ui::Button> gdpr;
    eng::Template gdprTemplate;

    void PlayHandler();
    void BackHandler();
    void ClearSavedData();
    eng::Routine Initialize();

    // Whether Initialize has added the handlers.
    bool Initialized() const { return initialized_; }

    void onStart() override { startRoutine(Initialize()); }
    void onUpdate() override;

private:
    bool initialized_ = false;
};
