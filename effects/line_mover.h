#pragma once
// MoveOnLine swings its object between two scene objects for ever.
//
// Order: at start, an object already on `pointA` (CUtils::EqualVector3) starts the swing at
// once; otherwise it is tweened to `pointA` at `speed` with `easetype`, and that tween's
// completion calls the object's named method "OnMoveToPointComplete", which starts the swing:
// a back-and-forth tween towards `pointB` that never completes.
// Rules: the ends are read when each move starts, not followed afterwards; a missing end logs
// a warning and the object stays where it is.
#include "engine/anim/tween.h"
#include "engine/core/node.h"

class MoveOnLine : public eng::Component {
    ENG_COMPONENT(MoveOnLine, "MoveOnLine")
public:
    eng::Ref<eng::Node> pointA, pointB;
    float speed = 0.7f;
    eng::Ease easetype = eng::Ease::Linear;

    void onCreate() override;
    void onStart() override;
    void OnMoveToPointComplete();
};
