#include "framework/popup_controller.h"

#include "engine/util/log.h"
#include "engine/util/numbers.h"

// ---- Popup ----

void Popup::Show(const std::optional<PopupData>& inData, PopupClosed newCallback) {
    // Stored first: a second Show while showing replaces the callback of the running showing.
    callback = std::move(newCallback);
    if (isShowing) return;
    isShowing = true;
    node().setActive(true);
    // The fade-in takes over the alpha tween of a fade-out still running; its deactivation must
    // not hide the popup now shown again.
    dropPendingDeactivation();

    UIAnimation* fade = UIAnimation::Alpha(nodePtr(), 0, 1, fadeAnimationDuration);
    if (fade) {
        fade->startOnFirstFrame = true;
        fade->Play();
        // The group a fade adds lets taps through; a showing popup is modal from its first
        // frame, so nothing behind it may take a tap while it fades in.
        setFadeGroupBlocks(fade, true);
    }
    OnShowing(inData);
}

void Popup::Hide(bool cancelled, const std::optional<PopupData>& outData) {
    if (!isShowing) return;
    isShowing = false;
    if (callback) {
        // A copy: the callback may show this popup again and so replace the stored one.
        PopupClosed cb = callback;
        cb(cancelled, outData);
        // Shown again from inside its own callback: that showing stands, no fade-out.
        if (isShowing) return;
    }

    UIAnimation* fade = UIAnimation::Alpha(nodePtr(), 1, 0, fadeAnimationDuration);
    if (!fade) return;
    fade->startOnFirstFrame = true;
    dropPendingDeactivation();
    fadeOut_ = fade;
    deactivateToken_ = fade->OnAnimationFinished.add(
        [self = eng::Ref<Popup>(this)](eng::Node*) {
            Popup* p = self.get();
            if (!p) return;
            p->fadeOut_.reset();
            p->deactivateToken_ = 0;
            if (!p->isShowing) p->node().setActive(false);
        },
        eng::Ref<Popup>(this));
    fade->Play();
    // A closing popup no longer holds the screen: taps reach what it uncovers.
    setFadeGroupBlocks(fade, false);
}

void Popup::setFadeGroupBlocks(UIAnimation* fade, bool blocks) {
    // A group configured on the panel is the scene's choice and stays as it is.
    if (!fade->canvasGroupAdded) return;
    if (auto* group = fade->canvasGroup.get()) group->blocksRaycasts = blocks;
}

bool Popup::DeactivationPending() const { return deactivateToken_ != 0 && fadeOut_.alive(); }

void Popup::dropPendingDeactivation() {
    if (UIAnimation* fade = fadeOut_.get()) fade->OnAnimationFinished.remove(deactivateToken_);
    fadeOut_.reset();
    deactivateToken_ = 0;
}

// ---- PopupController ----

void PopupController::Show(const std::string& id, const std::optional<PopupData>& inData, PopupClosed popupClosed) {
    if (Popup* popup = GetPopupById(id)) {
        popup->Show(inData, std::move(popupClosed));
        return;
    }
    eng::log::error(eng::fmt("[PopupController] Popup with id {0} does not exist", id));
}

Popup* PopupController::GetPopupById(const std::string& id) const {
    for (const auto& info : popupInfos)
        if (info.popupId == id) return info.popup.get();
    return nullptr;
}
