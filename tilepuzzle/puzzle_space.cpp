/*
 * Converts between a node's own position, screen points and the space of its topmost ancestor, and
 * builds the piece tweens on top of that. Targets come in as canvas points and pass through
 * ToEngineWorld just before the tween starts, while durations are worked out in puzzle world
 * units. Every conversion climbs to the root again, so nothing is cached when a node moves to
 * another canvas.
 */
#include "tilepuzzle/puzzle_space.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "tilepuzzle/tile.h"

namespace PuzzleSpace {

namespace {
const eng::Node& rootOf(const eng::Node& n) {
    const eng::Node* r = &n;
    while (r->parent()) r = r->parent();
    return *r;
}
} // namespace

eng::Vector3 PositionOf(const eng::Node& n) {
    const eng::Node& root = rootOf(n);
    if (&root == &n) return n.localPosition();
    auto local = root.worldToLocal(n.position());
    // A failed conversion yields the origin, which a caller can't tell from a real position there.
    return local ? *local : eng::Vector3{};
}

eng::Vector3 ToEngineWorld(const eng::Node& anyInCanvas, eng::Vector3 p) {
    return rootOf(anyInCanvas).localToWorld(p);
}

std::optional<eng::Vector3> FromScreen(const eng::Node& anyInCanvas, eng::Vector2 screen) {
    const eng::Node& root = rootOf(anyInCanvas);
    auto local = eng::ui::screenToLocalInRect(root, screen, eng::ui::cameraFor(root));
    if (!local) return std::nullopt;
    return eng::Vector3{local->x, local->y, 0};
}

float WorldDistance(eng::Vector3 a, eng::Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) / HexGeometry::kCanvasPerWorld;
}

eng::TweenHandle MoveOver(eng::Node* n, eng::Vector3 target, float seconds) {
    return eng::Tween::moveTo(n, ToEngineWorld(*n, target), eng::Timing::over(seconds));
}

eng::TweenHandle MoveAtSpeed(eng::Node* n, eng::Vector3 target, float worldSpeed, const std::string& callback) {
    // A target 250 canvas units away is 2.5 world units, so a speed of 5 takes 0.5 seconds;
    // worldSpeed must not be zero.
    float seconds = WorldDistance(PositionOf(*n), target) / worldSpeed;
    eng::Timing t = eng::Timing::over(seconds);
    if (!callback.empty()) t.thenCall(callback, n);
    return eng::Tween::moveTo(n, ToEngineWorld(*n, target), std::move(t));
}

eng::TweenHandle ScaleOver(eng::Node* n, float scale, float seconds) {
    return eng::Tween::scaleTo(n, {scale, scale, 1}, eng::Timing::over(seconds));
}

eng::TweenHandle ScaleAtSpeed(eng::Node* n, float scale, float speed) {
    eng::Vector3 s = n->localScale();
    float dx = s.x - scale, dy = s.y - scale;
    // The distance runs over both axes: 0.53 to 1 is 0.47 on each, about 0.66 together.
    return ScaleOver(n, scale, std::sqrt(dx * dx + dy * dy) / speed);
}

} // namespace PuzzleSpace
