/*
 * Builds dialogs from templates and keeps the open ones in a stack, with one of them marked as
 * current. A request makes a copy, fills in its labels and listeners, then passes through
 * ShowDialog, which decides what happens to the dialog already there. Each dialog reports its own
 * closing back to the manager, which drops it from the stack and brings back the one beneath, or
 * announces that none is left. The overlay listens to those two announcements and switches its
 * image on and off.
 */
#include "framework/dialog_controller.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/dialogs.h"
#include "framework/localized_text.h"

eng::Ref<DialogController> DialogController::instance;

namespace {

// The label's text: the node's own or the first below it; none (logged) when it has none.
eng::ui::Text* labelOf(const eng::Ref<eng::Node>& target) {
    // A missing node is accepted silently, because a dialog's title and message are optional; only
    // a node without a label is logged.
    eng::Node* n = target.get();
    if (!n) return nullptr;
    eng::ui::Text* t = n->getComponent<eng::ui::Text>();
    if (!t) t = n->getComponentInChildren<eng::ui::Text>(true);
    if (!t) eng::log::warning("DialogController: " + n->name() + " has no text label");
    return t;
}

void setLabel(const eng::Ref<eng::Node>& target, const std::string& text) {
    if (eng::ui::Text* t = labelOf(target)) t->setText(text);
}

// The label shows the term from now on, in whatever language is chosen while it shows.
void setTermLabel(const eng::Ref<eng::Node>& target, const DialogController::TermText& text) {
    if (eng::ui::Text* t = labelOf(target)) LocalizedText::Show(t->node(), text.term, text.fallback);
}

// A copy that is not going to be shown is removed again.
void discard(Dialog* d) {
    if (d) eng::destroy(&d->node());
}

} // namespace

// The overlay looks this up in its start step, so the manager has to be created before then.
void DialogController::onCreate() { instance = this; }

// ---- showing ----

