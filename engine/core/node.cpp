/*
 * Implements the scene tree: how nodes are linked, activated, placed and found, and how components
 * hand their work to the engine. Calls that create, destroy, schedule or change activation go to
 * the current Engine, while hierarchy links and placement are handled here on the node itself.
 * Placement is lazy: setters compare, write and mark the subtree stale, and a later read of a
 * matrix or rectangle recomputes from the parent down. For UI nodes the local x and y are not
 * stored but derived from the anchors, pivot and parent rectangle, so position setters solve that
 * formula backwards. Code that changes links or emplaces the rectangle directly must mark the
 * placement stale itself.
 */
#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace eng {

namespace detail {
uint64_t hierarchyChanges = 0;
void registerComponent(Node& node, std::unique_ptr<Component> c) { Engine::get().registerComponent(node, std::move(c)); }
// With no engine running both clocks read 0 instead of creating or requiring one.
int64_t scaledNowNs() { return Engine::current() ? Engine::current()->scaledNs() : 0; }
int64_t unscaledNowNs() { return Engine::current() ? Engine::current()->unscaledNs() : 0; }
// Rounds to the nearest nanosecond; a plain cast would truncate, turning 1.9999999999 s into
// 1999999999 ns instead of 2000000000.
int64_t toNs(double seconds) { return int64_t(std::llround(seconds * 1e9)); }
uint32_t typeIndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> numbers;
    // The size is read before the insertion, so the first class gets 1, the second 2, and 0 stays
    // free to mean "not registered". For a class already in the map try_emplace changes nothing
    // and the old number is returned.
    auto [it, added] = numbers.try_emplace(std::type_index(type), uint32_t(numbers.size() + 1));
    return it->second;
}

namespace {
struct TraitTests {
    std::vector<std::pair<uint8_t, bool (*)(Component*)>> tests;
    std::vector<int16_t> byType; // -1 until asked
};
// Built on first use, so a module may register its tests during static initialisation whatever the
// order in which the source files are initialised.
TraitTests& traitTests() {
    static TraitTests t;
    return t;
}
} // namespace

void addComponentTrait(uint8_t bit, bool (*carries)(Component* c)) {
    TraitTests& t = traitTests();
    t.tests.emplace_back(bit, carries);
    // Answers worked out before this test existed lack its bit, so they are dropped and each class
    // is asked again.
    t.byType.clear();
    registeredTraits = uint8_t(registeredTraits | bit);
}

// The sample must be an instance of the class numbered typeIndex, because its answer is stored for
// every later instance. The table holds int16_t so that -1 (not asked) stays distinct from all
// byte values, including 0 for a class without traits. If the tests for bits 1 and 4 succeed, the
// stored value is 5.
uint8_t traitsOfType(uint32_t typeIndex, Component* sample) {
    TraitTests& t = traitTests();
    if (typeIndex >= t.byType.size()) t.byType.resize(size_t(typeIndex) + 1, -1);
    int16_t& traits = t.byType[typeIndex];
    if (traits < 0) {
        traits = 0;
        for (const auto& [bit, carries] : t.tests)
            if (carries(sample)) traits = int16_t(traits | bit);
    }
    return uint8_t(traits);
}
} // namespace detail

uint64_t hierarchyChangeCount() { return detail::hierarchyChanges; }

// ---------------- Component ----------------

Component::~Component() {
    // Only a component that was given a class number and belongs to the current engine's epoch is
    // reported, so one that outlives its engine is not announced to a later engine that never knew
    // it.
    if (Engine* e = Engine::current(); e && typeIndex_ != 0 && epoch() == e->epoch()) e->componentFreed(this);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    detail::noteHierarchyChange();
    // Before onCreate, or on a node that is not live, only the flag changes; there are no
    // callbacks to bring in line yet.
    if (node_ && node_->isLive() && created_) Engine::get().refresh(node_);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && node_->isLive() && !destroyRequested_;
}

RoutineHandle Component::startRoutine(Routine r) { return Engine::get().startRoutine(*this, std::move(r)); }
void Component::stopAllRoutines() { Engine::get().stopRoutinesOf(this); }

