#pragma once
// The base of every modal dialog: shows and hides itself through its animation state machine,
// closes on the back key and destroys itself once the hide animation has played. The dialog
// manager (dialog_controller.h) creates the copies and keeps them on its stack.
//
// The state machine is expected to rest in "Idle" and to know the triggers "show" and "hide".
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/core/event.h"
#include "engine/core/node.h"

// The value is the index into the manager's template list.
enum class DialogType : int32_t {
    QuitGame = 0,
    Pause = 1,
    Settings = 2,
    YesNo = 3,
    Ok = 4,
    Shop = 5,
    PromoteQuit = 6,
    Complete = 7,
    DailyGift = 8,
    LevelGift = 9,
    Achievement = 10,
    ChangeName = 11,
    Information = 12,
    DeletePreffs = 13,
    DeleteData = 14,
    FirstTime = 15,
    SuccessBuy = 16,
    OnlineRegistration = 17,
    AvatarList = 18,
    AvatarShop = 19,
};
inline constexpr int kDialogTypeCount = 20;

// How a new dialog treats the one already showing. SHOW_PREVIOUS is the manager's own policy for
// bringing back the dialog underneath; callers pass one of the other four.
enum class DialogShow : int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

class Dialog : public eng::Component {
    ENG_COMPONENT(Dialog, "Dialog")
public:
    // Taken from the dialog's own object at creation when not set by the template.
    eng::Ref<eng::Animator> anim;
    // Its length is the wait between the "hide" trigger and the destruction.
    eng::ClipPtr hidingAnimation;
    // Caption and body nodes carrying a text label; either may be missing.
    eng::Ref<eng::Node> title;
    eng::Ref<eng::Node> message;

    eng::Event<Dialog*> onDialogOpened;       // a successful Show
    eng::Event<Dialog*> onDialogClosed;       // DoClose, just before the object is destroyed
    eng::Event<> onDialogCompleteClosed;      // DoClose, after the destruction was requested
    eng::Event<Dialog*> onButtonCloseClicked; // for close buttons; nothing raises it here

    DialogType dialogType = DialogType::QuitGame;

    // Creation step: picks up the state machine. Start step: hooks the completion hook.
    void onCreate() override;
    void onStart() override;
    // Closes on the back key; a dialog class with a step of its own replaces this.
    void onUpdate() override;

    // Activates the object and marks it showing; plays "show" only when the state machine is idle
    // (otherwise it appears without its animation and closes at once).
    virtual void Show();
    // Ignored unless showing. Plays "hide" and waits for it when it can, otherwise closes at once.
    virtual void Close();
    // Tells the listeners, then destroys the object.
    void DoClose();
    // Deactivates without animation or event (a dialog stacked over it).
    void Hide();

    bool IsIdle();
    bool IsShowing() const { return isShowing; }
    // Between a Close and the end of the hide animation.
    bool IsClosing() const { return isClosing; }

    // Runs once the dialog has closed; the base only unhooks itself.
    virtual void OnDialogCompleteClosed();

private:
    std::string info; // the state name read by the last IsIdle
    bool isShowing = false;
    bool isClosing = false;
    bool closed = false;
    eng::EventToken completeToken = 0;
};
