#pragma once
// Rb2DFollowTarget makes its object's kinematic 2D body follow another object.
//
// Order:
//   start        - `rb` becomes the Body2D on this object (none: one warning, and it never
//                  moves);
//   physics step - in each fixed update, when `target` is set, the body is told to move to the
//                  target's world x and y (z kept); the physics step that follows in the same
//                  fixed step carries the move out, so contacts see it at once.
// Rules: without a target the body stays where it is; a target at a non-finite position is
// skipped with one warning per component (moving there would put the body at NaN for good).
#include "engine/core/node.h"
#include "engine/physics/collider.h"

class Rb2DFollowTarget : public eng::Component {
    ENG_COMPONENT(Rb2DFollowTarget, "Rb2DFollowTarget")
public:
    eng::Ref<eng::Node> target;
    eng::Ref<eng::phys::Body2D> rb;

    void onStart() override;
    void onFixedUpdate() override;

private:
    bool started_ = false;
    bool warnedNoBody_ = false;
    bool warnedBadTarget_ = false;
};
