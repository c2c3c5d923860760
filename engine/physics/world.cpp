// The physics world: registration, readings in hit order, queries and contact bookkeeping.
#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/render_pass.h"

namespace eng::phys {
namespace {

struct Pair {
    uint64_t ka, kb; // creation orders, older first
    Ref<Collider2D> a, b;
    bool trigger;
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool sameAs(const Pair& o) const { return ka == o.ka && kb == o.kb; }
};

// Where a collider's node sits in the render order (larger = drawn later = on top).
struct OrderKey {
    int kind;        // 2 UI graphic, 1 sprite, 0 no renderer
    int64_t a, b;    // UI: draw rank; sprite: sorting layer, sorting order
    float nearness;  // sprite: minus the distance along the main camera's view
    uint64_t creation;
    int index;       // into the unsorted reading
};

struct World {
    uint32_t epoch = 0;
    std::vector<Collider2D*> colliders; // registered (created, not yet destroyed)
    std::vector<Body2D*> bodies;
    std::vector<Ref<Body2D>> pendingMoves;
    std::unique_ptr<Backend> backend = makeShapeBackend();
    bool dirty = true;
    std::vector<WorldShape> shapes; // the reading, topmost first
    std::vector<Collider2D*> owners;
    uint64_t serial = 0; // of the reading
    std::vector<Pair> pairs; // touching at the last step, sorted
    std::vector<std::pair<int, int>> scratchPairs;
    std::vector<int> scratch;
    // Reused by each reading, so a step allocates nothing once warm.
    std::vector<WorldShape> readShapes;
    std::vector<Collider2D*> readOwners;
    std::vector<OrderKey> readKeys, readArranged;
    std::vector<char> readFilled;
};

World& world() {
    static World w;
    Engine* e = Engine::current();
    const uint32_t epoch = e ? e->epoch() : 0;
    if (w.epoch != epoch) {
        w = World{}; // a new engine starts empty, with the built-in backend
        w.epoch = epoch;
    }
    return w;
}

bool usable(const Collider2D* c) {
    return c && !c->isDestroyRequested() && !c->node().isDestroyRequested() && c->isActiveAndEnabled() && c->node().isLive();
}

bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The collider's shape from its node's world transform; false (warned once) when unusable.
// The x/y part of a node's world transform: the columns of its x and y axes and its origin.
struct Affine2 {
    Vector2 colX, colY, origin;
    Vector2 apply(Vector2 p) const { return origin + colX * p.x + colY * p.y; }
};

Affine2 affineOf(const Node& n) {
    if (!n.parent()) {
        // A root's matrix straight from its rotation and scale (the common case, and the one
        // a step with many moving colliders spends its time on).
        const Quaternion q = n.localRotation();
        const Vector3 sc = n.localScale(), t = n.localPosition();
        // The first two columns of the rotation matrix of a unit quaternion.
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, wz = q.w * q.z;
        return {Vector2{1 - 2 * (yy + zz), 2 * (xy + wz)} * sc.x, Vector2{2 * (xy - wz), 1 - 2 * (xx + zz)} * sc.y, {t.x, t.y}};
    }
    const Matrix4 m = n.localToWorldMatrix();
    return {{m.at(0, 0), m.at(1, 0)}, {m.at(0, 1), m.at(1, 1)}, {m.at(0, 3), m.at(1, 3)}};
}

bool readShape(Collider2D& c, WorldShape& s) {
    const Affine2 m = affineOf(c.node());
    const Vector2 colX = m.colX, colY = m.colY;
    if (c.shape() == ShapeKind::Circle) {
        const float r = static_cast<CircleCollider2D&>(c).radius;
        if (!(std::isfinite(r) && r > 0) || !finite(c.offset)) {
            c.warnUnusable("the radius must be positive and finite");
            return false;
        }
        const float scale = std::max(colX.magnitude(), colY.magnitude());
        s.kind = ShapeKind::Circle;
        s.centre = m.apply(c.offset);
        s.radius = r * scale;
        if (!(s.radius > 0) || !std::isfinite(s.radius) || !finite(s.centre)) {
            c.warnUnusable("its node is scaled to 0");
            return false;
        }
        s.minX = s.centre.x - s.radius, s.maxX = s.centre.x + s.radius;
        s.minY = s.centre.y - s.radius, s.maxY = s.centre.y + s.radius;
        return true;
    }
    auto& box = static_cast<BoxCollider2D&>(c);
    const Vector2 size = box.size();
    const Vector2 local = box.defaultCentre() + c.offset;
    if (!(finite(size) && size.x > 0 && size.y > 0) || !finite(local)) {
        c.warnUnusable("the size must be positive and finite");
        return false;
    }
    s.kind = ShapeKind::Box;
    s.centre = m.apply(local);
    s.axisX = colX * (size.x / 2);
    s.axisY = colY * (size.y / 2);
    const float det = s.axisX.x * s.axisY.y - s.axisY.x * s.axisX.y;
    if (!(std::fabs(det) > 1e-20f) || !std::isfinite(det) || !finite(s.centre)) {
        c.warnUnusable("its node is scaled to 0");
        return false;
    }
    s.inv[0] = s.axisY.y / det, s.inv[1] = -s.axisY.x / det;
    s.inv[2] = -s.axisX.y / det, s.inv[3] = s.axisX.x / det;
    s.axisAligned = s.axisX.y == 0 && s.axisY.x == 0;
    const float ex = std::fabs(s.axisX.x) + std::fabs(s.axisY.x), ey = std::fabs(s.axisX.y) + std::fabs(s.axisY.y);
    s.minX = s.centre.x - ex, s.maxX = s.centre.x + ex;
    s.minY = s.centre.y - ey, s.maxY = s.centre.y + ey;
    return true;
}

bool bodyUsable(const Body2D* b) { return b && b->isActiveAndEnabled() && !b->isDestroyRequested(); }

} // namespace

// What the world keeps on each collider, so a step needs no component search per collider.
class WorldAccess {
public:
    static void lookUp(Collider2D& c) {
        const auto& comps = c.node().components();
        const bool stale = c.lookedUpComponents_ != comps.size() || (c.sprite_.rawEpoch() && !c.sprite_) ||
                           (c.graphic_.rawEpoch() && !c.graphic_) || (c.ownBody_.rawEpoch() && !c.ownBody_);
        if (!stale) return;
        c.lookedUpComponents_ = comps.size();
        c.sprite_ = nullptr;
        c.graphic_ = nullptr;
        c.ownBody_ = nullptr;
        for (Component* comp : comps) {
            if (!c.sprite_.rawEpoch())
                if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) c.sprite_ = sr;
            if (!c.graphic_.rawEpoch())
                if (auto* g = dynamic_cast<ui::Graphic*>(comp)) c.graphic_ = g;
            if (!c.ownBody_.rawEpoch())
                if (auto* b = dynamic_cast<Body2D*>(comp)) c.ownBody_ = b;
        }
    }
    static SpriteRenderer* sprite(const Collider2D& c) { return c.sprite_.get(); }
    static ui::Graphic* graphic(const Collider2D& c) { return c.graphic_.get(); }
    static Body2D* ownBody(const Collider2D& c) { return c.ownBody_.get(); }
    static void place(Collider2D& c, uint64_t serial, int index) {
        c.readingSerial_ = serial;
        c.readingIndex_ = index;
    }
    static int indexIn(const Collider2D& c, uint64_t serial) { return c.readingSerial_ == serial ? c.readingIndex_ : -1; }
};

