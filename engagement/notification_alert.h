#pragma once
// A notification badge: hidden at start (no alert type is ever visible by default), shown by
// OnAlertNotification with its animator's "show" flag raised for `showAnimationTime` seconds,
// hidden again by OnHideNotification. Its actions are bound to scene controls; no scene of the
// game places one today.
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "framework/ccomponent.h"

class NotificationAlert : public CComponent {
    ENG_COMPONENT(NotificationAlert, "NotificationAlert")
public:
    enum class Type { taskComplete };

    eng::Ref<eng::Node> notificationObj;
    eng::Ref<eng::Animator> anim;  // its bool parameter "show"; the object's own when unset
    Type alertType = Type::taskComplete;
    float showAnimationTime = 5;

    void onStart() override;

    void OnAlertNotification();
    void OnHideNotification();
    // Whether the badge starts shown; no alert type is.
    virtual bool IsNotificationAlertVisible() const { return false; }

private:
    void OnAlertComplete();
};
