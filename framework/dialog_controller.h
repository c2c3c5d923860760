#pragma once
// The scene's dialog manager: one template per dialog type, copies made on demand, the open
// dialogs kept on a stack and shown under a policy (see DialogShow), and two events a dimming
// overlay follows: one each time a dialog is shown and one when the last one has closed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "framework/dialog.h"

class YesNoDialog;

class DialogController : public eng::Component {
    ENG_COMPONENT(DialogController, "DialogController")
public:
    // The last manager created.
    static eng::Ref<DialogController> instance;

    // The top of the stack. It stays set while it plays its hide animation.
    eng::Ref<Dialog> current;
    // Slot k holds the template of DialogType k; unused slots may stay empty.
    std::vector<eng::Template> baseDialogs;
    eng::Event<> onDialogsOpened; // each time a dialog is shown
    eng::Event<> onDialogsClosed; // a dialog finished closing and none is left
    // The open dialogs, the last entry being the top. A closed dialog is never on it.
    std::vector<eng::Ref<Dialog>> dialogs;

    void onCreate() override;

    // For buttons wired with the type's number: never over another dialog.
    void ShowDialog(int type);
    void ShowDialog(DialogType type, DialogShow option);
    void ShowDialog(Dialog* dialog, DialogShow option);
    // A copy of the template of `type` (a root with its own canvas), not yet shown; none when the
    // slot is empty.
    Dialog* GetDialog(DialogType type);

    void ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> onYesListener,
                         std::function<void()> onNoListenter, DialogShow option);
    void ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> onOkListener,
                      DialogShow option);
    // The yes/no question with interface terms as its title and message (each a key and the
    // text shown where the table has none), which follow a language change while it shows.
    struct TermText {
        std::string term, fallback;
    };
    void ShowYesNoTerms(const TermText& title, const TermText& content, std::function<void()> onYesListener,
                        std::function<void()> onNoListener, DialogShow option);

    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;
    // The type number of the current dialog, -1 when none (for the scripted driver and tests).
    int CurrentDialogType() const;

    void OnOneDialogOpened(Dialog* dialog);
    void OnOneDialogClosed(Dialog* dialog);

private:
    // A fresh copy of the yes/no template, none (logged) when it has no YesNoDialog.
    YesNoDialog* GetYesNoDialog();
    void removeFromStack(const Dialog* dialog);
    void dropDeadEntries();
};

// Enables its image while dialogs are open (normally a full-screen dim behind them).
class DialogOverlay : public eng::Component {
    ENG_COMPONENT(DialogOverlay, "DialogOverlay")
public:
    eng::Ref<eng::ui::Image> overlay;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void OnDialogOpened();
    void OnDialogClosed();
    void OnLevelFinishedLoading(eng::SceneInfo scene, eng::LoadMode mode);

private:
    eng::Ref<DialogController> manager;
    eng::EventToken openedToken = 0, closedToken = 0, loadedToken = 0;
};
