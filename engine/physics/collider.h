#pragma once
// 2D colliders, the kinematic body and the contact handler interfaces.
//
// Rules, in the order the physics step applies them:
//   shape     - a box (size, offset) or a circle (radius, offset) in the node's own units,
//               following its world transform: rotation and non-uniform scale (a box becomes a
//               parallelogram under a skewing parent; a circle's radius takes the larger of the
//               two scale axes); z is ignored. A box whose size was never set takes the
//               sprite's bounds on a sprite node, the rect on a UI node, else 1 x 1.
//   reading   - shapes are read from the transforms at each physics step (and on the first
//               query after a collider was added), so a node moved by a tween, a layout or a
//               drag is found where it was drawn; queries between steps see the last reading.
//   skipped   - a collider that is disabled, on an inactive or destroy-requested node, or whose
//               shape is unusable (zero, negative or non-finite size or radius, a node scaled
//               to 0) takes part in nothing. An unusable shape logs one warning per collider.
//   layers    - a collider is on its node's layer (0-31); query masks are bit sets over layers
//               (layer 0 "Default" = mask 1), all layers by default.
//   contacts  - a pair counts when at least one side has a Body2D (on the collider's node or an
//               ancestor). When either collider is a trigger the pair raises onTriggerEnter /
//               onTriggerExit(other), else onCollisionEnter / onCollisionExit(contact). There is
//               no collision response: nothing is pushed apart.
//   delivery  - per step: every ended pair's exit, then every new pair's enter, pairs ordered by
//               the creation order of their colliders (older collider first); for each pair the
//               handler components of the older collider's node hear it first, then the other
//               node's, each in component order (a disabled handler component hears it too; one
//               destroy-requested does not). Handlers run after the step's bookkeeping, so what
//               they add, move or destroy counts from the next step; once either collider of a
//               pair is gone or disabled, the rest of that pair's calls are skipped. A pair whose collider was destroyed, disabled
//               or deactivated is dropped without an exit.
#include <cstdint>

#include "engine/core/node.h"
#include "engine/util/math.h"

namespace eng {
class SpriteRenderer;
namespace ui {
class Graphic;
}
} // namespace eng

namespace eng::phys {

class Body2D;
class WorldAccess;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t kDefaultLayerMask = 1u; // layer 0

class Collider2D;

// What a collision handler is told about a pair (from the receiving node's side).
struct Contact2D {
    Collider2D* collider = nullptr;      // the receiver's collider
    Collider2D* otherCollider = nullptr; // the collider it touches
    Vector2 point;                       // middle of the overlap of the two world boxes
};

// Handler interfaces; a component inherits the ones it needs next to Component.
struct TriggerHandler2D {
    virtual ~TriggerHandler2D() = default;
    virtual void onTriggerEnter(Collider2D& other) {}
    virtual void onTriggerExit(Collider2D& other) {}
};
struct CollisionHandler2D {
    virtual ~CollisionHandler2D() = default;
    virtual void onCollisionEnter(const Contact2D& contact) {}
    virtual void onCollisionExit(const Contact2D& contact) {}
};

enum class ShapeKind { Box, Circle };

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{};

    virtual ShapeKind shape() const = 0;
    // The collider's layer (its node's).
    int layer() const { return node().layer(); }
    // Axis-aligned world box of the shape at the last physics reading (empty when not in it).
    Rect worldBounds() const;
    // Whether the last reading placed it in the world (enabled, live, active, usable shape).
    bool inWorld() const;

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    // Logs the bad-shape warning once per collider (the physics world calls it).
    void warnUnusable(const char* why);

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), isTrigger(o.isTrigger), offset(o.offset) {}

private:
    friend class WorldAccess;
    bool warned_ = false;
    // The world's bookkeeping: where the last reading put it, and what renders and carries its
    // node (looked up again when the node's components change in number or a handle dies).
    uint64_t readingSerial_ = 0;
    int readingIndex_ = -1;
    size_t lookedUpComponents_ = size_t(-1);
    Ref<SpriteRenderer> sprite_;
    Ref<ui::Graphic> graphic_;
    Ref<Body2D> ownBody_;
};

class BoxCollider2D : public Collider2D {
    ENG_COMPONENT(BoxCollider2D, "eng::phys::BoxCollider2D")
    ENG_CLONEABLE(BoxCollider2D)
public:
    ShapeKind shape() const override { return ShapeKind::Box; }
    // Own units. Until set, the default of the header comment applies (read at each step).
    Vector2 size() const;
    void setSize(Vector2 s) { size_ = s; sizeSet_ = true; }
    bool sizeSet() const { return sizeSet_; }
    // The offset the default size brings with it (a sprite's or rect's centre off the pivot);
    // `offset` adds to it.
    Vector2 defaultCentre() const;

private:
    Vector2 size_{1, 1};
    bool sizeSet_ = false;
};

class CircleCollider2D : public Collider2D {
    ENG_COMPONENT(CircleCollider2D, "eng::phys::CircleCollider2D")
    ENG_CLONEABLE(CircleCollider2D)
public:
    ShapeKind shape() const override { return ShapeKind::Circle; }
    float radius = 0.5f; // own units
};

// A kinematic body: it moves only when told to, and lets its colliders (on its node and below)
// take part in contacts.
class Body2D : public Component {
    ENG_COMPONENT(Body2D, "eng::phys::Body2D")
    ENG_CLONEABLE(Body2D)
public:
    // Moves the node's world x/y there at the next physics step (z kept); a later call before
    // that step replaces the target.
    void movePosition(Vector2 p);
    bool movePending() const { return pending_; }
    Vector2 position() const;

    void onCreate() override;
    void onDestroy() override;

    // The physics step applies a pending move.
    void applyPendingMove();

private:
    Vector2 target_{};
    bool pending_ = false;
};

} // namespace eng::phys
