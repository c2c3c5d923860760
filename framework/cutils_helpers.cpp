/*
 * Splits text, draws weighted random indices, walks scene trees and does small vector tests in
 * free functions. The three walks that recolour or re-sort share PreOrder, and the header's list
 * template builds on nonEmptyPieces and warnBadItem. The state involved lies elsewhere: the
 * engine's random generator, and the camera extents, which are reset with each engine and read by
 * IsOutOfScreen.
 */
#include "framework/cutils_helpers.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/resources.h"
#include "engine/ui/image.h"
#include "engine/util/text.h"
#include "framework/ui_camera_extents.h"

namespace CUtils {

namespace {
// Tests move the stand-in extents; each engine instance starts from the design area.
const bool kResetRegistered = (eng::onReset([] {
                                   UICameraExtents::width = UICameraExtents::kDefaultWidth;
                                   UICameraExtents::height = UICameraExtents::kDefaultHeight;
                               }),
                               true);
} // namespace

namespace detail {

std::string separatorText(char32_t split) { return eng::text::toUtf8(split); }

// The pieces are views into `values`, so the caller's text must outlive them. For "1,,2," split at
// a comma, the empty stretch between the two commas and the one after the last are passed over,
// leaving "1" and "2".
std::vector<std::string_view> nonEmptyPieces(std::string_view values, char32_t split) {
    std::vector<std::string_view> out;
    const std::string sep = separatorText(split);
    size_t start = 0;
    while (start <= values.size()) {
        size_t at = values.find(sep, start);
        size_t end = at == std::string_view::npos ? values.size() : at;
        if (end > start) out.push_back(values.substr(start, end - start));
        if (at == std::string_view::npos) break;
        // Steps by the separator's byte length, since a code point outside ASCII takes several
        // bytes in UTF-8.
        start = at + sep.size();
    }
    return out;
}

void warnBadItem(size_t index, const char* kind) {
    eng::log::warning("[CUtils] BuildListFromString: item " + std::to_string(index) + " is not " + kind +
                      " of the item type; no list is returned");
}

} // namespace detail

std::vector<std::string> SeparateLines(std::string_view lines) {
    return eng::text::split(eng::text::normalizeNewlines(lines), '\n');
}

std::optional<std::string> ReadFileContent(std::string_view path) { return eng::Resources::loadText(path); }

eng::SpritePtr GetSprite(std::string_view textureName, std::string_view spriteName) {
    for (eng::SpritePtr& s : eng::SpriteResources::loadAllSprites(textureName))
        if (s && s->name == spriteName) return s;
    return nullptr;
}

eng::ClipPtr GetAnimationClip(const eng::Animator* anim, std::string_view name) {
    return anim ? anim->findClip(name) : nullptr;
}

// Each weight passed over is subtracted from r, so r is always measured from the start of the next
// weight. With weights 1 and 3 and a draw of 0.5, r starts at 2, fails against 1, becomes 1 and is
// below 3, giving index 1. Weights that are all zero give the last index.
int ChooseRandomWithProbs(std::span<const float> probs) {
    if (probs.empty()) return -1;
    float total = 0;
    for (float p : probs) total += p;
    float r = total * eng::Random::value();
    for (size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i]) return int(i);
        r -= probs[i];
    }
    return int(probs.size()) - 1;
}

std::vector<eng::Node*> GetChildren(const eng::Node* parent) {
    if (!parent) {
        eng::log::warning("[CUtils] GetChildren called without a parent");
        return {};
    }
    return parent->children();
}

std::vector<eng::Node*> GetActiveChildren(const eng::Node* parent) {
    if (!parent) {
        eng::log::warning("[CUtils] GetActiveChildren called without a parent");
        return {};
    }
    std::vector<eng::Node*> out;
    for (eng::Node* c : parent->children())
        if (c->activeSelf()) out.push_back(c);
    return out;
}