namespace {

// A body on an ancestor (rare): one search up the chain.
bool bodyAbove(const Node& n) {
    for (const Node* p = n.parent(); p; p = p->parent())
        for (Component* comp : p->components())
            if (bodyUsable(dynamic_cast<Body2D*>(comp))) return true;
    return false;
}

bool onTop(const OrderKey& x, const OrderKey& y) {
    if (x.kind != y.kind) return x.kind > y.kind;
    if (x.a != y.a) return x.a > y.a;
    if (x.b != y.b) return x.b > y.b;
    if (x.nearness != y.nearness) return x.nearness > y.nearness;
    return x.creation > y.creation;
}

void read(World& w) {
    w.dirty = false;
    std::vector<WorldShape>& shapes = w.readShapes;
    std::vector<Collider2D*>& owners = w.readOwners;
    std::vector<OrderKey>& keys = w.readKeys;
    shapes.clear();
    owners.clear();
    keys.clear();
    Camera* cam = nullptr;
    bool camLooked = false;
    std::unordered_map<const Node*, int64_t> uiRank;
    bool ranked = false;
    const bool anyBody = !w.bodies.empty();
    for (Collider2D* c : w.colliders) {
        if (!usable(c)) continue;
        WorldShape s;
        if (!readShape(*c, s)) continue;
        const Node& n = c->node();
        WorldAccess::lookUp(*c);
        s.layerBit = 1u << unsigned(n.layer());
        s.body = anyBody && (bodyUsable(WorldAccess::ownBody(*c)) || (n.parent() && bodyAbove(n)));
        OrderKey k{0, 0, 0, 0, c->creationOrder(), int(shapes.size())};
        ui::Graphic* g = nullptr;
        if (SpriteRenderer* sr = WorldAccess::sprite(*c); sr && sr->sprite && sr->isActiveAndEnabled()) {
            if (!camLooked) {
                camLooked = true;
                cam = Camera::main();
            }
            k.kind = 1;
            k.a = sr->sortingLayerIndex();
            k.b = sr->sortingOrder;
            k.nearness = cam ? -cam->worldToViewport(n.position()).z : -n.position().z;
        } else if (n.isUIRect() && (g = WorldAccess::graphic(*c))) {
            if (!ranked) {
                ranked = true;
                int64_t r = 0;
                for (ui::Graphic* each : ui::graphicsInDrawOrder()) uiRank[each->nodePtr()] = ++r;
            }
            if (auto it = uiRank.find(&n); it != uiRank.end()) {
                k.kind = 2;
                k.a = it->second;
            }
        }
        shapes.push_back(s);
        owners.push_back(c);
        keys.push_back(k);
    }
    // Keys in the last reading's order first: the order rarely changes, and then no sort is needed.
    {
        std::vector<OrderKey>& arranged = w.readArranged;
        std::vector<char>& filled = w.readFilled;
        arranged.resize(w.shapes.size() + keys.size());
        filled.assign(arranged.size(), 0);
        size_t extra = w.shapes.size();
        for (const OrderKey& k : keys) {
            const int prev = WorldAccess::indexIn(*owners[size_t(k.index)], w.serial);
            const size_t at = prev >= 0 ? size_t(prev) : extra++;
            arranged[at] = k;
            filled[at] = 1;
        }
        size_t n = 0;
        for (size_t i = 0; i < arranged.size(); ++i)
            if (filled[i]) arranged[n++] = arranged[i];
        arranged.resize(n);
        keys.swap(arranged);
    }
    auto above = [](const OrderKey& x, const OrderKey& y) { return onTop(x, y); };
    if (!std::is_sorted(keys.begin(), keys.end(), above)) std::sort(keys.begin(), keys.end(), above); // no ties: creation orders differ
    ++w.serial;
    w.shapes.clear();
    w.owners.clear();
    for (const OrderKey& k : keys) {
        WorldAccess::place(*owners[size_t(k.index)], w.serial, int(w.shapes.size()));
        w.shapes.push_back(shapes[size_t(k.index)]);
        w.owners.push_back(owners[size_t(k.index)]);
    }
    w.backend->setShapes(w.shapes);
}

World& fresh() {
    World& w = world();
    if (w.dirty) read(w);
    return w;
}

// The reading's candidates filtered by what changed since (disabled, deactivated, destroyed).
std::vector<Collider2D*> collect(World& w, const std::vector<int>& idx) {
    std::vector<Collider2D*> out;
    out.reserve(idx.size());
    for (int i : idx)
        if (Collider2D* c = w.owners[size_t(i)]; usable(c)) out.push_back(c);
    return out;
}

Collider2D* firstUsable(World& w, const std::vector<int>& idx) {
    for (int i : idx)
        if (Collider2D* c = w.owners[size_t(i)]; usable(c)) return c;
    return nullptr;
}

template <class Handler, class Fn>
void deliver(Collider2D* self, Fn&& fn) {
    Engine* e = Engine::current();
    const std::vector<Component*> comps = self->node().components(); // handlers may add more
    for (Component* comp : comps) {
        if (comp->isDestroyRequested()) continue;
        if (auto* h = dynamic_cast<Handler*>(comp)) e->safeCall(comp, "contact", [&] { fn(*h); });
    }
}

void raise(const Pair& p, bool enter) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    for (int side = 0; side < 2; ++side) {
        if (!usable(a) || !usable(b)) return;
        Collider2D* self = side == 0 ? a : b;
        Collider2D* other = side == 0 ? b : a;
        if (p.trigger) {
            deliver<TriggerHandler2D>(self, [&](TriggerHandler2D& h) {
                if (!usable(other)) return;
                enter ? h.onTriggerEnter(*other) : h.onTriggerExit(*other);
            });
        } else {
            Contact2D contact{self, other, {}};
            const WorldShape* sa = detail::shapeOf(self);
            const WorldShape* sb = detail::shapeOf(other);
            if (sa && sb) contact.point = overlapMiddle(*sa, *sb);
            deliver<CollisionHandler2D>(self, [&](CollisionHandler2D& h) {
                if (!usable(other)) return;
                enter ? h.onCollisionEnter(contact) : h.onCollisionExit(contact);
            });
        }
    }
}

} // namespace

