/*
 * Shooter arms a projectile once, copying its speed and direction, and the projectile then moves
 * and reports itself.
 */
#include "effects/projectile.h"

#include "engine/core/time.h"
#include "framework/cutils_helpers.h"

void Projectile::DoDestroy() {
    if (onDestroy) onDestroy(this);
}

void Projectile::onUpdate() {
    if (state == MOVE) node().setPosition(node().position() + direction * (speed * eng::Time::delta()));
    // This stays last because the callback may dispose of the object.
    if (CUtils::IsOutOfScreen(node().position(), 0.5f)) DoDestroy();
}

void Shooter::Shoot(Projectile* projectile) {
    if (!projectile) return;
    eng::Node& shot = projectile->node();
    shot.setPosition(node().position());
    shot.setRotation(node().rotation());
    shot.setParent(parentRegion.get(), true);
    // Set after re-parenting, so the scale is 1 relative to the new parent.
    shot.setLocalScale({1, 1, 1});
    projectile->speed = speed;
    projectile->direction = direction;
    if (autoMoveProjectile) projectile->Move();
}
