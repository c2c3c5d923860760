#pragma once
// Scene objects, their transforms and UI rectangles, and the component base.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/util/math.h"

namespace eng {

class Node;
class Component;
class Scene;
class Template;

// Used while copying a live subtree: maps each copied object to its copy, so handles that point
// into the copied subtree can follow to the copies (handles pointing outside stay as they are).
struct RefRemap {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    void operator()(Ref<T>& r) const {
        T* p = r.get();
        if (!p) return;
        auto it = map.find(static_cast<const Object*>(p));
        if (it != map.end()) r = Ref<T>(static_cast<T*>(it->second));
    }
};

namespace detail {
// Bits of Component::hookMask_: the per-frame hooks (update, late update, fixed update) and onStart.
inline constexpr uint8_t kFrameHooks = 7, kStartHook = 8;
} // namespace detail

// Declares a component's stable qualified type name (logs and lookups never rely on typeid).
#define ENG_COMPONENT(Type, Name)                                          \
public:                                                                    \
    static constexpr const char* staticTypeName() { return Name; }         \
    const char* typeName() const override { return Name; }                 \
                                                                           \
private:

// Optional execution priority (lower runs first; default 0).
#define ENG_PRIORITY(N) \
public:                 \
    int executionPriority() const override { return N; } \
                        \
private:

class Component : public Object {
public:
    ~Component() override;
    virtual const char* typeName() const { return "Component"; }
    virtual int executionPriority() const { return 0; }

