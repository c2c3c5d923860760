#include "framework/dialog.h"

#include "engine/core/input.h"
#include "framework/timer.h"

void Dialog::onCreate() {
    if (!anim) anim = getComponent<eng::Animator>();
}

void Dialog::onStart() {
    eng::Ref<Dialog> self(this);
    completeToken = onDialogCompleteClosed.add(
        [self] {
            if (Dialog* d = self.get()) d->OnDialogCompleteClosed();
        },
        self);
}

void Dialog::onUpdate() {
    if (eng::Input::getKeyDown(eng::Key::Back)) Close();
}

bool Dialog::IsIdle() {
    eng::Animator* a = anim.get();
    info = a ? a->currentStateName(0) : std::string();
    return info == "Idle";
}

void Dialog::Show() {
    node().setActive(true);
    // Activation is also the creation step for a copy saved inactive, so the state machine is
    // only looked up now.
    // Shown even when its state machine is missing or not resting: a dialog that is current but
    // not showing could never close, and the back key would be dead for the rest of the scene.
    isShowing = true;
    isClosing = false;
    if (anim && IsIdle()) anim->setTrigger("show");
    onDialogOpened.invoke(this);
}

void Dialog::Close() {
    if (!isShowing) return;
    isShowing = false;
    isClosing = true;
    if (anim && IsIdle() && hidingAnimation) {
        anim->setTrigger("hide");
        Timer::Schedule(this, hidingAnimation->length, eng::bind(eng::Ref<Dialog>(this), &Dialog::DoClose));
    } else {
        DoClose();
    }
}

void Dialog::DoClose() {
    // A dialog closes once; a stray second call must not tell the manager again.
    if (closed) return;
    closed = true;
    isShowing = false;
    isClosing = true;
    onDialogClosed.invoke(this);
    eng::destroy(&node());
    if (onDialogCompleteClosed.count() > 0) onDialogCompleteClosed.invoke();
}

void Dialog::Hide() {
    node().setActive(false);
    isShowing = false;
}

void Dialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.remove(completeToken);
    completeToken = 0;
}
