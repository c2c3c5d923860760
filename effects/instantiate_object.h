#pragma once
// InstantiateObject makes delayed and repeated copies of a template at its own place.
//
// Order, once per start, as a timed sequence of this component:
//   1. `repeat` with a `gapTime` of 0 logs "You must set gap time between each repeat." and
//      makes nothing;
//   2. wait `delayTime` (a later frame even when it is 0);
//   3. copy `gameObj` at this object's world position and rotation, under this object when
//      `isChild` is set (else at the scene root), at local scale 1;
//   4. without `repeat` that was the only copy; with it, wait `gapTime`, then stop once
//      `numRepeat` + 1 copies exist unless `infinity` is set, else go back to 3.
// The sequence stops with its object (destroyed or made inactive).
#include "engine/core/node.h"
#include "engine/core/routine.h"

class InstantiateObject : public eng::Component {
    ENG_COMPONENT(InstantiateObject, "InstantiateObject")
public:
    eng::Template gameObj;
    bool isChild = true;
    float delayTime = 0;
    bool repeat = false;
    bool infinity = true;
    int numRepeat = 0;
    float gapTime = 0;

    void onStart() override;

    // Copies made by this start's sequence, and whether it is still running.
    int copiesMade() const { return count_; }
    bool sequenceRunning() const { return sequence_.running(); }

private:
    eng::Routine MakeCopies();
    int count_ = 0;
    eng::RoutineHandle sequence_;
};
