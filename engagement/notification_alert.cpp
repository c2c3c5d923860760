/*
 * Shows a badge and raises an animator flag, then lowers the flag from a timer while the badge
 * stays until it is hidden separately. Unset references are skipped at each step.
 */
#include "engagement/notification_alert.h"

#include "framework/timer.h"

void NotificationAlert::onStart() {
    if (!anim.get()) anim = getComponent<eng::Animator>();
    if (eng::Node* badge = notificationObj.get()) badge->setActive(IsNotificationAlertVisible());
}

void NotificationAlert::OnAlertNotification() {
    if (eng::Node* badge = notificationObj.get()) badge->setActive(true);
    if (eng::Animator* a = anim.get()) a->setBool("show", true);
    // The timer holds a Ref, so an alert destroyed before the delay ends is skipped.
    Timer::Schedule(this, showAnimationTime, [self = eng::Ref<NotificationAlert>(this)] {
        if (NotificationAlert* alert = self.get()) alert->OnAlertComplete();
    });
}

void NotificationAlert::OnAlertComplete() {
    eng::Animator* a = anim.get();
    if (a && a->isActiveAndEnabled()) a->setBool("show", false);
}

void NotificationAlert::OnHideNotification() {
    if (eng::Node* badge = notificationObj.get()) badge->setActive(false);
}
