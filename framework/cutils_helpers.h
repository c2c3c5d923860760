#pragma once
// Stateless helpers used across the game: lists from separated text and back, runs of a list,
// random choice and shuffling, line splitting, shipped text, sprite and clip lookup, scene-tree
// walks that recolour or re-sort a subtree, camera visibility, the masked circle query and small
// vector geometry. Random draws use the engine's shared generator. Lookups answer none instead
// of failing.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/world.h"
#include "engine/render/sprite.h"
#include "engine/util/log.h"
#include "engine/util/math.h"
#include "engine/util/numbers.h"

namespace eng {
class Animator;
class Camera;
} // namespace eng

namespace CUtils {

namespace detail {

// The separator's UTF-8 form, so any code point can separate items.
std::string separatorText(char32_t split);
// The pieces of `values` between separators, empty pieces skipped.
std::vector<std::string_view> nonEmptyPieces(std::string_view values, char32_t split);
// Never includes the piece itself: these lists come from preferences, whose values stay out of logs.
void warnBadItem(size_t index, const char* kind);

template <class T>
std::optional<T> convertPiece(std::string_view piece) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(piece);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
        if constexpr (std::is_unsigned_v<T>) {
            auto v = eng::parseInt64(piece);
            if (!v || *v < 0 || static_cast<unsigned long long>(*v) > std::numeric_limits<T>::max())
                return std::nullopt;
            return static_cast<T>(*v);
        } else {
            auto v = eng::parseInt64(piece);
            if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max())
                return std::nullopt;
            return static_cast<T>(*v);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return eng::parseFloat(piece);
    } else if constexpr (std::is_same_v<T, double>) {
        return eng::parseDouble(piece);
    } else {
        static_assert(sizeof(T) == 0, "BuildListFromString: unsupported item type");
    }
}

inline std::string textOf(std::string_view s) { return std::string(s); }
inline std::string textOf(const std::string& s) { return s; }
inline std::string textOf(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string textOf(char c) { return std::string(1, c); }
inline std::string textOf(bool b) { return b ? "True" : "False"; }
inline std::string textOf(float f) { return eng::formatG7(f); }
inline std::string textOf(double d) { return eng::shortest(d); }
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string textOf(T n) {
    return std::to_string(n);
}
// An absent item contributes empty text.
template <class T>
std::string textOf(const std::optional<T>& v) {
    return v ? textOf(*v) : std::string();
}

} // namespace detail

// Splits `values` at every `split`, skips empty pieces and converts each remaining piece, in
// order: strings as they stand, numbers read as decimal with surrounding white space and a
// leading sign accepted. A piece that cannot be converted (not a number, out of range) logs a
// warning and gives no list at all; callers treat that as an empty list.
template <class T>
std::optional<std::vector<T>> BuildListFromString(std::string_view values, char32_t split) {
    std::vector<T> out;
    auto pieces = detail::nonEmptyPieces(values, split);
    out.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto item = detail::convertPiece<T>(pieces[i]);
        if (!item) {
            detail::warnBadItem(i, std::is_floating_point_v<T> ? "a number" : "an integer");
            return std::nullopt;
        }
        out.push_back(std::move(*item));
    }
    return out;
}

// The items' text forms in order, `split` after every item but the last.
template <class C>
std::string BuildStringFromCollection(const C& values, char32_t split) {
    const std::string sep = detail::separatorText(split);
    std::string out;
    bool first = true;
    for (const auto& item : values) {
        if (!first) out += sep;
        first = false;
        out += detail::textOf(item);
    }
    return out;
}