    Node& node() const { return *node_; }
    Node* nodePtr() const { return node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // A class with neither onStart nor a per-frame hook has nothing to wait for: it counts as
    // started as soon as it is first enabled, without joining a start phase.
    bool hasStarted() const { return started_; }
    bool hasCreated() const { return created_; }
    // Gets per-frame callbacks: started, active and enabled, not destroy-requested.
    bool ticking() const { return ticking_; }
    uint64_t creationOrder() const { return seq_; }

    // Lifecycle hooks, empty by default. Each is called through the engine, which logs and
    // swallows what a hook throws. In the order a component sees them:
    //   onCreate   once, when its node is first live and active in the hierarchy, even if the
    //              component is disabled: synchronously inside instantiate, addComponent,
    //              setActive(true) or the scene activation pass (builders build with callbacks
    //              suspended). A pass goes over nodes in pre-order, components in the order
    //              added; a component an onCreate adds to its own node is created after that
    //              onCreate has returned, in that order.
    //   onEnable   after onCreate when enabled, and on every return to active-and-enabled.
    //   onStart    once, in the first start phase after creation (so a component created in a
    //              fixed step starts in that frame, one created in update in the next; one
    //              created during a start phase starts in it, as the phase repeats until nothing
    //              is pending), and only when active-and-enabled; never when destroy was
    //              requested before it.
    //   onFixedUpdate, onUpdate, onLateUpdate
    //              per step or frame for started, active-and-enabled components, by
    //              (execution priority, creation order); never after a destroy request.
    //   onDisable  on each loss of active-and-enabled, and always before onDestroy.
    //   onDestroy  at the end of the frame of destroy (or inside destroyImmediate and scene
    //              teardown), only if onCreate ran.
    //   onPause    in the platform poll, to every created component on an active node, enabled
    //              or not; never at start-up.
    //   onQuit     at the end of the frame quit was asked in, to components on active nodes,
    //              before the preferences are saved and everything is torn down.
    // Any hook may create and destroy nodes and components, change activation, start routines
    // (not on a component being destroyed) and request a scene load: creation runs at once
    // (except on the own node from onCreate, above), destruction takes effect at once but frees
    // memory only at the end of the frame, and a load applies at the end of the frame. A node
    // made during a scene's teardown goes with that scene unless it is kept across loads.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPause(bool paused) {}
    virtual void onQuit() {}
    virtual void onRectChanged() {}

    // Timed sequences owned by this component.
    RoutineHandle startRoutine(Routine r);
    void stopAllRoutines();

    // Methods callable by name (tween completions, clip events, delayed calls).
    template <class T>
    void registerCall(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        namedCalls_.emplace_back(std::move(name), [self, method] { (self->*method)(); });
    }
    void registerCall(std::string name, std::function<void()> fn) { namedCalls_.emplace_back(std::move(name), std::move(fn)); }
    bool callNamed(std::string_view name);

    // Delayed calls by name in scaled time: never synchronous, survive deactivation, die with the component.
    void invoke(std::string name, float delay);
    void invokeRepeating(std::string name, float first, float period);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Text a component shows, for the scripted driver's tree dump (text components override it).
    virtual std::string shownText() const { return {}; }

    // Copying a live subtree: components that opt in return a configured copy of themselves.
    virtual std::unique_ptr<Component> cloneComponent() const { return nullptr; }
    // After a copy: point the copy's handles into the copied subtree at the copies.
    virtual void remapRefs(const RefRemap& remap) {}

    // Shorthands used everywhere.
    template <class T> T* getComponent() const;
    template <class T> T* addComponent() const;

    // Bits that say what kind of component this is, so that a walk looking for one kind up or
    // down a tree can pass over nodes without it: each module owns its bits and registers a test
    // for them (detail::addComponentTrait; engine/ui's are in engine/ui/component_traits.h),
    // asked once per class. A node holds the union of its components' traits
    // (Node::componentTraits), which getComponent reads first (Node::mayHaveComponent).
    uint8_t traits() const { return traits_; }

protected:
    Component() = default;
    // Copies (for cloning live subtrees) keep the settings of the derived class but start as a
    // fresh component: not attached, not created, no named calls (those capture the original).
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

private:
    friend class Engine;
    friend class Node;
    template <class T> friend T* componentCast(Component* c);
    // What the passes over a scene read of every component comes first (the flags can share
    // the base's padding), so a large tree costs one cache line per component where it can.
    bool enabled_ = true;
    bool created_ = false;
    bool enabledState_ = false; // has had onEnable without a matching onDisable
    Node* node_ = nullptr;
    // Dense number of the component's own class (0 until registered), so type lookups cost an
    // array read instead of a dynamic_cast.
    uint32_t typeIndex_ = 0;
    bool started_ = false;
    bool startQueued_ = false;
    bool ticking_ = false; // started, active-and-enabled and not destroy-requested
    // Which hooks the class overrides (bit 0 update, 1 late update, 2 fixed update, 3 start);
    // all of them until the class is known.
    uint8_t hookMask_ = detail::kFrameHooks | detail::kStartHook;
    uint8_t traits_ = 0;
    int priority_ = 0;
    uint64_t seq_ = 0;
    // Live routines and pending delayed calls it owns, so stopping them costs nothing when there are none.
    uint32_t routineCount_ = 0;
    uint32_t delayedCount_ = 0;
    std::vector<std::pair<std::string, std::function<void()>>> namedCalls_;
};

// Opt-in copy support for components that are plain values.
#define ENG_CLONEABLE(Type) \
public:                     \
    std::unique_ptr<eng::Component> cloneComponent() const override { return std::make_unique<Type>(*this); } \
                            \
private:

namespace detail {
// The dense number of a component class, the same for every instance of the running program.
uint32_t typeIndexOf(const std::type_info& type);
// Registers, before any component is made, the test that tells whether a component carries
// `bit` of Component::traits.
void addComponentTrait(uint8_t bit, bool (*carries)(Component* c));
// The bits a test has been registered for: only those prove that a node lacks something.
inline uint8_t registeredTraits = 0;
// The traits of the class numbered typeIndex, worked out from `sample` the first time.
uint8_t traitsOfType(uint32_t typeIndex, Component* sample);
// Per target type T and component class: where the T part of such a component sits.
inline constexpr int32_t kCastUnknown = INT32_MIN, kCastNone = INT32_MAX;
template <class T>
struct CastTable {
    static inline std::vector<int32_t> offsets;
};
} // namespace detail

namespace detail {
// Works out (once per class and T) where the T part of such a component sits; kept out of line
// so the table read below stays small enough to inline.
template <class T>
[[gnu::noinline]] int32_t resolveCast(Component* c, uint32_t typeIndex) {
    T* t = dynamic_cast<T*>(c);
    const int32_t off = t ? int32_t(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)) : kCastNone;
    if (typeIndex == 0) return off; // not registered yet: nothing to remember it by
    std::vector<int32_t>& table = CastTable<T>::offsets;
    if (typeIndex >= table.size()) table.resize(typeIndex + 1, kCastUnknown);
    table[typeIndex] = off;
    return off;
}
} // namespace detail

// The component as a T (a component class or an interface it inherits), or null. The answer
// for each (class, T) pair is worked out once with dynamic_cast and then read from a table.
template <class T>
inline T* componentCast(Component* c) {
    if (!c) return nullptr;
    const uint32_t i = c->typeIndex_;
    const std::vector<int32_t>& table = detail::CastTable<T>::offsets;
    int32_t off = i < table.size() ? table[i] : detail::kCastUnknown;
    if (off == detail::kCastUnknown) [[unlikely]]
        off = detail::resolveCast<T>(c, i);
    if (off == detail::kCastNone) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
}
template <class T>
const T* componentCast(const Component* c) { return componentCast<T>(const_cast<Component*>(c)); }

struct RectData {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    float lastWidth = -1, lastHeight = -1;
};

class Node : public Object {
public:
    // A new root in the scene being built or the active scene (or a child of parent).
    static Node* create(std::string name, Node* parent = nullptr);
    static Node* createUI(std::string name, Node* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = (l < 0 || l > 31) ? 0 : l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    // In the active scene or the persistent set (templates and prototypes are not).
    bool isLive() const;

    // Hierarchy.
    Node* parent() const { return parent_; }
    Node* root();
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Node*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(int(1u << 30)); }
    // Attaching always appends as last sibling. keepWorld recomputes local values.
    void setParent(Node* parent, bool keepWorld = true);
    Node* find(std::string_view path) const;
    Node* createChild(std::string name) { return create(std::move(name), this); }
    Node* createUIChild(std::string name) { return createUI(std::move(name), this); }
    bool isChildOf(const Node* ancestor) const;

