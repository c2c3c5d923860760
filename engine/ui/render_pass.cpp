#include "engine/ui/render_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace eng::ui {
namespace {

bool liveAndShown(const Component* c) { return c->isActiveAndEnabled() && !c->isDestroyRequested() && c->nodePtr()->isLive(); }

// A particle system on a UI node under a canvas draws in the canvas; any other among the sprites.
bool drawsInCanvas(const Node& n) { return n.isUIRect() && n.getComponentInParent<Canvas>() != nullptr; }

// A canvas drawn on its own: a root, or a nested one with overrideSorting.
struct Unit {
    Canvas* canvas;
    RenderMode mode;
    Camera* camera; // overlay: none
};

// Buffers kept between frames so steady frames allocate nothing; the passes below do not nest.
struct Scratch {
    std::vector<Canvas*> canvases;
    std::vector<Unit> units, cameraUnits, overlays, others;
    std::vector<Graphic*> graphics;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TextMesh*> worldTexts;
    std::vector<ParticleSystem*> worldParticles;
    std::vector<const Node*> masks, groups;
    std::vector<Camera*> cameras;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

void collectUnits(std::vector<Unit>& out) {
    out.clear();
    std::vector<Canvas*>& canvases = scratch().canvases;
    collectCanvases(canvases);
    for (Canvas* c : canvases) {
        if (!liveAndShown(c) || !c->sortsOwnOrder()) continue;
        RenderMode mode = c->effectiveMode();
        out.push_back({c, mode, c->eventCamera()});
    }
}

bool byOrder(const Unit& a, const Unit& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.canvas->creationOrder() < b.canvas->creationOrder();
}

// Pre-order over a unit's nodes: later siblings come later (drawn on top). Nested canvases that
// sort on their own are left to their own unit.
// `leave(n)` runs after a node's subtree.
template <class Visit, class Leave>
void walkUnit(Node& n, Canvas* unitCanvas, Visit& visit, Leave& leave) {
    if (!n.activeInHierarchy() || n.isDestroyRequested()) return;
    if (auto* c = n.getComponent<Canvas>(); c && c != unitCanvas && c->enabled() && c->overrideSorting) return;
    visit(n);
    for (Node* child : n.children()) walkUnit(*child, unitCanvas, visit, leave);
    leave(n);
}
template <class Visit>
void walkUnit(Node& n, Canvas* unitCanvas, Visit visit) {
    auto none = [](Node&) {};
    walkUnit(n, unitCanvas, visit, none);
}

std::optional<Rect> intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool hasActiveMask(const Node& n) {
    auto* m = n.getComponent<RectMask>();
    return m && m->isActiveAndEnabled();
}

// min(max(v, 0), 1) gives what std::clamp gives for every float (NaN and -0 included), in two
// branch-free instructions.
inline float clamp01(float v) { return std::min(std::max(v, 0.f), 1.f); }
Color clamp01(Color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

bool hasGroupEffect(const Node& n) { return n.getComponent<GroupEffect>() != nullptr; }

// groupAlphaOf for a node whose ancestors-or-self carrying group effects are `groups` (outermost
// first): the same products in the same order, without searching every ancestor.
float groupAlphaFrom(const std::vector<const Node*>& groups) {
    float a = 1;
    for (size_t i = groups.size(); i-- > 0;) {
        bool stop = false;
        for (Component* c : groups[i]->components()) {
            auto* g = componentCast<GroupEffect>(c);
            if (!g || !c->isActiveAndEnabled() || !g->groupActive()) continue;
            a *= g->groupAlpha();
            if (g->groupIgnoresParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return a;
}

// Inside a unit walk every node is active and its tree live (the unit's canvas is), so a
// component there is active-and-enabled exactly when it is enabled and not being destroyed.
bool shownInWalk(const Component* c) { return c->enabled() && !c->isDestroyRequested(); }

Vector2 toScreen(const Camera* cam, Vector3 world) { return worldToScreen(cam, world); }

class Emitter {
public:
    explicit Emitter(render::DrawList& out) : out_(out) {}

    void clear(Color c, Rect viewport) {
        render::Command cmd;
        cmd.kind = render::CommandKind::Clear;
        cmd.clearColor = c;
        cmd.viewport = viewport;
        out_.commands.push_back(std::move(cmd));
    }

    void sprite(const SpriteRenderer& sr, const Camera& cam, std::optional<Rect> clip) {
        const Sprite& s = *sr.sprite;
        Vector3 q[4];
        sr.worldQuad(q);
        Rect uv = s.uvRect();
        const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
        Color c = clamp01(sr.color);
        if (c.a <= 0) return;
        render::Command cmd;
        cmd.kind = render::CommandKind::Geometry;
        cmd.texture = sr.material ? render::effectTexture(*sr.material, s.texture) : s.texture;
        cmd.material = sr.material;
        for (int i = 0; i < 4; ++i) cmd.vertices.push_back({toScreen(&cam, q[i]), c, uvs[i]});
        cmd.indices = {0, 1, 2, 2, 3, 0};
        cmd.clip = clip;
        out_.commands.push_back(std::move(cmd));
    }

    void unit(const Unit& u, const Camera* cam, std::optional<Rect> base) {
        Node& root = u.canvas->node();
        // The active masks on the path from the tree's root to the node being visited, so each
        // drawable's clip is made from the masks above it without searching every ancestor.
        std::vector<const Node*>& masks = scratch().masks;
        std::vector<const Node*>& groups = scratch().groups;
        masks.clear();
        groups.clear();
        for (const Node* p = root.parent(); p; p = p->parent()) {
            if (hasActiveMask(*p)) masks.insert(masks.begin(), p);
            if (hasGroupEffect(*p)) groups.insert(groups.begin(), p);
        }
        const size_t outer = masks.size(), outerGroups = groups.size();
        auto clipOf = [&]() {
            // From the node upwards, as the masks nest (the order keeps the float results).
            std::optional<Rect> clip = base;
            for (size_t i = masks.size(); i-- > 0;) clip = intersect(clip, screenRectOf(*masks[i]));
            return clip;
        };
        auto visit = [&](Node& n) {
            if (hasActiveMask(n)) masks.push_back(&n);
            if (hasGroupEffect(n)) groups.push_back(&n);
            for (Component* comp : n.components()) {
                auto* g = componentCast<Graphic>(comp);
                if (!g || !shownInWalk(g) || componentCast<TextMesh>(g)) continue;
                graphic(*g, cam, clipOf(), groupAlphaFrom(groups));
            }
            for (Component* comp : n.components())
                if (auto* ps = componentCast<ParticleSystem>(comp); ps && liveAndShown(ps) && drawsInCanvas(n))
                    particles(*ps, cam, groupAlphaFrom(groups), clipOf());
        };
        auto leave = [&](Node& n) {
            if (masks.size() > outer && masks.back() == &n) masks.pop_back();
            if (groups.size() > outerGroups && groups.back() == &n) groups.pop_back();
        };
        walkUnit(root, u.canvas, visit, leave);
    }

    void particles(const ParticleSystem& ps, const Camera* cam, float alpha, std::optional<Rect> clip) {
        if (clip && (clip->width <= 0 || clip->height <= 0)) return;
        const size_t before = out_.commands.size();
        ps.appendQuads([cam](Vector3 w) { return toScreen(cam, w); }, Color{1, 1, 1, alpha}, out_);
        for (size_t i = before; i < out_.commands.size(); ++i) out_.commands[i].clip = clip;
    }

    void worldText(TextMesh& t, const Camera& cam, std::optional<Rect> clip) {
        Color tint = t.tint();
        tint.a *= groupAlphaOf(t.node());
        if (tint.a <= 0) return;
        text(t, t.textToWorld(), tint, &cam, clip);
    }

private:
    void graphic(Graphic& g, const Camera* cam, std::optional<Rect> clip, float groupAlpha) {
        if (clip && (clip->width <= 0 || clip->height <= 0)) return;
        Color tint = g.tint();
        tint.a *= groupAlpha;
        if (tint.a <= 0) return;
        Matrix4 m = g.node().localToWorldMatrix();
        if (auto* t = componentCast<Text>(&g)) {
            text(*t, m, tint, cam, clip);
            return;
        }
        if (g.drawsNothing()) return;
        const MeshBuilder& mb = g.mesh();
        if (mb.vertices.empty() || mb.indices.empty()) return;
        render::Command& cmd = out_.add(render::CommandKind::Geometry);
        TexturePtr tex = g.mainTexture();
        cmd.texture = (g.material && tex) ? render::effectTexture(*g.material, tex) : tex;
        cmd.material = g.material;
        // Overlay geometry depends only on the mesh, the matrix and the tint; reuse it while
        // those are bitwise unchanged (camera geometry also depends on the camera: made anew).
        Graphic::ScreenVertices& kept = g.screenVertices();
        if (!cam && kept.valid && kept.meshBuild == g.meshBuild() && std::memcmp(&kept.matrix, &m, sizeof m) == 0 &&
            std::memcmp(&kept.tint, &tint, sizeof tint) == 0) {
            cmd.vertices.assign(kept.vertices.begin(), kept.vertices.end());
        } else {
            cmd.vertices.reserve(mb.vertices.size());
            for (const UIVertex& v : mb.vertices)
                cmd.vertices.push_back({toScreen(cam, m.multiplyPoint(v.position)), clamp01(v.color * tint), v.uv});
            kept.valid = !cam;
            if (!cam) {
                kept.meshBuild = g.meshBuild();
                kept.matrix = m;
                kept.tint = tint;
                kept.vertices.assign(cmd.vertices.begin(), cmd.vertices.end());
            }
        }
        cmd.indices.assign(mb.indices.begin(), mb.indices.end());
        cmd.clip = clip;
    }

    void text(Text& t, const Matrix4& m, Color tint, const Camera* cam, std::optional<Rect> clip) {
        if (t.text().empty() || t.fontSize() <= 0) return;
        bool edited = false;
        for (Component* c : t.node().components())
            if (componentCast<GlyphModifier>(c) && c->isActiveAndEnabled()) edited = true;
        // Pixels per own unit and the direction of the own x axis on screen.
        Vector2 o = toScreen(cam, m.multiplyPoint({0, 0, 0}));
        Vector2 ux = toScreen(cam, m.multiplyPoint({1, 0, 0})) - o;
        Vector2 uy = toScreen(cam, m.multiplyPoint({0, 1, 0})) - o;
        float scale = uy.magnitude();
        if (!(scale > 0)) return;
        // An unrotated axis gives atan2(±0, x > 0) = ±0, which the snap below makes 0 anyway.
        float baseAngle = 0;
        if (!(ux.y == 0 && ux.x > 0)) {
            baseAngle = std::atan2(ux.y, ux.x) * 180.f / 3.14159265358979f;
            if (std::fabs(baseAngle) < 1e-3f) baseAngle = 0;
        }
        auto run = [&](const std::string& s, bool bold, Color c, Vector3 local, float angle) {
            render::Command& cmd = out_.add(render::CommandKind::TextRun);
            cmd.text.text.assign(s);
            cmd.text.fontSize = t.fontSize();
            cmd.text.bold = bold;
            cmd.text.color = clamp01(c * tint);
            cmd.text.origin = toScreen(cam, m.multiplyPoint(local));
            cmd.text.scale = scale;
            cmd.text.angle = angle;
            cmd.clip = clip;
        };
        if (edited) {
            for (const GlyphQuad& q : t.glyphQuads()) {
                Vector3 a = q.corners[0].position, b = q.corners[3].position;
                Vector2 sa = toScreen(cam, m.multiplyPoint(a)), sb = toScreen(cam, m.multiplyPoint(b));
                float ang = (sb - sa).sqrMagnitude() > 0 ? std::atan2(sb.y - sa.y, sb.x - sa.x) * 180.f / 3.14159265358979f : baseAngle;
                if (std::fabs(ang) < 1e-3f) ang = 0;
                run(q.glyph, q.bold, q.corners[0].color, a, ang);
            }
            return;
        }
        const TextLayout& l = t.layout();
        const uint32_t paragraph = ++paragraphs_;
        float align = 0;
        switch (t.alignment()) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: align = 0.5f; break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: align = 1; break;
        default: break;
        }
        for (const TextLine& line : l.lines) {
            Vector2 lo = t.lineOrigin(line);
            for (const TextSpan& sp : line.spans) {
                if (sp.text.empty()) continue;
                run(sp.text, sp.bold, sp.hasColor ? sp.color : t.color(), Vector3{lo.x + sp.x, lo.y, 0}, baseAngle);
                if (line.spans.size() == 1 && baseAngle == 0) {
                    out_.commands.back().text.layoutWidth = sp.width * scale;
                    out_.commands.back().text.alignment = align;
                    out_.commands.back().text.maxWidth = t.node().rect().width * scale;
                    out_.commands.back().text.paragraph = paragraph;
                }
            }
        }
    }

    render::DrawList& out_;
    uint32_t paragraphs_ = 0;
};

bool fullScreen(Rect r, int w, int h) { return r.x <= 0 && r.y <= 0 && r.width >= float(w) && r.height >= float(h); }

// Units a camera draws after its sprites: camera canvases on it, world canvases of its mask.
void unitsOfCamera(const std::vector<Unit>& units, const Camera* cam, std::vector<Unit>& out) {
    out.clear();
    for (const Unit& u : units) {
        if (u.mode == RenderMode::ScreenSpaceCamera && u.camera == cam) out.push_back(u);
        if (u.mode == RenderMode::WorldSpace && ((cam->cullingMask >> u.canvas->node().layer()) & 1u)) out.push_back(u);
    }
    // byOrder is a total order (creation breaks ties), so an unstable sort gives the same order.
    std::sort(out.begin(), out.end(), byOrder);
}

// What the hit test asks of every ancestor-or-self, carried down the walk instead of asked
// again for each graphic: a raycaster-enabled canvas above, a zero x/y scale on the path, all
// opacity groups blocking (up to one that ignores its parents), the point inside every mask.
struct HitPath {
    bool hits = false, zero = false, blocks = true, inside = true;
};

// What a hit search read besides the tree, whose changes the hierarchy change count does not
// see: the plain settings of canvases, cameras, group effects and raycast targets. A kept result
// is reused only while every one of them reads back bitwise as it was.
class HitInputs {
public:
    enum class Kind : uint8_t { Canvas, UnitCamera, Camera, Group, Target };
    void clear() {
        reads_.clear();
        words_.clear();
    }
    void read(Kind k, const void* obj) {
        reads_.push_back({k, obj});
        append(k, obj, words_);
    }
    // Only valid while the hierarchy change count is the same: then every object read still exists.
    bool unchanged() {
        check_.clear();
        for (const Read& r : reads_) append(r.kind, r.obj, check_);
        return check_ == words_;
    }

private:
    struct Read {
        Kind kind;
        const void* obj;
    };
    static uint32_t bits(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }
    static void pointer(const void* p, std::vector<uint32_t>& out) {
        const uint64_t v = uint64_t(reinterpret_cast<uintptr_t>(p));
        out.push_back(uint32_t(v));
        out.push_back(uint32_t(v >> 32));
    }
    static void append(Kind k, const void* obj, std::vector<uint32_t>& out) {
        switch (k) {
        case Kind::Canvas: {
            const auto* c = static_cast<const Canvas*>(obj);
            out.push_back(uint32_t(c->renderMode));
            out.push_back(uint32_t(c->sortingOrder));
            out.push_back(bits(c->planeDistance));
            out.push_back(c->overrideSorting ? 1 : 0);
            pointer(c->camera(), out);
            break;
        }
        case Kind::UnitCamera:
            // Which camera shows a canvas may change with no setter (a world canvas without a
            // camera of its own follows the main camera, found by its tag).
            pointer(static_cast<const Canvas*>(obj)->eventCamera(), out);
            break;
        case Kind::Camera: {
            const auto* c = static_cast<const Camera*>(obj);
            out.push_back(bits(c->orthographicSize));
            out.push_back(bits(c->viewportRect.x));
            out.push_back(bits(c->viewportRect.y));
            out.push_back(bits(c->viewportRect.width));
            out.push_back(bits(c->viewportRect.height));
            out.push_back(uint32_t(c->depth));
            break;
        }
        case Kind::Group: {
            const auto* g = static_cast<const GroupEffect*>(obj);
            out.push_back((g->groupActive() ? 1u : 0u) | (g->groupBlocksRaycasts() ? 2u : 0u) |
                          (g->groupIgnoresParentGroups() ? 4u : 0u));
            break;
        }
        case Kind::Target: out.push_back(static_cast<const Graphic*>(obj)->raycastTarget ? 1 : 0); break;
        }
    }
    std::vector<Read> reads_;
    std::vector<uint32_t> words_, check_;
};

HitPath hitPathStep(const HitPath& above, const Node& n, Vector2 point, const Camera* cam, HitInputs& inputs) {
    HitPath h = above;
    if (!h.hits && n.getComponent<Canvas>())
        if (auto* r = n.getComponent<Raycaster>(); r && r->isActiveAndEnabled()) h.hits = true;
    Vector3 s = n.localScale();
    if (s.x == 0 || s.y == 0) h.zero = true;
    bool own = true, ignores = false;
    if (n.mayHaveComponent<GroupEffect>()) {
        for (Component* c : n.components()) {
            auto* g = componentCast<GroupEffect>(c);
            if (!g) continue;
            inputs.read(HitInputs::Kind::Group, static_cast<const GroupEffect*>(g));
            if (!c->isActiveAndEnabled() || !g->groupActive()) continue;
            own = own && g->groupBlocksRaycasts();
            if (g->groupIgnoresParentGroups()) ignores = true;
        }
    }
    h.blocks = own && (ignores || above.blocks);
    if (h.inside && hasActiveMask(n) && !rectContainsScreenPoint(n, point, cam)) h.inside = false;
    return h;
}

HitPath hitPathAbove(const Node& root, Vector2 point, const Camera* cam, HitInputs& inputs) {
    static std::vector<const Node*> chain;
    chain.clear();
    for (const Node* p = root.parent(); p; p = p->parent()) chain.push_back(p);
    HitPath h;
    for (size_t i = chain.size(); i-- > 0;) h = hitPathStep(h, *chain[i], point, cam, inputs);
    return h;
}

// The unit's raycast targets that pass the path tests and contain the point, in draw order.
// Each is tested while the walk is at its node (a hit test only reads), so a large tree is
// visited once rather than walked and then visited again from its far end.
void hitCandidates(Node& n, Canvas* unitCanvas, const HitPath& above, Vector2 point, const Camera* cam,
                   std::vector<Graphic*>& out, HitInputs& inputs) {
    if (!n.activeInHierarchy() || n.isDestroyRequested()) return;
    if (auto* c = n.getComponent<Canvas>(); c && c != unitCanvas && c->enabled() && c->overrideSorting) return;
    const HitPath h = hitPathStep(above, n, point, cam, inputs);
    if (h.hits && !h.zero && h.blocks && h.inside)
        for (Component* c : n.components())
            if (auto* g = componentCast<Graphic>(c); g && shownInWalk(g) && !componentCast<TextMesh>(g)) {
                inputs.read(HitInputs::Kind::Target, g);
                // A nested canvas asks its root for the camera, so the unit's is every graphic's.
                if (g->raycastTarget && g->hitTest(point, cam)) out.push_back(g);
            }
    // The next siblings are asked for while this one's subtree is searched, so a long list of
    // rows, far larger than the caches, is not fetched one miss at a time.
    const std::vector<Node*>& children = n.children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + 3 < children.size()) prefetchNode(children[i + 3]);
        if (i + 2 < children.size()) prefetchComponentList(children[i + 2]);
        if (i + 1 < children.size()) prefetchComponents(children[i + 1]);
        hitCandidates(*children[i], unitCanvas, h, point, cam, out, inputs);
    }
}

// The last search's result and what it was computed from. A pointer that rests over a still UI
// is answered from here; any change that could alter the answer makes the next search run in full.
struct HitCache {
    bool valid = false;
    uint32_t epoch = 0;
    uint64_t changes = 0;
    uint64_t point = 0;
    int width = 0, height = 0;
    HitInputs inputs;
    std::vector<Graphic*> result;
};
HitCache& hitCache() {
    static HitCache c;
    return c;
}

uint64_t pointBits(Vector2 p) {
    uint64_t v;
    static_assert(sizeof v == sizeof p);
    std::memcpy(&v, &p, sizeof v);
    return v;
}

// Appends the unit's graphics in draw order.
void graphicsOf(const Unit& u, std::vector<Graphic*>& out) {
    walkUnit(u.canvas->node(), u.canvas, [&](Node& n) {
        for (Component* c : n.components())
            if (auto* g = componentCast<Graphic>(c); g && shownInWalk(g) && !componentCast<TextMesh>(g)) out.push_back(g);
    });
}

} // namespace

// Whether a component that is a T may exist in the engine: false only when every class with
// existing components is known not to be one.
template <class T>
bool mayExist(const Engine& e) {
    const std::vector<uint32_t>& counts = e.componentCountsByType();
    for (uint32_t i = 1; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        Component* sample = e.componentSampleOfType(i);
        if (!sample || componentCast<T>(sample)) return true;
    }
    return false;
}

void buildDrawList(render::DrawList& out) {
    out.clear();
    Engine* e = Engine::current();
    if (!e) return;
    out.width = e->screenWidth();
    out.height = e->screenHeight();
    out.scene = e->loadSerial();
    Emitter emit(out);
    Scratch& sc = scratch();
    std::vector<Unit>& units = sc.units;
    collectUnits(units);

    // One walk of the live tree finds the world drawables, each list in tree order.
    sc.sprites.clear();
    sc.worldTexts.clear();
    sc.worldParticles.clear();
    // Skipped when no such component exists at all (a UI-only scene).
    if (mayExist<SpriteRenderer>(*e) || mayExist<TextMesh>(*e) || mayExist<ParticleSystem>(*e))
    e->forEachLiveNode(
        [&sc](Node& n) {
            for (Component* c : n.components()) {
                if (auto* s = componentCast<SpriteRenderer>(c)) {
                    if (liveAndShown(s) && s->sprite) sc.sprites.push_back(s);
                } else if (auto* t = componentCast<TextMesh>(c)) {
                    if (liveAndShown(t)) sc.worldTexts.push_back(t);
                } else if (auto* p = componentCast<ParticleSystem>(c)) {
                    if (liveAndShown(p) && !drawsInCanvas(p->node()) && p->particleCount() > 0) sc.worldParticles.push_back(p);
                }
            }
        },
        false);

    Camera::allCameras(sc.cameras);
    for (Camera* cam : sc.cameras) {
        Rect vp = cam->pixelRect();
        if (vp.width <= 0 || vp.height <= 0) continue;
        if (cam->clearFlags == CameraClear::SolidColor) emit.clear(cam->backgroundColor, vp);
        std::optional<Rect> clip;
        if (!fullScreen(vp, out.width, out.height)) clip = vp;
        struct Item {
            SpriteRenderer* sr;
            TextMesh* tm;
            ParticleSystem* ps;
            int layer, order;
            float depth;
            uint64_t creation;
        };
        static std::vector<Item> items;
        items.clear();
        auto culled = [&](const Node& n) { return ((cam->cullingMask >> n.layer()) & 1u) == 0; };
        for (SpriteRenderer* s : sc.sprites)
            if (!culled(s->node()))
                items.push_back({s, nullptr, nullptr, s->sortingLayerIndex(), s->sortingOrder,
                                 cam->worldToViewport(s->node().position()).z, s->creationOrder()});
        for (TextMesh* t : sc.worldTexts)
            if (!culled(t->node()))
                items.push_back({nullptr, t, nullptr, t->sortingLayerIndex(), t->sortingOrder,
                                 cam->worldToViewport(t->node().position()).z, t->creationOrder()});
        for (ParticleSystem* p : sc.worldParticles)
            if (!culled(p->node()))
                items.push_back({nullptr, nullptr, p, p->sortingLayerIndex(), p->sortingOrder,
                                 cam->worldToViewport(p->node().position()).z, p->creationOrder()});
        // Creation breaks every tie, so an unstable sort gives the same order.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth; // farther first
            return a.creation < b.creation;
        });
        for (const Item& it : items) {
            if (it.sr)
                emit.sprite(*it.sr, *cam, clip);
            else if (it.ps)
                emit.particles(*it.ps, cam, 1, clip);
            else
                emit.worldText(*it.tm, *cam, clip);
        }
        if (cam->cullingMask == 0) continue;
        unitsOfCamera(units, cam, sc.cameraUnits);
        for (const Unit& u : sc.cameraUnits) emit.unit(u, cam, clip);
    }

