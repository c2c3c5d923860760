/*
 * The spawner counts down, makes a copy and arms it once through Initalize; from then on the shot
 * steers itself. It reads the destination's position anew every frame, so it follows a target that
 * moves.
 */
#include "effects/pathed_projectile.h"

#include "engine/core/time.h"
#include "engine/util/log.h"

namespace {
eng::Vector3 MoveTowards(eng::Vector3 from, eng::Vector3 to, float maxStep) {
    const eng::Vector3 d = to - from;
    const float length = d.magnitude();
    // A step that would reach or pass the goal lands exactly on it; otherwise a length of 5 with
    // maxStep 2 covers 2/5 of the way.
    if (length <= maxStep || length == 0) return to;
    return from + d * (maxStep / length);
}
} // namespace

void PathedProjectile::Initalize(eng::Node* target, float shotSpeed) {
    destination = eng::Ref<eng::Node>(target);
    speed = shotSpeed;
}

void PathedProjectile::onUpdate() {
    const eng::Node* target = destination.get();
    if (!target) {
        if (!warnedNoDestination_) {
            warnedNoDestination_ = true;
            eng::log::warning("PathedProjectile on " + node().name() + ": no destination; it stays where it is");
        }
        return;
    }
    const eng::Vector3 goal = target->position();
    const eng::Vector3 at = MoveTowards(node().position(), goal, speed * eng::Time::delta());
    node().setPosition(at);
    if ((goal - at).sqrMagnitude() <= 1e-4f) eng::destroy(nodePtr());
}

void PathedProjectileSpawner::onStart() { nextShotInSeconds = fireRate; }

void PathedProjectileSpawner::onUpdate() {
    nextShotInSeconds -= eng::Time::delta();
    if (nextShotInSeconds > 0) return;
    // The countdown is set, not added to, so lateness is dropped: reaching -0.3 with fireRate 1
    // still means a full second's wait. A copy that fails has used its turn too.
    nextShotInSeconds = fireRate;
    eng::Node* shot = eng::instantiate(Projectile, node().position(), node().rotation());
    if (!shot) return;
    if (auto* flight = shot->getComponent<PathedProjectile>()) {
        flight->Initalize(destination.get(), speed);
    } else if (!warnedNoShot_) {
        warnedNoShot_ = true;
        eng::log::warning("PathedProjectileSpawner on " + node().name() + ": its shot has no PathedProjectile");
    }
}
