/*
 * Moves an aim point round a rectangle by picking a random target on one side at a time and
 * stepping toward it each frame. The start call must come first, since it sets the corners, the
 * ranges and the first target that the update relies on.
 */
#include "picturequiz/aim_handler.h"

#include <cmath>

#include "engine/core/time.h"
#include "picturequiz/data_manager.h"

void AimHandler::OnStart(eng::Vector2 left, eng::Vector2 right) {
    DataManager* store = DataManager::Instance.get();
    OnStart(left, right, store ? store->aimSpeed : speed);
}

void AimHandler::OnStart(eng::Vector2 left, eng::Vector2 right, float aimSpeed) {
    leftBounds = left;
    rightBounds = right;
    // Dividing by 1.5 gives two thirds of the side: corners at x -3 and 3 give 6 / 1.5 = 4.
    sideHalfSizeX = std::fabs(rightBounds.x - leftBounds.x) / 1.5f;
    sideHalfSizeY = std::fabs(rightBounds.y - leftBounds.y) / 1.5f;
    speed = aimSpeed;
    currentSide = 2;
    SetMovePoint(currentSide);
}

void AimHandler::SetMovePoint(int side) {
    const eng::Vector2 L = leftBounds, R = rightBounds;
    const eng::Vector3 P = node().position();
    // The aim's present position picks the end to draw from. At y 1 on a track from y -2 to 2 it
    // is nearer the top (1 against 3), so with x from -3 to 3 the next x lies between -1 and 3.
    const bool nearerTop = std::fabs(P.y - R.y) < std::fabs(P.y - L.y);
    const bool nearerRight = std::fabs(P.x - R.x) < std::fabs(P.x - L.x);
    auto alongX = [&] {
        return nearerTop ? eng::Random::range(R.x - sideHalfSizeX, R.x) : eng::Random::range(L.x, L.x + sideHalfSizeX);
    };
    auto alongY = [&] {
        return nearerRight ? eng::Random::range(L.y, L.y + sideHalfSizeY) : eng::Random::range(R.y - sideHalfSizeY, R.y);
    };
    switch (side) {
    case 1: moveToPoint = {alongX(), L.y}; break;
    case 2: moveToPoint = {R.x, alongY()}; break;
    case 3: moveToPoint = {alongX(), R.y}; break;
    case 4: moveToPoint = {L.x, alongY()}; break;
    default: break;
    }
}

void AimHandler::onUpdate() {
    const eng::Vector3 p = node().position();
    const float dx = p.x - moveToPoint.x, dy = p.y - moveToPoint.y;
    if (dx * dx + dy * dy < kArrivedSquared) {
        // Side 2 gives 2 % 4 + 1 = 3, and side 4 wraps to 1.
        currentSide = currentSide % 4 + 1;
        SetMovePoint(currentSide);
        return;
    }
    const float dist = std::sqrt(dx * dx + dy * dy);
    const float stepLen = speed * eng::Time::delta();
    // A step that would reach or pass the target lands exactly on it, so the aim cannot swing back
    // and forth around it; this also keeps the division below away from zero.
    if (dist <= stepLen || dist == 0) {
        node().setPosition({moveToPoint.x, moveToPoint.y, 0});
    } else {
        const float k = stepLen / dist;
        node().setPosition({p.x - dx * k, p.y - dy * k, 0});
    }
}