    sc.overlays.clear();
    for (const Unit& u : units)
        if (u.mode == RenderMode::ScreenSpaceOverlay) sc.overlays.push_back(u);
    std::sort(sc.overlays.begin(), sc.overlays.end(), byOrder);
    for (const Unit& u : sc.overlays) emit.unit(u, nullptr, std::nullopt);
}

std::vector<Graphic*> graphicsInDrawOrder() {
    std::vector<Graphic*> out;
    Scratch& sc = scratch();
    collectUnits(sc.units);
    Camera::allCameras(sc.cameras);
    for (Camera* cam : sc.cameras) {
        if (cam->cullingMask == 0) continue;
        unitsOfCamera(sc.units, cam, sc.cameraUnits);
        for (const Unit& u : sc.cameraUnits) graphicsOf(u, out);
    }
    sc.overlays.clear();
    for (const Unit& u : sc.units)
        if (u.mode == RenderMode::ScreenSpaceOverlay) sc.overlays.push_back(u);
    std::sort(sc.overlays.begin(), sc.overlays.end(), byOrder);
    for (const Unit& u : sc.overlays) graphicsOf(u, out);
    return out;
}

std::vector<Graphic*> graphicsUnder(Vector2 point) {
    std::vector<Graphic*> out;
    graphicsUnder(point, out);
    return out;
}

