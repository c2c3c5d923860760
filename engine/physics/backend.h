#pragma once
// The geometry behind the physics world: shapes as read at a step, and the interface that
// answers overlap, ray and pair questions about them.
//
// The world (world.h) owns everything game code can observe: which colliders take part, hit
// order, layer masks, liveness checks and the enter/exit bookkeeping. A backend only sees an
// array of world shapes, already in hit order (topmost first), and answers with indices into it.
// So a backend with dynamics (Box2D, say) could replace the built-in one without changing what
// queries return or in which order contacts are raised.
//
// Rules every backend keeps:
//   - results come in index order (= hit order), except raycast, which takes the nearest hit
//     and breaks ties by index;
//   - a shape is tested only when its layer bit is in the mask;
//   - edges count as inside (a point on a box's edge overlaps it);
//   - overlappingPairs lists each overlapping pair once as (i, j) with i < j, only pairs where
//     at least one side has `body` set; its order is free (the world sorts).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/util/math.h"

namespace eng::phys {

// One collider's shape in world units at a reading.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    uint32_t layerBit = 1;
    bool body = false; // a Body2D on the collider's node or above
    // World axis-aligned box.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Box: the parallelogram centre + s·axisX + t·axisY for s, t in [-1, 1]; inv maps a world
    // offset from the centre back to (s, t). axisAligned when it is its own bounding box.
    // Circle: centre and radius.
    Vector2 centre;
    Vector2 axisX, axisY;
    float inv[4] = {1, 0, 0, 1}; // row-major 2 x 2
    bool axisAligned = true;
    float radius = 0;
};

// The middle of the intersection of two shapes' bounds (a contact point estimate).
Vector2 overlapMiddle(const WorldShape& a, const WorldShape& b);

class Backend {
public:
    virtual ~Backend() = default;
    // The shapes of this reading, topmost first. The backend may keep a reference until the
    // next call.
    virtual void setShapes(const std::vector<WorldShape>& shapes) = 0;
    // Shapes containing p; only the first when firstOnly.
    virtual void overlapPoint(Vector2 p, uint32_t mask, bool firstOnly, std::vector<int>& out) const = 0;
    // Shapes touching the circle.
    virtual void overlapCircle(Vector2 c, float r, uint32_t mask, bool firstOnly, std::vector<int>& out) const = 0;
    // The nearest shape the segment origin + dir·[0, distance] enters (dir of length 1); its
    // index, or -1. A shape containing the origin is hit at distance 0.
    virtual int raycast(Vector2 origin, Vector2 dir, float distance, uint32_t mask, float& hitDistance) const = 0;
    virtual void overlappingPairs(std::vector<std::pair<int, int>>& out) = 0;
};

// The built-in backend: exact point, circle and ray tests over boxes (parallelograms) and
// circles; point queries through a uniform grid rebuilt after each reading; pairs by a
// sort-and-sweep on x that keeps the previous step's order (insertion sort, near linear for
// things that move a little per step) and needs no per-pair bookkeeping of its own.
std::unique_ptr<Backend> makeShapeBackend();

// Exact tests the built-in backend uses (benchmarks and tests call them too).
bool containsPoint(const WorldShape& s, Vector2 p);
bool touchesCircle(const WorldShape& s, Vector2 c, float r);
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

} // namespace eng::phys