// Runs every entry with that name, in the order registered. The result says that a match was
// found, not that the call succeeded, since it is set before the call.
bool Component::callNamed(std::string_view name) {
    bool any = false;
    // Copy: a call may register more.
    auto calls = namedCalls_;
    for (auto& [n, fn] : calls)
        if (n == name) {
            any = true;
            Engine::get().safeCall(this, n.c_str(), fn);
        }
    return any;
}

// A period of 0 makes this a single call; invokeRepeating passes its own period through the same
// engine function.
void Component::invoke(std::string name, float delay) { Engine::get().invoke(*this, std::move(name), delay, 0); }
void Component::invokeRepeating(std::string name, float first, float period) {
    Engine::get().invoke(*this, std::move(name), first, period);
}
void Component::cancelInvoke(std::string_view name) { Engine::get().cancelInvoke(*this, name, false); }
void Component::cancelInvoke() { Engine::get().cancelInvoke(*this, "", true); }
bool Component::isInvoking(std::string_view name) const { return Engine::get().isInvoking(*this, name); }

// ---------------- Node: hierarchy and state ----------------

Node* Node::create(std::string name, Node* parent) {
    Engine& e = Engine::get();
    Node* n = e.newNode(std::move(name));
    detail::noteHierarchyChange();
    if (parent) {
        n->parent_ = parent;
        parent->children_.push_back(n);
    } else {
        e.attachRoot(n);
    }
    // Must follow the linking above, since the flag combines the node's own state with the
    // parent's. A child made under an inactive parent therefore starts inactive in the hierarchy.
    n->refreshActiveCache();
    return n;
}

Node* Node::createUI(std::string name, Node* parent) {
    Node* n = create(std::move(name), parent);
    n->makeUIRect();
    return n;
}

void Node::makeUIRect() {
    if (rect_) return;
    // Keep the local placement.
    Vector3 p = localPosition_;
    rect_.emplace();
    // emplace does not go through assignPlacement, and the setter below may find nothing to change
    // (position zero, anchors at the origin), so the new rectangle has to be marked here.
    markPlacementStale();
    // Solves for the anchored position that gives the old place. With a parent rectangle from x 0
    // to 200 and the default centre anchors at 100, a local x of 30 becomes an anchored x of -70.
    setLocalPosition(p);
}

// Callers write through the returned reference with assignPlacement; a direct write would leave
// the cached matrices and rectangles out of date.
RectData& Node::ensureRect() {
    if (!rect_) makeUIRect();
    return *rect_;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// Decided by the root alone, so the cost grows with depth. Nodes in a scene that has not been
// activated yet are not live, which is why changes made while building one cause no callbacks
// through setEnabled.
bool Node::isLive() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    if (n->destroyRequested_ && n->rootKind_ == RootKind::Detached) return false;
    if (n->rootKind_ == RootKind::Persistent) return true;
    if (n->rootKind_ == RootKind::Scene && n->scene_) return n->scene_->activated;
    return false;
}


void Node::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Engine::get().refresh(this);
}

int Node::siblingIndex() const {
    // Roots outside a scene list, persistent ones included, report 0.
    if (!parent_) {
        if (rootKind_ == RootKind::Scene && scene_) {
            auto it = std::find(scene_->roots.begin(), scene_->roots.end(), this);
            return int(it - scene_->roots.begin());
        }
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Node::setSiblingIndex(int i) {
    std::vector<Node*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (rootKind_ == RootKind::Scene && scene_)
        list = &scene_->roots;
    // Persistent and detached roots have no list to reorder here, so the call has no effect on
    // them.
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    detail::noteHierarchyChange();
    list->erase(it);
    // Clamped after the removal, so the index is the final position: moving A to 2 in A B C D
    // first leaves B C D, then gives B C A D. Oversized values, as setAsLastSibling passes, land
    // at the end.
    int idx = std::clamp(i, 0, int(list->size()));
    list->insert(list->begin() + idx, this);
}

bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == this || (parent && parent->isChildOf(this))) {
        log::warning("setParent: would make a cycle: " + name_);
        return;
    }
    Engine& e = Engine::get();
    // World values depend on the old ancestors, so they are read before the node is detached.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (!parent_ && rootKind_ == RootKind::Persistent) {
        log::warning("setParent on a persistent root: " + name_);
        return;
    }
    e.detach(this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        e.attachRoot(this);
    }
    // The parent link is not a placement field, so nothing else would notice that the world matrix
    // and, for UI nodes, the rectangle now depend on another parent.
    markPlacementStale();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // A parent scale of about zero cannot be divided out, so that axis becomes 0 rather than
        // infinite. Otherwise a world scale of 6 under a parent scale of 3 gives a local 2.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
        setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // Comes last, so callbacks caused by the new parent's activation see the final links and
    // placement.
    e.refresh(this);
}

