/*
 * Ties colliders and bodies to the physics world by registering them on creation and removing them
 * on destruction. Bounds are answered from the world's last reading, whereas default sizes come
 * from the node as it is now.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/physics/world.h"
#include "engine/render/sprite.h"
#include "engine/util/log.h"

namespace eng::phys {

void Collider2D::onCreate() { detail::addCollider(this); }
void Collider2D::onEnable() { detail::markDirty(); }
void Collider2D::onDestroy() { detail::removeCollider(this); }

void Collider2D::warnUnusable(const char* why) {
    if (warned_) return;
    warned_ = true;
    log::warning(std::string("[Physics] ") + typeName() + " on " + node().name() + ": " + why + "; the collider is ignored");
}

Rect Collider2D::worldBounds() const {
    const WorldShape* s = detail::shapeOf(this);
    if (!s) return {};
    return {s->minX, s->minY, s->maxX - s->minX, s->maxY - s->minY};
}

bool Collider2D::inWorld() const { return detail::shapeOf(this) != nullptr; }

namespace {
// A renderer without a sprite counts as none, so the size falls through to the UI rect or 1 x 1.
const SpriteRenderer* spriteOf(const Node& n) {
    auto* sr = n.getComponent<SpriteRenderer>();
    return sr && sr->sprite ? sr : nullptr;
}
} // namespace

Vector2 BoxCollider2D::size() const {
    if (sizeSet_) return size_;
    if (const SpriteRenderer* sr = spriteOf(node())) return sr->sprite->worldSize();
    if (node().isUIRect()) {
        Rect r = node().rect();
        return {r.width, r.height};
    }
    return size_;
}

// Tests the same cases in the same order as size(), so both describe one box. A 2 x 1 sprite with
// pivot (0, 0) gives (1, 0.5).
Vector2 BoxCollider2D::defaultCentre() const {
    if (sizeSet_) return {};
    if (const SpriteRenderer* sr = spriteOf(node())) {
        const Sprite& s = *sr->sprite;
        const Vector2 w = s.worldSize();
        return {(0.5f - s.pivot.x) * w.x, (0.5f - s.pivot.y) * w.y};
    }
    if (node().isUIRect()) return node().rect().center();
    return {};
}

void Body2D::onCreate() { detail::addBody(this); }
void Body2D::onDestroy() { detail::removeBody(this); }

void Body2D::movePosition(Vector2 p) {
    target_ = p;
    // Queued on the first call only; later calls just replace the target.
    if (!pending_) detail::addPendingMove(this);
    pending_ = true;
}

Vector2 Body2D::position() const { return Vector2(node().position()); }

void Body2D::applyPendingMove() {
    if (!pending_) return;
    // Cleared before the check, so a non-finite target is dropped, not retried.
    pending_ = false;
    if (!std::isfinite(target_.x) || !std::isfinite(target_.y)) {
        log::warning("[Physics] Body2D on " + node().name() + ": movePosition to a non-finite point ignored");
        return;
    }
    Vector3 p = node().position();
    node().setPosition({target_.x, target_.y, p.z});
}

} // namespace eng::phys