    // Components.
    template <class T> T* addComponent();
    // False when the node certainly holds no T: a class (or interface) whose every instance
    // carries a registered trait bit declares `static constexpr uint8_t kComponentTrait = bit;`,
    // and a node without that bit is answered without reading any of its components.
    template <class T> bool mayHaveComponent() const {
        if constexpr (requires { T::kComponentTrait; })
            return !(detail::registeredTraits & T::kComponentTrait) || (componentTraits_ & T::kComponentTrait);
        else
            return true;
    }
    template <class T> T* getComponent() const {
        if (!mayHaveComponent<T>()) return nullptr;
        for (Component* c : components_)
            if (auto* t = componentCast<T>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        if (!mayHaveComponent<T>()) return out;
        for (Component* c : components_)
            if (auto* t = componentCast<T>(c)) out.push_back(t);
        return out;
    }
    template <class T> bool hasComponent() const { return getComponent<T>() != nullptr; }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }
    // The union of its components' traits (Component::traits), destroyed ones included until
    // they are freed: a walk skips the node's components when a bit is clear.
    uint8_t componentTraits() const { return componentTraits_; }

    // Calls every registered method of that name on this node's components, in component order.
    void callNamed(std::string_view name, bool required = false);

    // Transform (local values; for UI nodes the position follows the rectangle formula).
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { assignPlacement(localRotation_, q); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { assignPlacement(localScale_, s); }
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    Vector3 lossyScale() const;
    void setPositionX(float v) { auto p = position(); p.x = v; setPosition(p); }
    void setPositionY(float v) { auto p = position(); p.y = v; setPosition(p); }
    void setPositionZ(float v) { auto p = position(); p.z = v; setPosition(p); }
    void setLocalPositionX(float v) { auto p = localPosition(); p.x = v; setLocalPosition(p); }
    void setLocalPositionY(float v) { auto p = localPosition(); p.y = v; setLocalPosition(p); }
    void setLocalPositionZ(float v) { auto p = localPosition(); p.z = v; setLocalPosition(p); }
    Matrix4 localToWorldMatrix() const;
    Vector3 localToWorld(Vector3 p) const { return localToWorldMatrix().multiplyPoint(p); }
    // Fails (empty) when a scale axis is zero.
    std::optional<Vector3> worldToLocal(Vector3 p) const;
    void rotateAroundZ(Vector3 point, float degrees);

    // UI rectangle.
    bool isUIRect() const { return rect_.has_value(); }
    void makeUIRect();
    // Read-only: placement changes go through the setters, which keep the cached matrices true.
    const RectData* rectData() const { return rect_ ? &*rect_ : nullptr; }
    Vector2 anchorMin() const { return rect_ ? rect_->anchorMin : Vector2{}; }
    Vector2 anchorMax() const { return rect_ ? rect_->anchorMax : Vector2{}; }
    Vector2 pivot() const { return rect_ ? rect_->pivot : Vector2{0.5f, 0.5f}; }
    Vector2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vector2{}; }
    Vector2 sizeDelta() const { return rect_ ? rect_->sizeDelta : Vector2{}; }
    void setAnchorMin(Vector2 v) { assignPlacement(ensureRect().anchorMin, v); }
    void setAnchorMax(Vector2 v) { assignPlacement(ensureRect().anchorMax, v); }
    void setAnchors(Vector2 mn, Vector2 mx) { setAnchorMin(mn); setAnchorMax(mx); }
    void setPivot(Vector2 v) { assignPlacement(ensureRect().pivot, v); }
    void setAnchoredPosition(Vector2 v) { assignPlacement(ensureRect().anchoredPosition, v); }
    void setSizeDelta(Vector2 v) { assignPlacement(ensureRect().sizeDelta, v); }
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Own-space rectangle (xMin = -pivot.x * width).
    Rect rect() const;
    float rectWidth() const { return rect().width; }
    float rectHeight() const { return rect().height; }
    // 0 = horizontal, 1 = vertical.
    void setSizeWithCurrentAnchors(int axis, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vector3 out[4]) const;
    // Parent rectangle in the parent's own space (a root uses a zero-size box at the origin
    // unless the canvas layer sets the root size).
    Rect parentRect() const;