// Follows the first child of each name and does not go back: if two children are called A and only
// the second has a B, "A/B" gives null. Inactive nodes are matched too; findByName filters them
// itself.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    size_t start = 0;
    // The bound includes the end of the string, so "A/" still looks up an empty last segment below
    // A, and an empty path searches for a child with an empty name instead of returning this node.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Node* next = nullptr;
        for (Node* c : cur->children_)
            if (c->name_ == seg) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

void Node::callNamed(std::string_view name, bool required) {
    bool any = false;
    // Walks a copy, since a called method may add components to this node and move the list's
    // storage.
    for (Component* c : std::vector<Component*>(components_))
        if (!c->isDestroyRequested() && c->callNamed(name)) any = true;
    if (!any && required) log::warning("callNamed: no method " + std::string(name) + " on " + name_);
}

// ---------------- Node: transforms ----------------

Rect Node::parentRect() const {
    if (parent_ && parent_->rect_) return parent_->rect();
    return Rect{0, 0, 0, 0};
}

void Node::markPlacementStale() {
    // Counted before the early return: a second change of a node not read since still counts.
    detail::noteHierarchyChange();
    // Relies on everything below a stale node being stale already. New nodes start stale and
    // setParent marks the moved one, so linking keeps this true.
    if (placementStale_) return;
    placementStale_ = true;
    // All children asked for at once, so their misses overlap (see prefetchNode).
    for (Node* c : children_) __builtin_prefetch(c);
    for (Node* c : children_) c->markPlacementStale();
}

void Node::refreshPlacement() const {
    if (!placementStale_) return;
    // The parent goes first: computeRect and localPosition read its rectangle, and the product
    // below reads its world matrix directly. The flag is cleared only once both caches are filled.
    if (parent_) parent_->refreshPlacement();
    rectCache_ = computeRect();
    Matrix4 m = Matrix4::trs(localPosition(), localRotation_, localScale_);
    world_ = parent_ ? parent_->world_ * m : m;
    placementStale_ = false;
}

Rect Node::rect() const {
    if (!rect_) return {};
    refreshPlacement();
    return rectCache_;
}

// The size is the anchor span plus sizeDelta. With a parent width of 200, anchors 0 to 1 and a
// sizeDelta of -20, the width is 180, and a pivot of 0.5 puts the left edge at -90.
Rect Node::computeRect() const {
    if (!rect_) return {};
    Rect pr = parentRect();
    float w = (rect_->anchorMax.x - rect_->anchorMin.x) * pr.width + rect_->sizeDelta.x;
    float h = (rect_->anchorMax.y - rect_->anchorMin.y) * pr.height + rect_->sizeDelta.y;
    return Rect{-rect_->pivot.x * w, -rect_->pivot.y * h, w, h};
}

// For a UI node this is where the pivot lies in the parent's space. With a parent from -100 to
// 100, anchors 0 and 0.5, pivot 0.5 and anchored x 10, the anchors sit at -100 and 0, so the
// result is -50 + 10 = -40. Only z comes from the stored position.
Vector3 Node::localPosition() const {
    if (!rect_) return localPosition_;
    Rect pr = parentRect();
    float ax0 = pr.x + rect_->anchorMin.x * pr.width, ax1 = pr.x + rect_->anchorMax.x * pr.width;
    float ay0 = pr.y + rect_->anchorMin.y * pr.height, ay1 = pr.y + rect_->anchorMax.y * pr.height;
    return {ax0 + rect_->pivot.x * (ax1 - ax0) + rect_->anchoredPosition.x,
            ay0 + rect_->pivot.y * (ay1 - ay0) + rect_->anchoredPosition.y, localPosition_.z};
}