// Each maximal run of consecutive items for which `take` is true, in order; the others end a
// run and are dropped. No inner list is empty.
template <class T, class Pred>
std::vector<std::vector<T>> GetArrList(const std::vector<T>& source, Pred take) {
    std::vector<std::vector<T>> out;
    std::vector<T> run;
    for (const T& item : source) {
        if (take(item)) {
            run.push_back(item);
        } else if (!run.empty()) {
            out.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) out.push_back(std::move(run));
    return out;
}

// Items for which `split` is true separate runs and are dropped. No inner list is empty.
template <class T, class Pred>
std::vector<std::vector<T>> Split(const std::vector<T>& source, Pred split) {
    return GetArrList(source, [&](const T& item) { return !split(item); });
}

// For each 2D collider on a layer of `layerMask` that overlaps the circle of `radius` around
// (position.x, position.y), in the physics query's order (topmost first): the collider's
// object's component of type T, or null when it has none. z is ignored; a negative or
// non-finite radius or position finds nothing.
template <class T>
std::vector<T*> GetObjectInRange(eng::Vector3 position, float radius, uint32_t layerMask) {
    std::vector<T*> out;
    for (eng::phys::Collider2D* c : eng::phys::overlapCircleAll({position.x, position.y}, radius, layerMask))
        out.push_back(c->node().template getComponent<T>());
    return out;
}

// The item at a uniform random index. An empty array logs a warning and gives a default value.
template <class C>
std::ranges::range_value_t<C> GetRandom(const C& arr) {
    const auto n = std::ranges::size(arr);
    if (n == 0) {
        eng::log::warning("[CUtils] GetRandom called with an empty array");
        return {};
    }
    return std::ranges::begin(arr)[eng::Random::range(0, int(n))];
}

// Exchanges every position with one drawn from the whole array. Deliberately not Fisher-Yates:
// the permutations are not equally likely, and sequences drawn from a seed stay as they were.
template <class C>
void Shuffle(C& array) {
    const int n = int(std::ranges::size(array));
    auto first = std::ranges::begin(array);
    for (int i = 0; i < n; ++i) {
        int j = eng::Random::range(0, n);
        using std::swap;
        swap(first[i], first[j]);
    }
}

template <class T>
void Swap(T& lhs, T& rhs) {
    using std::swap;
    swap(lhs, rhs);
}

template <class T>
std::vector<T> ToList(T obj) {
    std::vector<T> out;
    out.push_back(std::move(obj));
    return out;
}

// CRLF and lone CR become LF, then the text is split at LF keeping empty pieces: a text ending in
// a line break yields a last empty line.
std::vector<std::string> SeparateLines(std::string_view lines);

// The text of a resource shipped with the app, or none when it is missing.
std::optional<std::string> ReadFileContent(std::string_view path);

// The first sprite, in the loader's order, of the shipped texture `textureName` whose name is
// exactly `spriteName`; none otherwise.
eng::SpritePtr GetSprite(std::string_view textureName, std::string_view spriteName);

// The first clip of the state machine's controller named exactly `name`; none otherwise.
eng::ClipPtr GetAnimationClip(const eng::Animator* anim, std::string_view name);

// Index drawn with probability proportional to its weight; the last index when rounding leaves
// nothing chosen; -1 for no weights.
int ChooseRandomWithProbs(std::span<const float> probs);

// Direct children in sibling order; the active variant keeps those whose own flag is set.
std::vector<eng::Node*> GetChildren(const eng::Node* parent);
std::vector<eng::Node*> GetActiveChildren(const eng::Node* parent);

// Walk `root`, then each child's subtree in sibling order (every element before its children,
// inactive ones too). On each element with a sprite renderer: the layer becomes
// `sortingLayerName` and `offsetOrder` is added to the order; or the renderer's colour; or, for
// the image variant, the UI image's colour.
void ChangeSortingLayerRecursively(eng::Node* root, std::string_view sortingLayerName, int offsetOrder);
void ChangeRendererColorRecursively(eng::Node* root, eng::Color color);
void ChangeImageColorRecursively(eng::Node* root, eng::Color color);

// Outside the user-interface camera's fitted area (centred on the origin) widened by `padding`;
// z is ignored.
bool IsOutOfScreen(eng::Vector3 pos, float padding);

// The object's world position in the camera's viewport (0 to 1 across the view) lies strictly
// inside the view widened by `delta` on each side, in front of the camera.
bool IsObjectSeenByCamera(const eng::Camera* camera, const eng::Node* gameObj, float delta);

// The midpoint of begin-end pushed `delta` along the left-hand normal in the x-y plane.
eng::Vector3 GetMiddlePoint(eng::Vector3 begin, eng::Vector3 end, float delta);

// `point` rotated about `pivot` by Euler `angles` in degrees (z, then x, then y).
eng::Vector3 RotatePointAroundPivot(eng::Vector3 point, eng::Vector3 pivot, eng::Vector3 angles);

// +1 when M is left of the line A->B or on it, -1 when right of it.
float GetSign(eng::Vector3 A, eng::Vector3 B, eng::Vector3 M);

// Squared distance at most 1e-7 (about 0.000316 apart).
bool EqualVector3(eng::Vector3 v1, eng::Vector3 v2);

inline eng::Vector3 CopyVector3(eng::Vector3 ori) { return ori; }

// Kept as a hook for breakpoints in debug sessions; does nothing.
inline void Pause() {}

} // namespace CUtils
