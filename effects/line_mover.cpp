/*
 * Chains two tweens through a call registered by name: the approach to pointA ends by invoking the
 * handler that starts the swing, so the string given to thenCall must stay equal to the one
 * registered in onCreate.
 */
#include "effects/line_mover.h"

#include "engine/util/log.h"
#include "framework/cutils_helpers.h"

void MoveOnLine::onCreate() { registerCall("OnMoveToPointComplete", &MoveOnLine::OnMoveToPointComplete); }

void MoveOnLine::onStart() {
    const eng::Node* a = pointA.get();
    if (!a) {
        eng::log::warning("MoveOnLine on " + node().name() + ": no pointA; it stays where it is");
        return;
    }
    // With no distance to cover, the handler is called directly; both routes end in the same
    // method, so the swing is set up in one place.
    if (CUtils::EqualVector3(node().position(), a->position())) {
        OnMoveToPointComplete();
        return;
    }
    eng::Tween::moveTo(nodePtr(), a->position(),
                       eng::Timing::atSpeed(speed, easetype).thenCall("OnMoveToPointComplete"));
}

void MoveOnLine::OnMoveToPointComplete() {
    const eng::Node* b = pointB.get();
    if (!b) {
        eng::log::warning("MoveOnLine on " + node().name() + ": no pointB; it stays where it is");
        return;
    }
    eng::Tween::moveTo(nodePtr(), b->position(), eng::Timing::atSpeed(speed, easetype).pingPong());
}
