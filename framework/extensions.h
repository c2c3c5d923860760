#pragma once
// Extension helpers on scene elements, UI graphics, text labels and 2D vectors. None holds
// state; each takes the element it works on first.
//   PluginExtension  - set or move one coordinate of an element's world or local position, set
//                      one component of its local scale, turn its up axis towards a point in
//                      the x-y plane, repeat an action, random deltas, a list shuffle;
//   Vector2Extension - counter-clockwise rotation in degrees;
//   CExtension       - text-label setters, and a "mm:ss" time label.
// Rules: the element, graphic or label argument is required (a missing one logs a warning and
// changes nothing). Delta and DeltaPercent draw from the engine's shared generator; Shuffle
// makes its own generator seeded with the millisecond tick count, so two calls within one
// millisecond on lists of one length give the same permutation.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/util/math.h"

namespace eng::ui {
class Graphic;
class Text;
} // namespace eng::ui

namespace PluginExtension {

// One coordinate of the world position; the other two stay.
void SetX(eng::Node* element, float value);
void SetY(eng::Node* element, float value);
void SetZ(eng::Node* element, float value);
// World position (target.x, target.y, current z).
void SetPosition2D(eng::Node* element, eng::Vector3 target);

// One coordinate of the local position, replaced or moved by a delta.
void SetLocalX(eng::Node* element, float value);
void SetLocalY(eng::Node* element, float value);
void SetLocalZ(eng::Node* element, float value);
void MoveLocalX(eng::Node* element, float delta);
void MoveLocalY(eng::Node* element, float delta);
void MoveLocalZ(eng::Node* element, float delta);
void MoveLocalXYZ(eng::Node* element, float deltaX, float deltaY, float deltaZ);

void SetLocalScaleX(eng::Node* element, float value);
void SetLocalScaleY(eng::Node* element, float value);
void SetLocalScaleZ(eng::Node* element, float value);

// Calls `action` `count` times; nothing for 0 or less.
void Times(int count, const std::function<void()>& action);

// Keeps red, green and blue.
void SetColorAlpha(eng::ui::Graphic* graphic, float a);

// World rotation (0, 0, atan2(dy, dx) in degrees + angle - 90): with angle 0 the element's up
// axis points at the target.
void LookAt2D(eng::Node* element, eng::Vector3 target, float angle = 0);
void LookAt2D(eng::Node* element, const eng::Node* target, float angle = 0);

// number + a uniform draw in [-delta, delta]; DeltaPercent draws in ±number × percent.
float Delta(float number, float delta);
float DeltaPercent(float number, float percent);

// Fisher-Yates from the end with its own generator (see the head comment).
template <class T>
void Shuffle(std::vector<T>& list) {
    eng::Pcg32 random{uint64_t(uint32_t(eng::WallClock::monotonicMs()))};
    int k = int(list.size());
    while (k > 1) {
        const int j = random.range(0, k);
        --k;
        using std::swap;
        swap(list[size_t(j)], list[size_t(k)]);
    }
}

} // namespace PluginExtension

namespace Vector2Extension {
// (x cos r - y sin r, x sin r + y cos r) with r in radians of `degrees`.
eng::Vector2 Rotate(eng::Vector2 v, float degrees);
} // namespace Vector2Extension

namespace CExtension {
// The text of the object's label; an object without one is left alone.
void SetText(eng::Node* obj, const std::string& value);
void SetText(eng::ui::Text* objText, const std::string& value);
// preFix + "mm:ss" of `time` seconds; minutes run 0 to 59 (whole hours are dropped) and a
// negative span shows negative components with their minus signs.
void SetTimeText(eng::ui::Text* text, std::string_view preFix, double time);
} // namespace CExtension
