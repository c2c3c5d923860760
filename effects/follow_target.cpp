/*
 * Passes the target's position to the body on each fixed step. onStart looks the body up once and
 * sets started_, which holds earlier steps back.
 */
#include "effects/follow_target.h"

#include <cmath>

#include "engine/util/log.h"

void Rb2DFollowTarget::onStart() {
    started_ = true;
    rb = eng::Ref<eng::phys::Body2D>(getComponent<eng::phys::Body2D>());
    if (!rb && !warnedNoBody_) {
        warnedNoBody_ = true;
        eng::log::warning("Rb2DFollowTarget on " + node().name() + ": no Body2D; it does not follow");
    }
}

void Rb2DFollowTarget::onFixedUpdate() {
    // The first fixed step of a frame can come before the start phase that takes the body.
    if (!started_) return;
    const eng::Node* goal = target.get();
    eng::phys::Body2D* body = rb.get();
    if (!goal || !body) return;
    const eng::Vector3 at = goal->position();
    // Only x and y are tested because z never reaches the body.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        if (!warnedBadTarget_) {
            warnedBadTarget_ = true;
            eng::log::warning("Rb2DFollowTarget on " + node().name() + ": the target " + goal->name() +
                              " is not at a finite position; it is not followed there");
        }
        // Only the warning is limited to once; the position is tested every step, so following
        // resumes when it is finite again.
        return;
    }
    body->movePosition({at.x, at.y});
}
