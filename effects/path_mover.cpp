/*
 * Runs a chain of tweens in which MoveToPointComplete is both the starter and the completion
 * handler, so the whole state between legs is currentIndex and plus.
 */
#include "effects/path_mover.h"

#include <string>

#include "effects/waypoints.h"
#include "engine/util/log.h"

void MoveOnPath::onCreate() { registerCall("MoveToPointComplete", &MoveOnPath::MoveToPointComplete); }

void MoveOnPath::onStart() {
    // The flag is tested rather than emptiness, so an empty path that was supplied on purpose is
    // not replaced by the scene objects.
    if (!supplied_) waypoints = Waypoints::WorldPositions(paths);
    MoveToPointComplete();
}

void MoveOnPath::SetWaypoints(std::vector<eng::Vector3> points) {
    waypoints = std::move(points);
    supplied_ = true;
}

void MoveOnPath::MoveToPointComplete() {
    const int count = int(waypoints.size());
    if (count == 0) return;
    if (!Waypoints::Usable(waypoints, warnedBadPath_, "MoveOnPath on " + node().name())) return;
    const int last = count - 1;

    switch (loopType) {
    case LoopType::none:
        if (currentIndex == last) return;
        ++currentIndex;
        break;
    case LoopType::loop:
        currentIndex = (currentIndex + 1) % count;
        break;
    case LoopType::pingPong:
        // With one waypoint both ends are index 0; flipping would step off the path.
        if (count == 1) break;
        // The flip comes before the step: with 3 waypoints the index runs 0, 1, 2, 1, 0, 1.
        if ((plus == -1 && currentIndex == 0) || currentIndex == last) plus = -plus;
        currentIndex += plus;
        break;
    default:
        break;
    }

    // currentIndex is public and may start anywhere, so the range is checked before the cast and
    // the lookup.
    if (currentIndex < 0 || currentIndex > last) {
        eng::log::warning("MoveOnPath on " + node().name() + ": waypoint index " + std::to_string(currentIndex) +
                          " is outside the path of " + std::to_string(count) + "; it stops");
        return;
    }
    eng::Tween::moveTo(nodePtr(), waypoints[size_t(currentIndex)],
                       eng::Timing::atSpeed(speed, easeType).thenCall("MoveToPointComplete"));
}
