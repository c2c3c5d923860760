/*
 * Advances an angle or a rotation by rate times frame time, which keeps the pace independent of
 * the frame rate.
 */
#include "effects/orbit_and_spin.h"

#include <cmath>

#include "engine/core/time.h"

void MoveOnCircle::onUpdate() {
    const eng::Node* c = center.get();
    if (!c) return;
    currentAngle += eng::Time::delta() * speed;
    const eng::Vector3 at = c->position();
    node().setPosition({at.x + std::cos(currentAngle) * radius, at.y + std::sin(currentAngle) * radius, 0});
}

void CRotate::onUpdate() {
    const float degrees = speed * eng::Time::delta();
    // Multiplying on the right turns about the object's own axes.
    node().setLocalRotation(node().localRotation() * eng::Quaternion::euler(0, 0, degrees));
}