void Node::setLocalPosition(Vector3 p) {
    // Depth is stored the same way for both kinds of node; the stored x and y of a UI node are
    // left alone.
    assignPlacement(localPosition_.z, p.z);
    if (!rect_) {
        assignPlacement(localPosition_, p);
        return;
    }
    Rect pr = parentRect();
    float ax0 = pr.x + rect_->anchorMin.x * pr.width, ax1 = pr.x + rect_->anchorMax.x * pr.width;
    float ay0 = pr.y + rect_->anchorMin.y * pr.height, ay1 = pr.y + rect_->anchorMax.y * pr.height;
    assignPlacement(rect_->anchoredPosition,
                    Vector2{p.x - ax0 - rect_->pivot.x * (ax1 - ax0), p.y - ay0 - rect_->pivot.y * (ay1 - ay0)});
}

Matrix4 Node::localToWorldMatrix() const {
    refreshPlacement();
    return world_;
}

Vector3 Node::position() const {
    if (!parent_) return localPosition();
    // Uses the parent's matrix only, so the node's own cache is neither needed nor refreshed.
    return parent_->localToWorldMatrix().multiplyPoint(localPosition());
}

void Node::setPosition(Vector3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    bool ok = false;
    Matrix4 inv = parent_->localToWorldMatrix().inverseAffine(&ok);
    if (!ok) return; // a zero scale axis above: leave the placement as it is
    setLocalPosition(inv.multiplyPoint(p));
}

Quaternion Node::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Node::setRotation(Quaternion q) {
    // Takes the parent's rotation out on the left: a world angle of 120 degrees about z under a
    // parent at 90 leaves 30. Normalising keeps rounding errors from building up over repeated
    // calls.
    setLocalRotation(parent_ ? (parent_->rotation().inverse() * q).normalized() : q);
}

// Multiplies the scales axis by axis and ignores rotations between the levels, so below a rotated
// node with uneven ancestor scale it only approximates the true world scale.
Vector3 Node::lossyScale() const {
    Vector3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s = Vector3::scale(s, n->localScale_);
    return s;
}

std::optional<Vector3> Node::worldToLocal(Vector3 p) const {
    bool ok = false;
    Matrix4 inv = localToWorldMatrix().inverseAffine(&ok);
    if (!ok) return std::nullopt;
    return inv.multiplyPoint(p);
}

void Node::rotateAroundZ(Vector3 point, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, {0, 0, 1});
    Vector3 p = position();
    setPosition(point + q * (p - point));
    // The new turn is multiplied on the left, which makes it about the world z axis and not the
    // node's own.
    setRotation(q * rotation());
}

// Equals the rectangle's lower left corner measured from anchorMin, as offsetMax is the upper
// right one measured from anchorMax. Anchored at 10 with size 100 and pivot 0.5, they are -40 and
// 60.
Vector2 Node::offsetMin() const {
    if (!rect_) return {};
    return rect_->anchoredPosition - Vector2::scale(rect_->sizeDelta, rect_->pivot);
}
Vector2 Node::offsetMax() const {
    if (!rect_) return {};
    return rect_->anchoredPosition + Vector2::scale(rect_->sizeDelta, Vector2{1, 1} - rect_->pivot);
}
void Node::setOffsetMin(Vector2 v) {
    RectData& r = ensureRect();
    // The opposite corner is read before anything is written, since it must stay put. From offsets
    // -40 and 60, setting -20 gives size 80 and then anchored position 20, and the maximum is
    // still 60. The second assignment needs the new size, so the order matters.
    Vector2 mx = offsetMax();
    assignPlacement(r.sizeDelta, mx - v);
    assignPlacement(r.anchoredPosition, v + Vector2::scale(r.sizeDelta, r.pivot));
}
void Node::setOffsetMax(Vector2 v) {
    RectData& r = ensureRect();
    Vector2 mn = offsetMin();
    assignPlacement(r.sizeDelta, v - mn);
    assignPlacement(r.anchoredPosition, mn + Vector2::scale(r.sizeDelta, r.pivot));
}