namespace {
template <class Fn>
void PreOrder(eng::Node* root, const char* operation, Fn&& visit) {
    if (!root) {
        eng::log::warning(std::string("[CUtils] ") + operation + " called without a root");
        return;
    }
    visit(*root);
    // Loops over a copy of the child list, so a visit that adds or removes children cannot upset
    // the iteration.
    for (eng::Node* child : std::vector<eng::Node*>(root->children())) PreOrder(child, operation, visit);
}
} // namespace

void ChangeSortingLayerRecursively(eng::Node* root, std::string_view sortingLayerName, int offsetOrder) {
    PreOrder(root, "ChangeSortingLayerRecursively", [&](eng::Node& n) {
        if (auto* r = n.getComponent<eng::SpriteRenderer>()) {
            r->setSortingLayerName(sortingLayerName);
            // The offset is added to the present order, so differences within the subtree survive,
            // but calls add up: two calls with 5 raise each order by 10.
            r->sortingOrder += offsetOrder;
        }
    });
}

void ChangeRendererColorRecursively(eng::Node* root, eng::Color color) {
    PreOrder(root, "ChangeRendererColorRecursively", [&](eng::Node& n) {
        if (auto* r = n.getComponent<eng::SpriteRenderer>()) r->color = color;
    });
}

void ChangeImageColorRecursively(eng::Node* root, eng::Color color) {
    PreOrder(root, "ChangeImageColorRecursively", [&](eng::Node& n) {
        if (auto* image = n.getComponent<eng::ui::Image>()) image->setColor(color);
    });
}

bool IsObjectSeenByCamera(const eng::Camera* camera, const eng::Node* gameObj, float delta) {
    if (!camera || !gameObj) {
        eng::log::warning("[CUtils] IsObjectSeenByCamera needs a camera and an object");
        return false;
    }
    const eng::Vector3 v = camera->worldToViewport(gameObj->position());
    // Only the object's position counts, not its size. `delta` is a fraction of the view: 0.1
    // accepts x between -0.1 and 1.1, both ends excluded.
    return v.z > 0 && -delta < v.x && v.x < 1 + delta && -delta < v.y && v.y < 1 + delta;
}

bool IsOutOfScreen(eng::Vector3 pos, float padding) {
    // The extents serve as half sizes, measured from the origin. With a width of 5 and a padding
    // of 1, x = 6 is still inside and 6.5 is out.
    const float w = UICameraExtents::width + padding;
    const float h = UICameraExtents::height + padding;
    return pos.x < -w || pos.x > w || pos.y < -h || pos.y > h;
}

// The normal is the direction turned a quarter counterclockwise. From (0, 0) to (4, 0) with delta
// 1 the result is (2, 1); a negative delta pushes to the other side, and coinciding points give
// the midpoint unmoved.
eng::Vector3 GetMiddlePoint(eng::Vector3 begin, eng::Vector3 end, float delta) {
    eng::Vector3 mid = begin + (end - begin) * 0.5f;
    // normalized() gives the zero vector for lengths of 1e-5 or less.
    eng::Vector3 normal = eng::Vector3(-(end.y - begin.y), end.x - begin.x, 0).normalized();
    return mid + normal * delta;
}

eng::Vector3 RotatePointAroundPivot(eng::Vector3 point, eng::Vector3 pivot, eng::Vector3 angles) {
    return pivot + eng::Quaternion::euler(angles) * (point - pivot);
}

float GetSign(eng::Vector3 A, eng::Vector3 B, eng::Vector3 M) {
    // The z part of the cross product of AB and AM. For A (0, 0), B (1, 0) and M (0, 1) it is 1,
    // so M is on the left. Zero counts as left, so the result is never 0.
    float s = (B.x - A.x) * (M.y - A.y) - (B.y - A.y) * (M.x - A.x);
    return s >= 0 ? 1.f : -1.f;
}

bool EqualVector3(eng::Vector3 v1, eng::Vector3 v2) { return (v1 - v2).sqrMagnitude() <= 1e-7f; }

} // namespace CUtils
