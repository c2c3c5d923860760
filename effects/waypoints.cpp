/*
 * Turns object references into positions and vets the result for the movers.
 */
#include "effects/waypoints.h"

#include <cmath>
#include <string>

#include "engine/util/log.h"

namespace Waypoints {

std::vector<eng::Vector3> WorldPositions(const std::vector<eng::Ref<eng::Node>>& objects) {
    std::vector<eng::Vector3> out;
    out.reserve(objects.size());
    // Skipped references close the gap: if the second of three is gone, the third's position gets
    // index 1.
    for (const auto& ref : objects)
        if (const eng::Node* n = ref.get()) out.push_back(n->position());
    return out;
}

bool AllFinite(const std::vector<eng::Vector3>& points) {
    for (const eng::Vector3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

bool Usable(const std::vector<eng::Vector3>& points, bool& warned, std::string_view owner) {
    // An empty path passes here, since it holds no bad point; callers test for emptiness
    // themselves.
    if (AllFinite(points)) return true;
    if (!warned) {
        warned = true;
        eng::log::warning(std::string(owner) + ": a waypoint is not a finite position; the path is ignored");
    }
    return false;
}

} // namespace Waypoints