namespace detail {
void addCollider(Collider2D* c) {
    World& w = world();
    w.colliders.push_back(c);
    w.dirty = true;
}
void removeCollider(Collider2D* c) {
    World& w = world();
    std::erase(w.colliders, c);
    w.dirty = true;
}
void addBody(Body2D* b) {
    World& w = world();
    w.bodies.push_back(b);
    w.dirty = true;
}
void removeBody(Body2D* b) {
    World& w = world();
    std::erase(w.bodies, b);
    w.dirty = true;
}
void markDirty() { world().dirty = true; }
void addPendingMove(Body2D* b) { world().pendingMoves.push_back(Ref<Body2D>(b)); }
const WorldShape* shapeOf(const Collider2D* c) {
    World& w = world();
    const int i = c ? WorldAccess::indexIn(*c, w.serial) : -1;
    return i >= 0 && size_t(i) < w.shapes.size() && w.owners[size_t(i)] == c ? &w.shapes[size_t(i)] : nullptr;
}
} // namespace detail

Collider2D* overlapPoint(Vector2 p, uint32_t mask) {
    if (!finite(p)) return nullptr;
    World& w = fresh();
    w.scratch.clear();
    w.backend->overlapPoint(p, mask, true, w.scratch);
    if (w.scratch.empty()) return nullptr;
    if (Collider2D* c = w.owners[size_t(w.scratch.front())]; usable(c)) return c;
    w.scratch.clear();
    w.backend->overlapPoint(p, mask, false, w.scratch);
    return firstUsable(w, w.scratch);
}

