/*
 * Turns a colour, a tint and a rect into something the render pass can draw, rebuilding the mesh
 * on demand rather than on change. Setters mark the mesh dirty, and mesh() checks that flag and
 * the last built rect before it runs the virtual populateMesh. Tint stays out of the mesh, so
 * fades cost no rebuild; startFade writes the end value or starts a routine, and a serial number
 * decides which routine may still write. The group functions walk up from a node and fold opacity,
 * raycast and interaction settings into one answer.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

// ---------------- mesh builder ----------------

int MeshBuilder::addVertex(Vector3 position, Color color, Vector2 uv) {
    vertices.push_back(UIVertex{position, color, uv});
    return int(vertices.size()) - 1;
}
int MeshBuilder::addVertex(const UIVertex& v) {
    vertices.push_back(v);
    return int(vertices.size()) - 1;
}
void MeshBuilder::addTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}
void MeshBuilder::addQuad(const UIVertex corners[4]) {
    // The base index must be read before the corners go in. With 4 vertices already present it is
    // 4, and the triangles are 4,5,6 and 6,7,4, sharing the diagonal between the first and third
    // corners.
    int base = int(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(corners[i]);
    addTriangle(base, base + 1, base + 2);
    addTriangle(base + 2, base + 3, base);
}
void MeshBuilder::addRect(Rect r, Color color, Rect uv) {
    UIVertex q[4] = {
        {{r.xMin(), r.yMin(), 0}, color, {uv.xMin(), uv.yMin()}},
        {{r.xMin(), r.yMax(), 0}, color, {uv.xMin(), uv.yMax()}},
        {{r.xMax(), r.yMax(), 0}, color, {uv.xMax(), uv.yMax()}},
        {{r.xMax(), r.yMin(), 0}, color, {uv.xMax(), uv.yMin()}},
    };
    addQuad(q);
}

// ---------------- groups ----------------

namespace {

// Visits the active group effects from the node up, stopping after a node whose effect ignores
// the groups above it.
template <class F>
void forEachGroup(const Node& node, F&& fn) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->mayHaveComponent<GroupEffect>()) continue;
        bool stop = false;
        for (Component* c : n->components()) {
            auto* g = componentCast<GroupEffect>(c);
            if (!g || !c->isActiveAndEnabled() || !g->groupActive()) continue;
            fn(*g);
            if (g->groupIgnoresParentGroups()) stop = true;
        }
        // Tested after the component loop, so other groups on the same node still count and only
        // the ancestors are cut off.
        if (stop) break;
    }
}

// Registered before main, so before any component is made.
[[maybe_unused]] const bool groupTraitRegistered = [] {
    detail::addComponentTrait(kGroupEffectTrait, [](Component* c) { return componentCast<GroupEffect>(c) != nullptr; });
    return true;
}();

std::function<void(Node&)>& layoutDirtyHandler() {
    // Created on first use, so a handler can be installed even during another file's static
    // initialisation.
    static std::function<void(Node&)> fn;
    return fn;
}

} // namespace

float groupAlphaOf(const Node& node) {
    // Starting at 1 leaves a node without groups fully opaque; two nested groups of 0.5 give 0.25.
    float a = 1;
    forEachGroup(node, [&](const GroupEffect& g) { a *= g.groupAlpha(); });
    return a;
}
bool groupsBlockRaycasts(const Node& node) {
    bool b = true;
    forEachGroup(node, [&](const GroupEffect& g) { b = b && g.groupBlocksRaycasts(); });
    return b;
}
bool groupsInteractable(const Node& node) {
    bool b = true;
    forEachGroup(node, [&](const GroupEffect& g) { b = b && g.groupInteractable(); });
    return b;
}

void setLayoutDirtyHandler(std::function<void(Node&)> fn) { layoutDirtyHandler() = std::move(fn); }
void notifyLayoutDirty(Node& node) {
    if (auto& fn = layoutDirtyHandler()) fn(node);
}

// ---------------- graphic ----------------

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    // The colour is baked into the vertices, so unlike a tint change this needs a rebuild.
    setVerticesDirty();
}

void Graphic::setTint(Color c) {
    // A direct write ends any fade in progress, as a new fade would.
    ++fade_.serial;
    fade_.active = false;
    tint_ = c;
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starting from the current tint keeps its rgb: an rgb fade replaced halfway stays at the
    // colour it had reached.
    Color to = tint_;
    to.a = alpha;
    startFade(to, duration, ignoreTimeScale);
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // With no channel chosen, the return comes before startFade, so a fade already running carries
    // on.
    if (!useAlpha && !useRGB) return;
    Color to = tint_;
    if (useRGB) to.r = target.r, to.g = target.g, to.b = target.b;
    if (useAlpha) to.a = target.a;
    startFade(to, duration, ignoreTimeScale);
}

void Graphic::startFade(Color to, float duration, bool ignoreTimeScale) {
    // Raised before the branch, so the instant path also retires a routine that is still waiting
    // for its next frame.
    uint64_t serial = ++fade_.serial;
    // Off-screen or instant: the end value at once (an inactive node runs no routines).
    if (duration <= 0 || !node().activeInHierarchy() || !node().isLive() || isDestroyRequested()) {
        fade_.active = false;
        tint_ = to;
        return;
    }
    fade_.active = true;
    fade_.from = tint_;
    fade_.to = to;
    fade_.duration = duration;
    fade_.elapsed = 0;
    fade_.unscaled = ignoreTimeScale;
    fadeRoutine_ = startRoutine(fadeRoutine(serial));
}

Routine Graphic::fadeRoutine(uint64_t serial) {
    for (;;) {
        co_await nextFrame();
        // Must come before any use of fade_, which by now may hold the values of a newer fade.
        if (fade_.serial != serial) co_return;
        Engine& e = Engine::get();
        fade_.elapsed += fade_.unscaled ? e.unscaledDelta() : e.delta();
        // The duration is above zero here because startFade handles the rest itself. With a
        // duration of 0.5 and 0.125 elapsed, t is 0.25; the clamp makes a long frame land exactly
        // on the target.
        float t = std::clamp(fade_.elapsed / fade_.duration, 0.f, 1.f);
        tint_ = Color::lerp(fade_.from, fade_.to, t);
        if (t >= 1) {
            fade_.active = false;
            co_return;
        }
    }
}

void Graphic::onEnable() {
    // A fade cut off by deactivation stays where it stopped.
    if (fade_.active && !fadeRoutine_.running()) {
        ++fade_.serial;
        fade_.active = false;
    }
    setVerticesDirty();
    notifyLayoutDirty(node());
}

const MeshBuilder& Graphic::mesh() {
    Rect r = node().rect();
    // Comparing rects as well as the flag catches a size change that nobody reported through
    // setVerticesDirty.
    if (dirty_ || !(r == builtRect_)) {
        mesh_.clear();
        populateMesh(mesh_);
        builtRect_ = r;
        dirty_ = false;
        ++meshBuilds_;
    }
    return mesh_;
}

TexturePtr Graphic::mainTexture() const { return material ? material->mainTexture() : nullptr; }

void Graphic::populateMesh(MeshBuilder& mb) {
    mb.clear();
    mb.addRect(node().rect(), color_);
}

Canvas* Graphic::canvas() const { return node().getComponentInParent<Canvas>(); }

bool Graphic::hitTest(Vector2 screenPoint) const { return hitTest(screenPoint, cameraFor(node())); }

bool Graphic::hitTest(Vector2 screenPoint, const Camera* camera) const {
    return rectContainsScreenPoint(node(), screenPoint, camera);
}

} // namespace eng::ui
