#pragma once
// A launcher and the projectiles it gives speed and direction.
//
// Shooter: at start `speed` takes `defaultSpeed`. Shoot(projectile) puts the projectile at the
// shooter's world position and rotation, under `parentRegion` (the scene root when unset) at
// local scale 1, gives it `speed` and `direction`, and sets it moving when
// `autoMoveProjectile` is set.
//
// Projectile, every frame (scaled time), in this order:
//   1. while `state` is MOVE, its position advances by direction × speed × frame time;
//   2. in any state, once it is outside the user-interface camera's area widened by 0.5
//      (CUtils::IsOutOfScreen), DoDestroy reports it to `onDestroy`, every frame it stays out.
// It never destroys itself: the owner of the callback decides; with no callback it keeps
// flying and nobody is told.
#include <functional>

#include "engine/core/node.h"
#include "engine/util/math.h"

class Projectile : public eng::Component {
    ENG_COMPONENT(Projectile, "Projectile")
public:
    static constexpr int STAND = 0;
    static constexpr int MOVE = 1;

    float speed = 0;
    eng::Vector3 direction;
    int state = STAND;
    std::function<void(Projectile*)> onDestroy;

    void Move() { state = MOVE; }
    void DoDestroy();
    void onUpdate() override;
};

class Shooter : public eng::Component {
    ENG_COMPONENT(Shooter, "Shooter")
public:
    eng::Ref<eng::Node> parentRegion;
    float defaultSpeed = 0;
    float speed = 0;
    eng::Vector3 direction;
    bool autoMoveProjectile = false;

    void onStart() override { speed = defaultSpeed; }
    void Shoot(Projectile* projectile);
};
