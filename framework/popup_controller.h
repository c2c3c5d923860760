#pragma once
// Small modal panels over the current screen. A Popup fades in when shown and hands its caller's
// data to the concrete popup; from the frame it starts to show until it is hidden (the fade-in
// included) it holds every tap, so nothing behind it reacts. When it closes it reports to the
// caller's callback whether it was cancelled and what it produced, then fades out, letting taps
// through, and deactivates itself. The scene's PopupController opens popups by a string id.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "framework/singleton.h"
#include "framework/ui_animation.h"

// Values passed into and out of a popup; absent when the caller has none.
using PopupData = std::vector<std::any>;
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

class Popup : public eng::Component {
    ENG_COMPONENT(Popup, "Popup")
public:
    float fadeAnimationDuration = 0;
    bool isShowing = false;
    PopupClosed callback;

    void Show() { Show(std::nullopt, nullptr); }
    void Show(const std::optional<PopupData>& inData, PopupClosed callback);
    void Hide(bool cancelled) { Hide(cancelled, std::nullopt); }
    void Hide(bool cancelled, const std::optional<PopupData>& outData);

    // Concrete popups fill themselves from the caller's data (call the base first).
    virtual void OnShowing(const std::optional<PopupData>& inData) {}
    // The back key while the popup shows (see BackKeyRoad). A popup that is answered only by its
    // own buttons keeps the key to itself and does nothing.
    virtual void OnBackKey() {}

    // Whether a fade-out's deactivation is still to come.
    bool DeactivationPending() const;

private:
    void dropPendingDeactivation();
    static void setFadeGroupBlocks(UIAnimation* fade, bool blocks);
    eng::Ref<UIAnimation> fadeOut_;
    eng::EventToken deactivateToken_ = 0;
};

struct PopupInfo {
    std::string popupId;
    eng::Ref<Popup> popup;
};

class PopupController : public SingletonComponent<PopupController> {
    ENG_COMPONENT(PopupController, "PopupController")
public:
    std::vector<PopupInfo> popupInfos;

    void Show(const std::string& id) { Show(id, std::nullopt, nullptr); }
    void Show(const std::string& id, const std::optional<PopupData>& inData) { Show(id, inData, nullptr); }
    void Show(const std::string& id, const std::optional<PopupData>& inData, PopupClosed popupClosed);
    Popup* GetPopupById(const std::string& id) const;
};
