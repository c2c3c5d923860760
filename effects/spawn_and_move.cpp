/*
 * Launches copies at intervals from one coroutine, while a separate tween carries each copy, so
 * several can be under way at once.
 */
#include "effects/spawn_and_move.h"

#include "effects/waypoints.h"

void SpawnAndMoveObjects::SetWaypoints(std::vector<eng::Vector3> points) {
    waypoints = std::move(points);
    supplied_ = true;
}

eng::Routine SpawnAndMoveObjects::DoTask() {
    if (!supplied_) waypoints = Waypoints::WorldPositions(path);
    if (waypoints.empty()) co_return;
    if (!Waypoints::Usable(waypoints, warnedBadPath_, "SpawnAndMoveObjects on " + node().name())) co_return;
    for (int i = 0; i < quality; ++i) {
        if (eng::Node* copy = eng::instantiate(spawnTemplate)) {
            copy->setPosition(waypoints.front());
            eng::Tween::movePath(copy, waypoints,
                                 eng::Timing::atSpeed(tweenArgs.speed, tweenArgs.easeType).thenCall("OnMoveComplete"));
        }
        // The wait sits outside the test, so a copy that could not be made still takes its turn.
        co_await eng::wait(double(gapTime));
    }
}
