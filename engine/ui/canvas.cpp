/*
 * Decides how large each root canvas is and where it sits, and converts between screen pixels and
 * points on UI rects. Canvases add themselves to a list tied to the running engine, and the Layout
 * hook walks that list to place every active root. Mode, event camera and scale factor belong to
 * the root canvas, so nested canvases pass those questions up. The conversions take a camera
 * pointer in which null means overlay, where world units are screen pixels; cameraFor finds the
 * one for a node.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace eng::ui {

namespace {
// Registered before main, so before any component is made.
[[maybe_unused]] const bool canvasTraitsRegistered = [] {
    detail::addComponentTrait(kCanvasTrait, [](Component* c) { return componentCast<Canvas>(c) != nullptr; });
    detail::addComponentTrait(kRectMaskTrait, [](Component* c) { return componentCast<RectMask>(c) != nullptr; });
    return true;
}();
} // namespace

// ---------------- canvas ----------------

bool Canvas::isRootCanvas() const {
    Node* p = node().parent();
    return !p || !p->getComponentInParent<Canvas>();
}

// Walks to the top of the tree instead of stopping at the first match: with canvases A above B
// above C, asking C gives A.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->getComponent<Canvas>()) root = c;
    return root;
}

RenderMode Canvas::effectiveMode() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->effectiveMode();
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        Camera* c = camera_.get();
        // A missing or inactive camera turns the mode into overlay, so a caller that gets
        // ScreenSpaceCamera may use camera_ without a null check, as scaleFactor does.
        if (!c || !c->isActiveAndEnabled()) return RenderMode::ScreenSpaceOverlay;
    }
    return renderMode;
}

Camera* Canvas::eventCamera() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->eventCamera();
    switch (effectiveMode()) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return camera_.get();
    case RenderMode::WorldSpace: {
        Camera* c = camera_.get();
        return (c && c->isActiveAndEnabled()) ? c : Camera::main();
    }
    }
    return nullptr;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    RenderMode mode = effectiveMode();
    if (mode == RenderMode::WorldSpace) return 1;
    auto* scaler = node().getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    if (mode == RenderMode::ScreenSpaceCamera) return scaler->factorFor(camera_->pixelRect());
    Engine& e = Engine::get();
    return scaler->factorFor(float(e.screenWidth()), float(e.screenHeight()));
}

namespace {
struct CanvasList {
    uint32_t epoch = 0;
    std::vector<Ref<Canvas>> list;
};
CanvasList& canvasList() {
    static CanvasList c;
    uint32_t e = Engine::current() ? Engine::current()->epoch() : 0;
    // A changed epoch means another engine, so the canvases listed under the previous one are
    // dropped.
    if (c.epoch != e) c = CanvasList{e, {}};
    return c;
}
} // namespace

std::vector<Canvas*> allCanvases() {
    std::vector<Canvas*> out;
    collectCanvases(out);
    return out;
}

void collectCanvases(std::vector<Canvas*>& out) {
    auto& l = canvasList().list;
    // Handles of freed canvases stay listed until this sweep; without it the sort below would
    // dereference null.
    std::erase_if(l, [](const Ref<Canvas>& r) { return !r.get(); });
    out.clear();
    for (auto& r : l) out.push_back(r.get());
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->creationOrder() < b->creationOrder(); });
}

void Canvas::onCreate() {
    canvasList().list.emplace_back(this);
    node().makeUIRect();
    if (Engine* e = Engine::current()) installRenderModule(*e);
}

void Canvas::onEnable() {
    if (isRootCanvas()) updateCanvasRoot(*this);
}

float CanvasScaler::factorFor(float sw, float sh) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    // The negated comparisons also catch NaN, which would slip past a plain <= 0 test.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(sw > 0) || !(sh > 0)) return 1;
    // Blending logarithms weighs doubling and halving alike. With a reference of 800x600 and a
    // screen of 1600x600, lw is 1 and lh is 0: match 0 gives 2, match 1 gives 1, and match 0.5
    // gives 2^0.5, about 1.41.
    float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::onEnable() {
    // The canvas may have been enabled before its scaler and sized with factor 1, so it is placed
    // again here.
    if (auto* c = getComponent<Canvas>(); c && c->isActiveAndEnabled()) updateCanvasRoot(*c);
}

void RectMask::onCreate() { node().makeUIRect(); }

// ---------------- root placement ----------------

void updateCanvasRoot(Canvas& canvas) {
    if (!canvas.isRootCanvas()) return;
    Node& n = canvas.node();
    RenderMode mode = canvas.effectiveMode();
    if (mode == RenderMode::WorldSpace) return;
    float f = canvas.scaleFactor();
    // constantScaleFactor arrives unchecked and f is a divisor below, so zero, negative, NaN and
    // infinite values become 1.
    if (!(f > 0) || !std::isfinite(f)) f = 1;
    Rect pixels;
    Camera* cam = mode == RenderMode::ScreenSpaceCamera ? canvas.camera() : nullptr;
    if (cam) {
        pixels = cam->pixelRect();
    } else {
        Engine& e = Engine::get();
        pixels = Rect{0, 0, float(e.screenWidth()), float(e.screenHeight())};
    }
    // Equal anchors make the size independent of whatever the node hangs under.
    n.setAnchors({0, 0}, {0, 0});
    n.setPivot({0.5f, 0.5f});
    // Size and scale cancel out: 1600x1200 pixels with f = 2 give an 800x600 rect, which the scale
    // of 2 spreads over the whole screen.
    n.setSizeDelta({pixels.width / f, pixels.height / f});
    if (!cam) {
        n.setRotation(Quaternion::identity());
        n.setLocalScale({f, f, 1});
        n.setPosition({pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0});
        return;
    }
    float uiHeight = pixels.height / f;
    // The view is 2 * orthographicSize world units high and the rect must fill it: size 5 and a
    // uiHeight of 600 give 10 / 600, about 0.0167 world units per UI unit.
    float s = uiHeight > 0 ? 2 * cam->orthographicSize / uiHeight : 1;
    n.setRotation(cam->node().rotation());
    n.setLocalScale({s, s, s});
    n.setPosition(cam->viewportToWorld({0.5f, 0.5f, canvas.planeDistance}));
}

void updateCanvasRoots() {
    static std::vector<Canvas*> canvases;
    collectCanvases(canvases);
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled() && !c->isDestroyRequested() && c->isRootCanvas()) updateCanvasRoot(*c);
}

void installRenderModule(Engine& engine) {
    static uint32_t installedEpoch = 0;
    // Every canvas calls this from onCreate; the epoch check keeps the hook from being added once
    // per canvas.
    if (installedEpoch == engine.epoch()) return;
    installedEpoch = engine.epoch();
    engine.addPhaseHook(Phase::Layout, [] { updateCanvasRoots(); });
}

// ---------------- conversions ----------------

Vector2 worldToScreen(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->worldToScreen(world);
    return {s.x, s.y};
}

namespace {

// The rect's plane: origin and its two in-plane axes (a unit of own x and y, in world space).
struct Plane2 {
    Vector3 origin, ex, ey;
};
// The axes are not normalised, so the node's scale stays in them and coordinates solved along them
// come out in local units.
Plane2 planeOf(const Node& rect) {
    Matrix4 m = rect.localToWorldMatrix();
    return {m.multiplyPoint({0, 0, 0}), m.multiplyVector({1, 0, 0}), m.multiplyVector({0, 1, 0})};
}

// A zero on the node or an ancestor can flatten the rect to a line or a point. The z scale is left
// out because a flat rect does not need it.
bool zeroScaleOnPath(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        Vector3 s = n->localScale();
        if (s.x == 0 || s.y == 0) return true;
    }
    return false;
}

// Where the view ray through the screen point meets the plane.
std::optional<Vector3> rayOnPlane(const Plane2& p, Vector2 screen, const Camera* camera) {
    Vector3 normal = Vector3::cross(p.ex, p.ey);
    if (normal.sqrMagnitude() < 1e-20f) return std::nullopt;
    Vector3 origin, dir;
    if (camera) {
        origin = camera->screenToWorld(screen.x, screen.y, 0);
        dir = camera->forward();
    } else {
        origin = {screen.x, screen.y, 0};
        dir = {0, 0, 1};
    }
    float denom = Vector3::dot(dir, normal);
    // The normal is not of unit length, so the limit scales with it and the test depends on the
    // angle; a rect seen edge-on gives no point.
    if (std::fabs(denom) < 1e-12f * std::sqrt(normal.sqrMagnitude())) return std::nullopt;
    float t = Vector3::dot(p.origin - origin, normal) / denom;
    return origin + dir * t;
}

} // namespace

std::optional<Vector3> screenToWorldInRect(const Node& rect, Vector2 screen, const Camera* camera) {
    if (zeroScaleOnPath(rect)) return std::nullopt;
    return rayOnPlane(planeOf(rect), screen, camera);
}

std::optional<Vector2> screenToLocalInRect(const Node& rect, Vector2 screen, const Camera* camera) {
    if (zeroScaleOnPath(rect)) return std::nullopt;
    const Plane2 p = planeOf(rect);
    auto hit = rayOnPlane(p, screen, camera);
    if (!hit) return std::nullopt;
    // Solve hit = origin + a·ex + b·ey in the plane; this works even with a zero z scale.
    Vector3 d = *hit - p.origin;
    float xx = Vector3::dot(p.ex, p.ex), xy = Vector3::dot(p.ex, p.ey), yy = Vector3::dot(p.ey, p.ey);
    float det = xx * yy - xy * xy;
    if (std::fabs(det) < 1e-20f) return std::nullopt;
    float dx = Vector3::dot(d, p.ex), dy = Vector3::dot(d, p.ey);
    // Cramer's rule on the dot products, which also holds for skewed axes. With ex = (2,0,0), ey =
    // (0,2,0) and d = (6,4,0): xx = yy = 4, xy = 0, det = 16, dx = 12, dy = 8, so the point is (3,
    // 2).
    return Vector2{(dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det};
}

bool rectContainsScreenPoint(const Node& rect, Vector2 screen, const Camera* camera) {
    auto local = screenToLocalInRect(rect, screen, camera);
    if (!local) return false;
    // Edges count as inside; a little slack absorbs the float error of the round trip.
    Rect r = rect.rect();
    const float eps = 1e-3f;
    return local->x >= r.xMin() - eps && local->x <= r.xMax() + eps && local->y >= r.yMin() - eps && local->y <= r.yMax() + eps;
}

Camera* cameraFor(const Node& node) {
    Canvas* c = node.getComponentInParent<Canvas>();
    return c ? c->eventCamera() : nullptr;
}

Rect screenRectOf(const Node& node) {
    Vector3 corners[4];
    node.worldCorners(corners);
    Camera* cam = cameraFor(node);
    // Starts inside out, so the first corner sets both ends.
    Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (auto& c : corners) {
        Vector2 s = worldToScreen(cam, c);
        mn = {std::min(mn.x, s.x), std::min(mn.y, s.y)};
        mx = {std::max(mx.x, s.x), std::max(mx.y, s.y)};
    }
    return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

} // namespace eng::ui