std::vector<Collider2D*> overlapPointAll(Vector2 p, uint32_t mask) {
    if (!finite(p)) return {};
    World& w = fresh();
    w.scratch.clear();
    w.backend->overlapPoint(p, mask, false, w.scratch);
    return collect(w, w.scratch);
}

Collider2D* overlapCircle(Vector2 c, float r, uint32_t mask) {
    if (!finite(c) || !(r >= 0) || !std::isfinite(r)) return nullptr;
    World& w = fresh();
    w.scratch.clear();
    w.backend->overlapCircle(c, r, mask, false, w.scratch);
    return firstUsable(w, w.scratch);
}

std::vector<Collider2D*> overlapCircleAll(Vector2 c, float r, uint32_t mask) {
    if (!finite(c) || !(r >= 0) || !std::isfinite(r)) return {};
    World& w = fresh();
    w.scratch.clear();
    w.backend->overlapCircle(c, r, mask, false, w.scratch);
    return collect(w, w.scratch);
}

RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    RaycastHit2D hit;
    if (!finite(origin) || !finite(direction) || !(distance >= 0)) return hit;
    const float len = direction.magnitude();
    if (len == 0) {
        hit.collider = overlapPoint(origin, mask);
        hit.point = origin;
        return hit;
    }
    World& w = fresh();
    const Vector2 d = direction / len;
    // A collider disabled since the reading would hide the one behind it: ask again without it.
    uint32_t tries = 0;
    while (tries++ < 4) {
        float t = 0;
        const int i = w.backend->raycast(origin, d, distance, mask, t);
        if (i < 0) return hit;
        if (usable(w.owners[size_t(i)])) {
            hit.collider = w.owners[size_t(i)];
            hit.distance = t;
            hit.point = origin + d * t;
            return hit;
        }
        read(w);
    }
    return hit;
}

