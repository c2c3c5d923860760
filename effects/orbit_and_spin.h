#pragma once
// Two per-frame motions in scaled time, run while their object is active.
//   MoveOnCircle - `currentAngle` grows by speed (radians per second); the object's world
//                  position becomes centre + radius·(cos, sin) with z = 0. The centre is read
//                  every frame, so the orbit follows it; without a centre nothing moves.
//   CRotate      - spins the object about its own forward axis by `speed` degrees per second.
#include "engine/core/node.h"

class MoveOnCircle : public eng::Component {
    ENG_COMPONENT(MoveOnCircle, "MoveOnCircle")
public:
    float radius = 1;
    float speed = 1;
    float currentAngle = 0;
    eng::Ref<eng::Node> center;

    void onUpdate() override;
};

class CRotate : public eng::Component {
    ENG_COMPONENT(CRotate, "CRotate")
public:
    float speed = 0;

    void onUpdate() override;
};