void graphicsUnder(Vector2 point, std::vector<Graphic*>& out) {
    out.clear();
    Engine* e = Engine::current();
    HitCache& cache = hitCache();
    const uint32_t epoch = e ? e->epoch() : 0;
    const uint64_t changes = hierarchyChangeCount();
    const int width = e ? e->screenWidth() : 0, height = e ? e->screenHeight() : 0;
    if (cache.valid && cache.epoch == epoch && cache.changes == changes && cache.point == pointBits(point) &&
        cache.width == width && cache.height == height && cache.inputs.unchanged()) {
        out.assign(cache.result.begin(), cache.result.end());
        return;
    }
    cache.valid = false;
    cache.inputs.clear();
    HitInputs& inputs = cache.inputs;
    Scratch& sc = scratch();
    collectUnits(sc.units);
    for (Canvas* c : sc.canvases) inputs.read(HitInputs::Kind::Canvas, c);
    for (const Unit& u : sc.units) {
        inputs.read(HitInputs::Kind::UnitCamera, u.canvas);
        if (u.camera) inputs.read(HitInputs::Kind::Camera, u.camera);
    }
    std::vector<Unit>& overlays = sc.overlays;
    std::vector<Unit>& others = sc.others;
    overlays.clear();
    others.clear();
    for (const Unit& u : sc.units) (u.mode == RenderMode::ScreenSpaceOverlay ? overlays : others).push_back(u);
    // Topmost first: reverse of drawing order. Both orders are total, so unstable sorts do.
    auto desc = [](const Unit& a, const Unit& b) { return byOrder(b, a); };
    std::sort(overlays.begin(), overlays.end(), desc);
    std::sort(others.begin(), others.end(), [&](const Unit& a, const Unit& b) {
        int32_t da = a.camera ? a.camera->depth : INT32_MIN, db = b.camera ? b.camera->depth : INT32_MIN;
        if (da != db) return da > db;
        return byOrder(b, a);
    });
    auto scan = [&](const Unit& u) {
        std::vector<Graphic*>& gs = sc.graphics;
        gs.clear();
        Node& root = u.canvas->node();
        hitCandidates(root, u.canvas, hitPathAbove(root, point, u.camera, inputs), point, u.camera, gs, inputs);
        out.insert(out.end(), gs.rbegin(), gs.rend());
    };
    for (const Unit& u : overlays) scan(u);
    for (const Unit& u : others) scan(u);
    cache.result.assign(out.begin(), out.end());
    cache.epoch = epoch;
    cache.changes = changes;
    cache.point = pointBits(point);
    cache.width = width;
    cache.height = height;
    cache.valid = true;
}

} // namespace eng::ui
