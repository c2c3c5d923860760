#pragma once
// SpawnAndMoveObjects sends a stream of copies along a path.
//
// DoTask is a timed sequence that whoever owns the stream starts on this component
// (startRoutine(DoTask())). Order:
//   1. the path is fixed: the world positions of `path`, read once, unless SetWaypoints
//      supplied one;
//   2. `quality` times: a copy of `spawnTemplate` at the scene root is put on the first
//      waypoint and tweened through all the waypoints at `tweenArgs.speed` with
//      `tweenArgs.easeType`; at the end of its path the copy's named method "OnMoveComplete"
//      is called (when it has one); then the stream waits `gapTime` (a later frame when 0).
// Rules: an empty path sends nothing; a path with a non-finite waypoint is logged once and
// sends nothing; the stream stops with its object.
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/util/math.h"

struct TweenArgs {
    float speed = 0.7f;
    eng::Ease easeType = eng::Ease::Linear;
};

class SpawnAndMoveObjects : public eng::Component {
    ENG_COMPONENT(SpawnAndMoveObjects, "SpawnAndMoveObjects")
public:
    // What is copied ("template" is a C++ keyword).
    eng::Template spawnTemplate;
    int quality = 0;
    float gapTime = 0;
    TweenArgs tweenArgs;
    std::vector<eng::Ref<eng::Node>> path;
    std::vector<eng::Vector3> waypoints;

    eng::Routine DoTask();
    // Supplies the path directly; call it before the stream starts.
    void SetWaypoints(std::vector<eng::Vector3> points);

private:
    bool supplied_ = false;
    bool warnedBadPath_ = false;
};
