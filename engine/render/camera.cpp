/*
 * Converts points between world, viewport and screen space for orthographic cameras, and finds the
 * cameras in use. World and screen conversions go through normalised viewport coordinates, with
 * pixelRect supplying the pixels and aspect the view's width. Constructors and the destructor
 * maintain one shared list, which allCameras and main filter by engine epoch and live state.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {
namespace {

// Without a running engine the size is zero, so pixelRect is empty and aspect falls back to 1.
Vector2 screenSize() {
    Engine* e = Engine::current();
    return e ? Vector2{float(e->screenWidth()), float(e->screenHeight())} : Vector2{0, 0};
}

} // namespace

Rect Camera::pixelRect() const {
    Vector2 s = screenSize();
    // The edges are clamped, not the width, so a viewport partly off screen is cut: x -0.25 with
    // width 0.5 on an 800 pixel screen covers pixels 0 to 200.
    float x0 = std::clamp(viewportRect.x, 0.f, 1.f), y0 = std::clamp(viewportRect.y, 0.f, 1.f);
    float x1 = std::clamp(viewportRect.x + viewportRect.width, 0.f, 1.f);
    float y1 = std::clamp(viewportRect.y + viewportRect.height, 0.f, 1.f);
    return Rect{x0 * s.x, y0 * s.y, std::max(0.f, x1 - x0) * s.x, std::max(0.f, y1 - y0) * s.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return (r.width > 0 && r.height > 0) ? r.width / r.height : 1.f;
}

Vector3 Camera::forward() const { return node().rotation() * Vector3{0, 0, 1}; }

Vector3 Camera::worldToViewport(Vector3 world) const {
    Vector3 local = node().rotation().inverse() * (world - node().position());
    float h = 2 * orthographicSize, w = h * aspect();
    // The view centre maps to 0.5. With orthographicSize 5 and aspect 2 the view is 20 wide, so
    // local x 5 gives 0.75. A zero-sized view gives 0.5 instead of dividing by zero.
    return {w != 0 ? local.x / w + 0.5f : 0.5f, h != 0 ? local.y / h + 0.5f : 0.5f, local.z};
}

Vector3 Camera::viewportToWorld(Vector3 v) const {
    float h = 2 * orthographicSize, w = h * aspect();
    Vector3 local{(v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z};
    return node().position() + node().rotation() * local;
}

Vector3 Camera::viewportToScreen(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screenToViewport(Vector3 s) const {
    Rect r = pixelRect();
    // An empty viewport has no inverse mapping, so its coordinates become 0.
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.f, r.height != 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::worldToScreen(Vector3 world) const { return viewportToScreen(worldToViewport(world)); }
Vector3 Camera::screenToWorld(Vector3 screen) const { return viewportToWorld(screenToViewport(screen)); }

namespace {
std::vector<Camera*>& listed() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::Camera() { listed().push_back(this); }
Camera::Camera(const Camera& o)
    : Component(o), orthographicSize(o.orthographicSize), viewportRect(o.viewportRect), depth(o.depth),
      clearFlags(o.clearFlags), backgroundColor(o.backgroundColor), cullingMask(o.cullingMask) {
    // A copy is a separate object and must list itself, or the lookups would miss it.
    listed().push_back(this);
}
Camera::~Camera() { std::erase(listed(), this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

// Only cameras of the running engine count. Active-and-enabled means on a live node that is active in the hierarchy, which is exactly
// where a search of the live tree would find it; (depth, creation) is a total order, so the
// listing order does not matter.
void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    const uint32_t epoch = detail::currentEpoch();
    for (Camera* c : listed())
        if (c->epoch() == epoch && c->isActiveAndEnabled() && !c->isDestroyRequested()) out.push_back(c);
    // std::sort does not keep the order of equal elements, so ties in depth need the creation
    // order.
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->creationOrder() < b->creationOrder();
    });
}

Camera* Camera::main() {
    const uint32_t epoch = detail::currentEpoch();
    auto isMain = [epoch](Camera* c) { return c->epoch() == epoch && c->isActiveAndEnabled() && !c->isDestroyRequested() && c->node().tag() == "MainCamera"; };
    Camera* only = nullptr;
    int count = 0;
    for (Camera* c : listed())
        if (isMain(c)) {
            only = c;
            ++count;
        }
    // With no match or just one, the answer is known without walking the tree; only several tagged
    // cameras need the slower search.
    if (count <= 1) return only;
    // Several: the first in tree order, as before.
    for (Camera* c : findAll<Camera>())
        if (isMain(c)) return c;
    return nullptr;
}

} // namespace eng
