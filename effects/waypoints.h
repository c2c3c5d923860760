#pragma once
// The path a mover or a stream follows: world positions read once from scene objects, and the
// check that keeps a broken path from moving anything.
//
// Rules:
//   - positions are read in list order; a reference whose object is gone contributes nothing;
//   - a path holding a non-finite coordinate is refused as a whole (a tween towards NaN would
//     leave its object at NaN for good); the refusal is logged once per owner, however often
//     the owner asks again.
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/node.h"
#include "engine/util/math.h"

namespace Waypoints {

std::vector<eng::Vector3> WorldPositions(const std::vector<eng::Ref<eng::Node>>& objects);

bool AllFinite(const std::vector<eng::Vector3>& points);

// True when the path may be used. `warned` belongs to the owner and keeps the log to one line.
bool Usable(const std::vector<eng::Vector3>& points, bool& warned, std::string_view owner);

} // namespace Waypoints
