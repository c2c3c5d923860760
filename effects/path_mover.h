#pragma once
// MoveOnPath walks its object through a list of waypoints, one tween per leg.
//
// Order:
//   1. start: the path is fixed (the world positions of `paths`, read once, unless
//      SetWaypoints supplied one), then the first leg starts through MoveToPointComplete, so an
//      object standing on waypoint 0 heads for waypoint 1;
//   2. each leg is a tween at `speed` with `easeType` whose completion calls the object's named
//      method "MoveToPointComplete", which picks the next index and starts the next leg.
// Next index from `currentIndex`:
//   none     - stop for good on the last waypoint, else +1;
//   loop     - +1, after the last comes 0;
//   pingPong - `plus` flips at either end, then is added.
// Rules: an empty path does nothing; a single waypoint keeps index 0 in every mode (loop and
// ping-pong tween to it again and again); a leg of zero length completes in a later frame,
// never inside the call that started it; a path with a non-finite waypoint is logged once and
// ignored; an index outside the path (a scene setting) stops the mover with a warning.
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/util/math.h"

class MoveOnPath : public eng::Component {
    ENG_COMPONENT(MoveOnPath, "MoveOnPath")
public:
    enum class LoopType { none, loop, pingPong };

    std::vector<eng::Ref<eng::Node>> paths;
    float speed = 0.7f;
    LoopType loopType = LoopType::none;
    eng::Ease easeType = eng::Ease::Linear;
    int currentIndex = 0;
    int plus = 1;
    std::vector<eng::Vector3> waypoints;

    void onCreate() override;
    void onStart() override;

    // Supplies the path directly; call it before the component starts.
    void SetWaypoints(std::vector<eng::Vector3> points);
    void MoveToPointComplete();

private:
    bool supplied_ = false;
    bool warnedBadPath_ = false;
};