    // Liveness helpers.
    uint64_t creationOrder() const { return seq_; }

private:
    friend class Engine;
    friend class Component;
    Node() = default;
    RectData& ensureRect();
    void refreshActiveCache() { activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_); }
    // World matrix and rect are cached; a change of placement marks the node and everything
    // below it stale (a stale node's descendants are always stale too), and the next read
    // recomputes from the nearest fresh ancestor down, with the same arithmetic as before.
    template <class V>
    void assignPlacement(V& field, const V& value) {
        // Bitwise, so -0 replacing 0 (or a NaN) still counts as a change.
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        markPlacementStale();
    }
    void markPlacementStale();
    void refreshPlacement() const;
    Rect computeRect() const;

    // In the order the passes over a scene read them (activation and hierarchy; components,
    // scale and cached rect; placement), so that a pass over a large tree touches as few cache
    // lines per node as it can; the flags share the base's padding; names last.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    mutable bool placementStale_ = true;
    // Listed in the engine's UI nodes (for the rect-change pass).
    bool inUiNodes_ = false;
    uint8_t componentTraits_ = 0;
    // Set on roots: which set holds it.
    enum class RootKind : uint8_t { Detached, Scene, Persistent } rootKind_ = RootKind::Detached;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Component*> components_;
    Vector3 localScale_{1, 1, 1};
    mutable Rect rectCache_{};
    int layer_ = 0;
    // Depth of onCreate calls running for this node's components.
    uint32_t creating_ = 0;
    // Held in the node rather than apart from it: one allocation and one cache miss fewer.
    std::optional<RectData> rect_;
    mutable Matrix4 world_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    uint64_t seq_ = 0;
    Scene* scene_ = nullptr;

    std::string name_;
    std::string tag_ = "Untagged";
};

// Ask the memory system for a node's fields, or for its component list and components, ahead
// of a pass that will read them: a large tree is far larger than the caches, and misses asked
// for early overlap instead of stalling the pass one after the other. Only hints: no effect on
// any result.
inline void prefetchNode(const Node* n) {
    // Every line but those of the name and tag, which no pass over a tree reads.
    const char* p = reinterpret_cast<const char*>(n);
    for (size_t off = 0; off < sizeof(Node) - 2 * sizeof(std::string); off += 64) __builtin_prefetch(p + off);
}
inline void prefetchComponentList(const Node* n) {
    __builtin_prefetch(n->components().data());
    __builtin_prefetch(n->children().data());
}
inline void prefetchComponents(const Node* n) {
    // The first two lines: the base and the first fields of a graphic (what activation and the
    // hit search read).
    static_assert(sizeof(Component) > 64);
    for (Component* c : n->components()) {
        const char* p = reinterpret_cast<const char*>(c);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
    }
}

