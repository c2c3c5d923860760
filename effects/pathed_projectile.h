#pragma once
// Timed shots that fly straight to a destination and vanish there.
//
// PathedProjectileSpawner, every frame (scaled time): the countdown `nextShotInSeconds`, set
// to `fireRate` at start, loses the frame time; once it is 0 or less it is reset to `fireRate`
// and one copy of `Projectile` is made at the spawner's world position and rotation, at the
// scene root, and given `destination` and `speed`. At most one shot per frame.
//
// PathedProjectile, every frame: moves towards the destination by at most speed × frame time
// without overshooting; within 0.01 of it (squared distance 1e-4) it destroys its object, in
// the same frame, so a shot that starts on its destination goes in its first frame. Without a
// destination it logs once and stays where it is.
#include "engine/core/node.h"

class PathedProjectile : public eng::Component {
    ENG_COMPONENT(PathedProjectile, "PathedProjectile")
public:
    eng::Ref<eng::Node> destination;
    float speed = 0;

    void Initalize(eng::Node* destination, float speed);
    void onUpdate() override;

private:
    bool warnedNoDestination_ = false;
};

class PathedProjectileSpawner : public eng::Component {
    ENG_COMPONENT(PathedProjectileSpawner, "PathedProjectileSpawner")
public:
    eng::Ref<eng::Node> destination;
    // The shot; its root carries a PathedProjectile.
    eng::Template Projectile;
    float speed = 0;
    float fireRate = 0;
    float nextShotInSeconds = 0;

    void onStart() override;
    void onUpdate() override;

private:
    bool warnedNoShot_ = false;
};