void DialogController::ShowDialog(int type) {
    // The number is not checked here; GetDialog rejects one outside the template list and returns
    // null, which the overload below ignores.
    ShowDialog(GetDialog(DialogType(type)), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return; // GetDialog has said why
    // Purging first means the checks below see only dialogs that still exist.
    dropDeadEntries();
    const bool onStack = std::find(dialogs.begin(), dialogs.end(), eng::Ref<Dialog>(dialog)) != dialogs.end();
    if (option == DialogShow::SHOW_PREVIOUS) {
        // Only the last stack entry may be brought back. OnOneDialogClosed meets this by removing
        // the closed dialog first, which leaves the one beneath it at the end.
        if (dialogs.empty() || dialogs.back().get() != dialog) {
            eng::log::warning("DialogController: SHOW_PREVIOUS is only for the dialog under the top; not shown");
            // A loose copy has no other holder and is destroyed, but a dialog still on the stack
            // is in use and must survive the refusal.
            if (!onStack) discard(dialog);
            return;
        }
    } else if (onStack) {
        // Going on would add the manager's listeners a second time and leave two entries for one
        // dialog.
        eng::log::warning("DialogController: " + dialog->node().name() + " is already open; not shown again");
        return;
    }

    // With nothing current, the option makes no difference and the new dialog is simply shown.
    if (Dialog* cur = current.get()) {
        switch (option) {
        case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
            // The copy was already made by GetDialog, so refusing it means destroying it; its
            // listeners never run.
            discard(dialog);
            return;
        case DialogShow::REPLACE_CURRENT:
            // It animates out on its own; when it has finished it is no longer current and its
            // close changes nothing here.
            removeFromStack(cur);
            // Must come before Close. A dialog without a playable hide animation closes inside
            // that call, and if it were still current OnOneDialogClosed would bring back the
            // dialog beneath, or announce that all are closed, in the middle of this replacement.
            current.reset();
            cur->Close();
            break;
        case DialogShow::STACK:
            if (cur->IsClosing()) {
                // Hiding a dialog that is on its way out would stop its close and bring it back
                // later; it is let go as a replaced one would be.
                removeFromStack(cur);
                current.reset();
            } else {
                // Hidden but left on the stack, so it is found again when the dialog above it
                // closes.
                cur->Hide();
            }
            break;
        case DialogShow::SHOW_PREVIOUS:
        // The current dialog stays visible under the new one and keeps its stack entry.
        case DialogShow::OVER_CURRENT:
            break;
        }
    }

    // Set before Show, which raises onDialogOpened during the call; a listener asking for the
    // current dialog then gets the new one.
    current = dialog;
    if (option == DialogShow::SHOW_PREVIOUS) {
        // A returning dialog already has the manager's listeners and its stack entry from its
        // first showing, so this path leaves before both are added.
        dialog->Show();
        onDialogsOpened.invoke();
        return;
    }
    // The listeners hold a Ref instead of a raw pointer, so a dialog that outlives the manager
    // finds none and does nothing.
    eng::Ref<DialogController> self(this);
    dialog->onDialogOpened.add(
        [self](Dialog* d) {
            if (auto* c = self.get()) c->OnOneDialogOpened(d);
        },
        self);
    dialog->onDialogClosed.add(
        [self](Dialog* d) {
            if (auto* c = self.get()) c->OnOneDialogClosed(d);
        },
        self);
    // Pushed before Show so that a dialog closed by one of its own opening listeners is already on
    // the stack for OnOneDialogClosed to remove.
    dialogs.push_back(dialog);
    dialog->Show();
    onDialogsOpened.invoke();
}

Dialog* DialogController::GetDialog(DialogType type) {
    const int k = int(type);
    // The negative test comes first because the cast to size_t would turn -1 into a huge index. A
    // list of 4 templates accepts types 0 to 3.
    if (k < 0 || size_t(k) >= baseDialogs.size() || !baseDialogs[size_t(k)].valid()) {
        eng::log::warning("DialogController: no template for dialog type " + std::to_string(k));
        return nullptr;
    }
    eng::Node* copy = eng::instantiate(baseDialogs[size_t(k)], node().position(), node().rotation());
    if (!copy) return nullptr;
    Dialog* d = copy->getComponent<Dialog>();
    if (!d) {
        eng::log::warning("DialogController: the template of dialog type " + std::to_string(k) + " has no dialog");
        eng::destroy(copy);
        return nullptr;
    }
    // The requested type overrides whatever the template holds; CloseDialog and CurrentDialogType
    // compare this field.
    d->dialogType = type;
    return d;
}

YesNoDialog* DialogController::GetYesNoDialog() {
    Dialog* d = GetDialog(DialogType::YesNo);
    // Casting null gives null, so the one test below covers both a missing template and one of the
    // wrong class; only the second is logged here, as GetDialog has reported the first.
    auto* yn = dynamic_cast<YesNoDialog*>(d);
    if (!yn) {
        if (d) eng::log::warning("DialogController: the yes/no template has no YesNoDialog");
        discard(d);
    }
    return yn;
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener, std::function<void()> onNoListenter,
                                       DialogShow option) {
    YesNoDialog* yn = GetYesNoDialog();
    if (!yn) return;
    // Labels and listeners are set before ShowDialog, which may show the copy or destroy it. The
    // pointer should not be used after that call.
    setLabel(yn->title, title);
    setLabel(yn->message, content);
    yn->onYesClick = std::move(onYesListener);
    yn->onNoClick = std::move(onNoListenter);
    ShowDialog(yn, option);
}

void DialogController::ShowYesNoTerms(const TermText& title, const TermText& content,
                                      std::function<void()> onYesListener, std::function<void()> onNoListener,
                                      DialogShow option) {
    YesNoDialog* yn = GetYesNoDialog();
    if (!yn) return;
    setTermLabel(yn->title, title);
    setTermLabel(yn->message, content);
    yn->onYesClick = std::move(onYesListener);
    yn->onNoClick = std::move(onNoListener);
    ShowDialog(yn, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
    Dialog* d = GetDialog(DialogType::Ok);
    auto* ok = dynamic_cast<OkDialog*>(d);
    if (!ok) {
        if (d) eng::log::warning("DialogController: the OK template has no OkDialog");
        discard(d);
        return;
    }
    setLabel(ok->title, title);
    setLabel(ok->message, content);
    // As with the yes/no dialog, the listener is dropped unheard if ShowDialog refuses the copy.
    ok->onOkClick = std::move(onOkListener);
    ShowDialog(ok, option);
}

// ---- closing and queries ----

void DialogController::CloseCurrentDialog() {
    if (Dialog* d = current.get()) d->Close();
}

void DialogController::CloseDialog(DialogType type) {
    Dialog* d = current.get();
    // Looks only at the current dialog: one of this type lying further down the stack stays open.
    if (d && d->dialogType == type) d->Close();
}

// Stays true while the current dialog plays its hide animation, since current is cleared only when
// the close completes.
bool DialogController::IsDialogShowing() const { return current.live(); }

bool DialogController::IsDialogShowing(DialogType type) const {
    return current.live() && current->dialogType == type;
}

// -1 stands for none because 0 is a real type, QuitGame.
int DialogController::CurrentDialogType() const { return current.live() ? int(current->dialogType) : -1; }

void DialogController::OnOneDialogOpened(Dialog*) {}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    // False for a replaced dialog whose animation ends later. It must not disturb its successor,
    // so the method stops after the removal.
    const bool wasCurrent = current.get() == dialog;
    // Whatever its place, a dialog that has closed leaves the stack, so it is never shown again.
    removeFromStack(dialog);
    if (!wasCurrent) return;
    current.reset();
    dropDeadEntries();
    // Also guards the call to back() below, which is undefined on an empty vector.
    if (dialogs.empty()) {
        onDialogsClosed.invoke();
        return;
    }
    // With A under B, closing B leaves A as the last entry, so A passes the SHOW_PREVIOUS check,
    // becomes current and is shown again.
    ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::removeFromStack(const Dialog* dialog) {
    std::erase_if(dialogs, [dialog](const eng::Ref<Dialog>& r) { return r.get() == dialog; });
}

void DialogController::dropDeadEntries() {
    // Dialogs destroyed from outside (not through their close) must not block the stack.
    std::erase_if(dialogs, [](const eng::Ref<Dialog>& r) { return !r.live(); });
    if (current && !current.live()) current.reset();
}

// ---- overlay ----

void DialogOverlay::onCreate() { overlay = getComponent<eng::ui::Image>(); }

void DialogOverlay::onStart() {
    DialogController* dc = DialogController::instance.get();
    if (!dc) {
        eng::log::warning("DialogOverlay: no dialog manager in the scene");
        return;
    }
    // Remembered so that onDestroy unhooks from this same manager even if instance has since moved
    // to another one.
    manager = dc;
    eng::Ref<DialogOverlay> self(this);
    openedToken = dc->onDialogsOpened.add(eng::bind(self, &DialogOverlay::OnDialogOpened), self);
    closedToken = dc->onDialogsClosed.add(eng::bind(self, &DialogOverlay::OnDialogClosed), self);
}

void DialogOverlay::onDestroy() {
    if (DialogController* dc = manager.get()) {
        dc->onDialogsOpened.remove(openedToken);
        dc->onDialogsClosed.remove(closedToken);
    }
}

void DialogOverlay::onEnable() {
    if (eng::Engine* e = eng::Engine::current()) {
        eng::Ref<DialogOverlay> self(this);
        // This hook follows the enabled state, while the two manager hooks last from start to
        // destruction, so a disabled overlay still follows dialogs opening and closing.
        loadedToken = e->sceneLoaded.add(
            [self](eng::SceneInfo s, eng::LoadMode m) {
                if (auto* o = self.get()) o->OnLevelFinishedLoading(s, m);
            },
            self);
    }
}

void DialogOverlay::onDisable() {
    if (eng::Engine* e = eng::Engine::current()) e->sceneLoaded.remove(loadedToken);
    loadedToken = 0;
}

void DialogOverlay::OnDialogOpened() {
    // Switches the image and not the node, so hiding the backdrop does not disable this component.
    // The manager announces every showing, including a returning dialog, so repeated calls are
    // normal and nothing is counted.
    if (auto* img = overlay.get()) img->setEnabled(true);
}

void DialogOverlay::OnDialogClosed() {
    if (auto* img = overlay.get()) img->setEnabled(false);
}

void DialogOverlay::OnLevelFinishedLoading(eng::SceneInfo, eng::LoadMode) {
    // Dialogs destroyed by a scene change do not go through their close, so no onDialogsClosed
    // arrives for them and the image would stay on.
    if (auto* img = overlay.get()) img->setEnabled(false);
}