std::vector<Collider2D*> collidersInHitOrder() {
    World& w = fresh();
    return collect(w, [&] {
        std::vector<int> all(w.owners.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
        return all;
    }());
}

std::vector<Collider2D*> worldHitsAtScreenPoint(Vector2 screen) {
    std::vector<Collider2D*> out;
    if (!finite(screen)) return out;
    std::vector<Camera*> cams = Camera::allCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        const Rect vp = cam->pixelRect();
        if (cam->cullingMask == 0 || screen.x < vp.x || screen.y < vp.y || screen.x > vp.xMax() || screen.y > vp.yMax()) continue;
        const Vector3 world = cam->screenToWorld(screen.x, screen.y, 0);
        for (Collider2D* c : overlapPointAll(Vector2(world), cam->cullingMask))
            if (!c->node().isUIRect() && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

void syncTransforms() { read(world()); }

void step() {
    World& w = world();
    std::vector<Ref<Body2D>> moves;
    moves.swap(w.pendingMoves);
    for (const Ref<Body2D>& ref : moves)
        if (Body2D* b = ref.get(); b && !b->isDestroyRequested() && !b->node().isDestroyRequested()) b->applyPendingMove();
    read(w);

    std::vector<Pair> now;
    w.scratchPairs.clear();
    w.backend->overlappingPairs(w.scratchPairs);
    now.reserve(w.scratchPairs.size());
    for (auto [i, j] : w.scratchPairs) {
        Collider2D* a = w.owners[size_t(i)];
        Collider2D* b = w.owners[size_t(j)];
        if (a->creationOrder() > b->creationOrder()) std::swap(a, b);
        now.push_back({a->creationOrder(), b->creationOrder(), Ref<Collider2D>(a), Ref<Collider2D>(b), a->isTrigger || b->isTrigger});
    }
    std::sort(now.begin(), now.end());

    std::vector<Pair> ended, begun;
    size_t i = 0, j = 0;
    while (i < w.pairs.size() || j < now.size()) {
        if (j == now.size() || (i < w.pairs.size() && w.pairs[i] < now[j])) {
            ended.push_back(w.pairs[i++]);
        } else if (i == w.pairs.size() || now[j] < w.pairs[i]) {
            begun.push_back(now[j++]);
        } else {
            ++i, ++j;
        }
    }
    w.pairs = std::move(now);
    // Handlers run after the bookkeeping, so one that adds, moves or destroys colliders only
    // affects the next step.
    for (const Pair& p : ended) raise(p, false);
    for (const Pair& p : begun) raise(p, true);
}

void setBackend(std::unique_ptr<Backend> backend) {
    if (!backend) return;
    World& w = world();
    w.backend = std::move(backend);
    w.dirty = true;
}

void install(Engine& engine) {
    static uint32_t installedEpoch = 0;
    if (installedEpoch == engine.epoch()) return;
    installedEpoch = engine.epoch();
    engine.addPhaseHook(Phase::FixedStep, [] { step(); });
    ui::setWorldRaycaster([](Vector2 screen) {
        std::vector<ui::RaycastResult> out;
        for (Collider2D* c : worldHitsAtScreenPoint(screen)) {
            ui::RaycastResult r;
            r.node = c->nodePtr();
            r.screenPosition = screen;
            r.worldPosition = c->node().position();
            out.push_back(r);
        }
        return out;
    });
}

} // namespace eng::phys
