#pragma once
// The moving aim of the planks mode: it runs round a rectangular track over the picture, from
// one side to the next, and the planks mode shoots where it is.
//
// Order and rules:
//   start   - OnStart(left, right) keeps the track's corners L (lower left) and R (upper right),
//             the half sides hx = |R.x - L.x| / 1.5 and hy = |R.y - L.y| / 1.5, the speed, and
//             aims first for side 2 (right).
//   frame   - once the aim is within 1e-5 of its target (squared distance in x and y below
//             1e-10) it turns to the next side (1 bottom, 2 right, 3 top, 4 left, then 1 again)
//             and picks a target there; otherwise it moves toward the target by at most
//             speed x frame time, at z = 0.
//   target  - on a horizontal side (1 at L.y, 3 at R.y) x is uniform in [R.x - hx, R.x] when the
//             aim is nearer to R.y than to L.y, else in [L.x, L.x + hx]; on a vertical side (2 at
//             R.x, 4 at L.x) y is uniform in [L.y, L.y + hy] when the aim is nearer to R.x than
//             to L.x, else in [R.y - hy, R.y]. A tie counts as not nearer. Draws come from the
//             engine's shared generator, so a seeded run repeats.
#include "engine/core/node.h"
#include "engine/util/math.h"

class AimHandler : public eng::Component {
    ENG_COMPONENT(AimHandler, "PictureQuiz.AimHandler")
public:
    static constexpr float kArrivedSquared = 9.9999994e-11f;

    float speed = 6;
    eng::Vector2 leftBounds, rightBounds;
    float sideHalfSizeX = 0, sideHalfSizeY = 0;
    eng::Vector2 moveToPoint;
    int currentSide = 2;

    // Starts the run at the data store's aim speed (6 without a store), or at the one given.
    void OnStart(eng::Vector2 left, eng::Vector2 right);
    void OnStart(eng::Vector2 left, eng::Vector2 right, float aimSpeed);
    void SetMovePoint(int side);

    void onUpdate() override;
};