// A template is a builder function: it constructs a configured subtree with callbacks suspended.
class Template {
public:
    using Builder = std::function<void(Node& root)>;
    Template() = default;
    Template(std::string name, Builder builder);
    const std::string& name() const;
    bool valid() const { return bool(data_); }
    explicit operator bool() const { return valid(); }
    // A change applied to every later copy.
    void patch(Builder fn);
    // A read-only copy with patches applied, never activated or drawn.
    const Node* prototype() const;

private:
    friend class Engine;
    struct Data;
    std::shared_ptr<Data> data_;
};

// Templates by name (the rating prompt loads its views this way).
class Templates {
public:
    static void add(const std::string& name, Template t);
    // Empty template (and a warning) when none has that name.
    static Template get(std::string_view name);
    static void clear();
};

// Copies.
Node* instantiate(const Template& t, Node* parent = nullptr, bool keepWorld = false);
Node* instantiate(const Template& t, Vector3 position, Quaternion rotation, Node* parent = nullptr);
Node* clone(const Node& source, Node* parent = nullptr, bool keepWorld = false);

// Destruction.
void destroy(Node* node, float delay = 0);
void destroy(Component* component);
void destroyImmediate(Node* node);

// Moves a root into the set that survives scene loads.
void keepAcrossLoads(Node* node);

// Find operations: active scene first (roots in order, pre-order), then the persistent set.
Node* findByName(std::string_view nameOrPath);
Node* findWithTag(std::string_view tag);
std::vector<Node*> findAllWithTag(std::string_view tag);
void forEachLiveNode(const std::function<void(Node&)>& fn, bool includeInactive = false);

template <class T>
T* findFirst(bool includeInactive = false) {
    T* found = nullptr;
    forEachLiveNode(
        [&](Node& n) {
            if (found) return;
            found = n.getComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> findAll(bool includeInactive = false) {
    std::vector<T*> out;
    forEachLiveNode(
        [&](Node& n) {
            for (T* c : n.getComponents<T>()) out.push_back(c);
        },
        includeInactive);
    return out;
}

// Binding methods to callables that do nothing once the target is gone.
template <class T, class... A>
std::function<void()> bind(Ref<T> ref, void (T::*method)(A...), std::decay_t<A>... args) {
    return [ref, method, args...]() {
        if (T* t = ref.get()) (t->*method)(args...);
    };
}

// Counts the changes that can alter what lies under a screen point: placement, activation,
// enabling, components added or destroyed, hierarchy and scene changes. It only ever grows, so a
// cache of a hit result that saw the same count saw the same tree (plain settings such as
// `raycastTarget` are not counted: such a cache compares them itself).
uint64_t hierarchyChangeCount();
namespace detail {
extern uint64_t hierarchyChanges;
inline void noteHierarchyChange() { ++hierarchyChanges; }
}

// Registers a reset for game statics, run by the test runner between engine instances.
void onReset(std::function<void()> fn);
void runResets();

// ---- template definitions ----

namespace detail {
void registerComponent(Node& node, std::unique_ptr<Component> c);
}

// A hook counts as overridden when T (or a base between T and Component) declares it.
template <class T>
constexpr uint8_t hookMaskOf() {
    using Plain = void (Component::*)();
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), Plain>) m |= 1;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Plain>) m |= 2;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), Plain>) m |= 4;
    if constexpr (!std::is_same_v<decltype(&T::onStart), Plain>) m |= detail::kStartHook;
    return m;
}

template <class T>
T* Node::addComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    raw->hookMask_ = hookMaskOf<T>();
    static const uint32_t typeIndex = detail::typeIndexOf(typeid(T));
    raw->typeIndex_ = typeIndex;
    detail::registerComponent(*this, std::move(owned));
    return raw;
}

template <class T>
T* Node::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && isLive()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Node* c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const Node*)> walk = [&](const Node* n) {
        if (!includeInactive && !n->activeSelf_) return;
        for (T* t : n->getComponents<T>()) out.push_back(t);
        for (Node* c : n->children_) walk(c);
    };
    walk(this);
    return out;
}

template <class T>
T* Component::getComponent() const { return node_->getComponent<T>(); }
template <class T>
T* Component::addComponent() const { return node_->addComponent<T>(); }

} // namespace eng