// Subtracts what the anchors already contribute: for size 150 in a 200 wide parent with anchors 0
// to 1, sizeDelta becomes -50. The anchored position is kept, so the rectangle grows or shrinks
// around its pivot.
void Node::setSizeWithCurrentAnchors(int axis, float size) {
    RectData& r = ensureRect();
    Rect pr = parentRect();
    if (axis == 0)
        assignPlacement(r.sizeDelta.x, size - (r.anchorMax.x - r.anchorMin.x) * pr.width);
    else
        assignPlacement(r.sizeDelta.y, size - (r.anchorMax.y - r.anchorMin.y) * pr.height);
}

void Node::worldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Matrix4 m = localToWorldMatrix();
    out[0] = m.multiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.multiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.multiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.multiplyPoint({r.xMax(), r.yMin(), 0});
}

// ---------------- free functions ----------------

Node* instantiate(const Template& t, Node* parent, bool keepWorld) {
    return Engine::get().instantiate(t, parent, keepWorld, nullptr, nullptr);
}
Node* instantiate(const Template& t, Vector3 position, Quaternion rotation, Node* parent) {
    // The pointers refer to this call's own parameters and are valid only until it returns.
    return Engine::get().instantiate(t, parent, true, &position, &rotation);
}
Node* clone(const Node& source, Node* parent, bool keepWorld) { return Engine::get().cloneNode(source, parent, keepWorld); }

void destroy(Node* node, float delay) {
    if (node) Engine::get().destroyNode(node, delay);
}
void destroy(Component* component) {
    if (component) Engine::get().destroyComponent(component);
}
void destroyImmediate(Node* node) {
    if (node) Engine::get().destroyNodeImmediate(node);
}
void keepAcrossLoads(Node* node) { Engine::get().keepAcrossLoads(node); }

void forEachLiveNode(const std::function<void(Node&)>& fn, bool includeInactive) {
    // Without an engine nothing is visited, so the searches built on this return null or an empty
    // list.
    if (Engine* e = Engine::current()) e->forEachLiveNode(fn, includeInactive);
}

Node* findByName(std::string_view nameOrPath) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        auto tryRoots = [&](const std::vector<Node*>& roots) -> Node* {
            // Roots sharing the first name are tried in turn until one leads to an active node.
            // Only roots can match the first segment, whereas a name without a slash matches at
            // any depth.
            for (Node* r : roots) {
                if (r->name() != first || !r->activeInHierarchy()) continue;
                Node* n = r->find(rest);
                if (n && n->activeInHierarchy()) return n;
            }
            return nullptr;
        };
        if (Scene* s = e->activeSceneData())
            if (Node* n = tryRoots(s->roots)) return n;
        return tryRoots(e->persistentRoots());
    }
    Node* found = nullptr;
    e->forEachLiveNode(
        [&](Node& n) {
            // The walk cannot be stopped early, so this test keeps the first match.
            if (!found && n.name() == nameOrPath) found = &n;
        },
        false);
    return found;
}

Node* findWithTag(std::string_view tag) {
    Node* found = nullptr;
    forEachLiveNode([&](Node& n) {
        if (!found && n.tag() == tag) found = &n;
    });
    return found;
}

std::vector<Node*> findAllWithTag(std::string_view tag) {
    std::vector<Node*> out;
    forEachLiveNode([&](Node& n) {
        if (n.tag() == tag) out.push_back(&n);
    });
    return out;
}

// ---------------- routine handles ----------------

bool RoutineHandle::running() const {
    Engine* e = Engine::current();
    // An id of 0 stands for no routine, so an empty handle, or one used when no engine exists,
    // reads as not running.
    return e && id_ && e->routineRunning(id_);
}
void RoutineHandle::stop() const {
    if (Engine* e = Engine::current(); e && id_) e->stopRoutine(id_);
}

} // namespace eng
