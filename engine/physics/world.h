#pragma once
// The physics world of the running engine: queries, the physics step with its contacts, and the
// pointer's world-space hits.
//
// Order and rules:
//   step      - `install` runs one physics step in each fixed step, after the fixed updates and
//               before the routines waiting on nextFixedStep(): pending Body2D moves are
//               applied, every collider's shape is read from its transform, then contacts are
//               raised (collider.h tells the order).
//   queries   - take world x/y and a layer mask (all layers by default) and answer from the last
//               reading; the first query after a collider was added or enabled reads again.
//               They skip disabled colliders, inactive and destroy-requested nodes, and shapes
//               that cannot be used. Bad input (a non-finite point, a negative radius) finds
//               nothing.
//   hit order - topmost first, by the node's render order: colliders on UI nodes with a graphic
//               by canvas and draw order (the order the draw list paints them, reversed); then
//               colliders on sprite nodes by sorting layer, sorting order (higher first), then
//               nearer to the main camera; then nodes without a renderer. Ties go to the newer
//               collider. UI paints over the sprites of its camera, which is why it comes first.
//   pointer   - the UI raycast finds graphics first; after them come colliders on non-UI nodes
//               under the pointer, per camera from the topmost camera down, with the camera's
//               culling mask as the layer mask. So a world-space sprite with a collider takes
//               the pointer handlers of engine/ui/events.h unless a UI graphic lies over it, and
//               the scripted driver's taps reach it by the same test.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/backend.h"
#include "engine/physics/collider.h"
#include "engine/util/math.h"

namespace eng {
class Engine;
}

namespace eng::phys {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

Collider2D* overlapPoint(Vector2 point, uint32_t mask = kAllLayers);
std::vector<Collider2D*> overlapPointAll(Vector2 point, uint32_t mask = kAllLayers);
// A zero direction is overlapPoint at the origin (distance 0); a negative or NaN distance finds
// nothing; the default reaches without end.
RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance = INFINITY, uint32_t mask = kAllLayers);
Collider2D* overlapCircle(Vector2 centre, float radius, uint32_t mask = kAllLayers);
std::vector<Collider2D*> overlapCircleAll(Vector2 centre, float radius, uint32_t mask = kAllLayers);

// Colliders in the world at the last reading, topmost first (the scripted driver lists them).
std::vector<Collider2D*> collidersInHitOrder();

// Colliders on non-UI nodes under a screen point (pixels, origin bottom left), topmost camera
// first: what the pointer reaches after the UI.
std::vector<Collider2D*> worldHitsAtScreenPoint(Vector2 screenPoint);

// Installs the physics step in the fixed step and the pointer's world hits once per engine
// (later calls do nothing).
void install(Engine& engine);
// One physics step now (tests; the fixed step runs it once installed).
void step();
// Reads every collider's shape from its transform now.
void syncTransforms();

// Replaces the geometry backend of the running engine's world (the built-in one by default).
void setBackend(std::unique_ptr<Backend> backend);

namespace detail {
// Colliders and bodies register while created; a registration change makes queries read again.
void addCollider(Collider2D* c);
void removeCollider(Collider2D* c);
void addBody(Body2D* b);
void removeBody(Body2D* b);
void markDirty();
// A body with a move for the next step.
void addPendingMove(Body2D* b);
// The reading's shape of a collider (none when it is not in the world).
const WorldShape* shapeOf(const Collider2D* c);
} // namespace detail

} // namespace eng::phys
