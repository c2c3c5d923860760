#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/util/log.h"

namespace eng {

namespace detail {
struct RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
    int64_t suspendFrame = -1;
};
} // namespace detail

namespace {
Engine* gCurrent = nullptr;
uint32_t gEpochCounter = 0;

std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

// ---------------- handles ----------------

Object* detail::lookupSlot(uint32_t slot, uint32_t generation, uint32_t epoch) {
    return gCurrent ? gCurrent->lookup(slot, generation, epoch) : nullptr;
}
uint32_t detail::currentEpoch() { return gCurrent ? gCurrent->epoch() : 0; }

Object* Engine::lookup(uint32_t slot, uint32_t gen, uint32_t epoch) const {
    if (epoch != epoch_ || slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (s.generation != gen || !s.obj) return nullptr;
    return s.obj.get();
}

void onReset(std::function<void()> fn) { resets().push_back(std::move(fn)); }
void runResets() {
    for (auto& fn : resets()) fn();
}

// ---------------- registry ----------------

void SceneRegistry::add(int buildIndex, std::string name, Builder builder) {
    // One scene may stand under several build indexes (loading it by name takes the first);
    // an index names one scene only.
    for (auto& e : entries_)
        if ((buildIndex >= 0 && e.buildIndex == buildIndex) || (buildIndex < 0 && e.name == name)) {
            log::warning("Scene registered twice: " + name);
            return;
        }
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}
const SceneRegistry::Entry* SceneRegistry::byIndex(int index) const {
    for (auto& e : entries_)
        if (e.buildIndex == index && index >= 0) return &e;
    return nullptr;
}
const SceneRegistry::Entry* SceneRegistry::byName(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// ---------------- engine ----------------

Engine::Engine(EngineConfig config)
    : config_(config), epoch_(++gEpochCounter), screenW_(config.screenWidth), screenH_(config.screenHeight),
      pendingW_(config.screenWidth), pendingH_(config.screenHeight), random_(config.seed) {
    if (gCurrent) log::warning("A second engine replaces the running one");
    gCurrent = this;
    slots_.push_back(Slot{}); // slot 0 is never used, so a default handle is always empty
    active_ = std::make_unique<Scene>();
    active_->activated = true;
    active_->name = "Untitled";
}

Engine::~Engine() {
    // Callbacks are not run here: an orderly end goes through quit.
    for (auto& st : routines_)
        if (st->handle) st->handle.destroy();
    routines_.clear();
    graveyard_.clear();
    slots_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }
Engine& Engine::get() {
    if (!gCurrent) {
        // Misuse (engine calls before an engine exists): answer with an inert engine rather than
        // crash, without letting it pose as the running one.
        log::error("No engine is running");
        static Engine* fallback = nullptr;
        if (!fallback) {
            fallback = new Engine();
            gCurrent = nullptr;
        }
        return *fallback;
    }
    return *gCurrent;
}

uint32_t Engine::addSlot(std::unique_ptr<Object> obj) {
    uint32_t idx;
    if (!freeSlots_.empty()) {
        idx = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        idx = uint32_t(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& s = slots_[idx];
    obj->slot_ = idx;
    obj->generation_ = s.generation;
    obj->epoch_ = epoch_;
    s.obj = std::move(obj);
    return idx;
}

// Expires the handle at once; the memory waits in the graveyard until the end of the frame.
void Engine::freeObject(Object* o) {
    if (!o || o->epoch_ != epoch_ || o->slot_ >= slots_.size()) return;
    Slot& s = slots_[o->slot_];
    if (s.obj.get() != o) return;
    graveyard_.push_back(std::move(s.obj));
    freedThisFrame_ = true;
    ++s.generation;
    freeSlots_.push_back(o->slot_);
}

void Engine::safeCall(const Component* c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::error(std::string("Exception in ") + (c ? c->typeName() : "?") + "." + hook + ": " + e.what());
    } catch (...) {
        log::error(std::string("Exception in ") + (c ? c->typeName() : "?") + "." + hook);
    }
}

void Engine::countComponent(Component* c) {
    const uint32_t i = c->typeIndex_;
    if (i >= countByType_.size()) {
        countByType_.resize(i + 1, 0);
        sampleByType_.resize(i + 1, nullptr);
    }
    ++countByType_[i];
    sampleByType_[i] = c;
}

void Engine::componentFreed(Component* c) {
    const uint32_t i = c->typeIndex_;
    if (i >= countByType_.size() || countByType_[i] == 0) return;
    --countByType_[i];
    if (sampleByType_[i] == c) sampleByType_[i] = nullptr;
}

Node* Engine::newNode(std::string name) {
    auto owned = std::unique_ptr<Node>(new Node());
    Node* n = owned.get();
    n->name_ = std::move(name);
    n->seq_ = nextSeq_++;
    addSlot(std::move(owned));
    return n;
}

void Engine::attachRoot(Node* n) {
    detail::noteHierarchyChange();
    Scene* target = building_ ? building_ : active_.get();
    n->rootKind_ = Node::RootKind::Scene;
    n->scene_ = target;
    target->roots.push_back(n);
}

void Engine::detach(Node* n) {
    detail::noteHierarchyChange();
    if (n->parent_) {
        auto& sib = n->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
        n->parent_ = nullptr;
        n->markPlacementStale();
    } else if (n->rootKind_ == Node::RootKind::Scene && n->scene_) {
        auto& r = n->scene_->roots;
        r.erase(std::remove(r.begin(), r.end(), n), r.end());
    } else if (n->rootKind_ == Node::RootKind::Persistent) {
        persistent_.erase(std::remove(persistent_.begin(), persistent_.end(), n), persistent_.end());
    } else {
        detached_.erase(std::remove(detached_.begin(), detached_.end(), n), detached_.end());
    }
    n->rootKind_ = Node::RootKind::Detached;
    n->scene_ = nullptr;
}

Component* Engine::adoptComponent(Node& node, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    if (raw->typeIndex_ == 0) raw->typeIndex_ = detail::typeIndexOf(typeid(*raw));
    raw->traits_ = detail::traitsOfType(raw->typeIndex_, raw);
    countComponent(raw);
    raw->node_ = &node;
    raw->seq_ = nextSeq_++;
    raw->priority_ = raw->executionPriority();
    addSlot(std::move(c));
    node.components_.push_back(raw);
    node.componentTraits_ |= raw->traits_;
    // Only components with a per-frame hook join the ordered lists.
    if (raw->hookMask_ & detail::kFrameHooks) pendingOrdered_.push_back(raw);
    return raw;
}

void Engine::registerComponent(Node& node, std::unique_ptr<Component> c) {
    detail::noteHierarchyChange();
    adoptComponent(node, std::move(c));
    if (node.isUIRect() && !node.inUiNodes_) {
        node.inUiNodes_ = true;
        uiNodes_.push_back(&node);
    }
    // Added from an onCreate on the same node: the pass running that onCreate reaches it next,
    // in the order added, once the onCreate has returned.
    if (node.isLive() && node.activeInHierarchy_ && node.creating_ == 0) refresh(&node);
}

void Engine::collectPreOrder(Node* n, std::vector<Node*>& out, bool refreshActive) {
    // A parent comes before its children, so its activation state is already the new one.
    if (refreshActive) n->refreshActiveCache();
    out.push_back(n);
    const std::vector<Node*>& children = n->children_;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + 2 < children.size()) __builtin_prefetch(children[i + 2]);
        if (i + 1 < children.size()) __builtin_prefetch(children[i + 1]->children_.data());
        collectPreOrder(children[i], out, refreshActive);
    }
}

// Brings every component of the subtree in line with its node's state: creation on first
// activation, then enable; disable (and routine stop) when it leaves the active hierarchy.
void Engine::refresh(Node* subtreeRoot) {
    detail::noteHierarchyChange();
    std::vector<Node*> nodes;
    // Every node's state is brought up to date before any callback runs.
    collectPreOrder(subtreeRoot, nodes, true);
    const size_t count = nodes.size();
    for (size_t k = 0; k < count; ++k) {
        Node* n = nodes[k];
        // A large subtree's nodes and components lie far apart: asking for those a few steps
        // ahead lets their cache misses overlap instead of stalling the pass one by one.
        if (k + 12 < count) prefetchNode(nodes[k + 12]);
        if (k + 8 < count) prefetchComponentList(nodes[k + 8]);
        if (k + 4 < count) prefetchComponents(nodes[k + 4]);
        if (n->destroyRequested_) continue;
        // By index over the live list: components an onCreate adds to this node join the pass.
        // Nothing removes a component from the list before the end of the frame except the
        // node's own teardown, which empties it.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i];
            if (c->destroyRequested_ || c->node_ != n) continue;
            bool nodeOn = n->isLive() && n->activeInHierarchy_;
            if (nodeOn && !c->created_) {
                c->created_ = true;
                ++n->creating_;
                safeCall(c, "onCreate", [c] { c->onCreate(); });
                --n->creating_;
            }
            nodeOn = n->isLive() && n->activeInHierarchy_;
            bool want = nodeOn && c->enabled_ && !c->destroyRequested_ && c->created_;
            if (want && !c->enabledState_) {
                c->enabledState_ = true;
                c->ticking_ = c->started_;
                safeCall(c, "onEnable", [c] { c->onEnable(); });
                if (!c->started_ && !(c->hookMask_ & (detail::kFrameHooks | detail::kStartHook))) {
                    // Nothing would run at its start: most of a large UI (images, texts) need
                    // not be read again by a start phase.
                    c->started_ = true;
                    c->ticking_ = true;
                } else if (!c->started_ && !c->startQueued_) {
                    c->startQueued_ = true;
                    startQueue_.push_back({Ref<Component>(c), c->priority_, c->seq_});
                }
            } else if (!want && c->enabledState_) {
                c->enabledState_ = false;
                c->ticking_ = false;
                safeCall(c, "onDisable", [c] { c->onDisable(); });
            }
            if (!nodeOn) stopRoutinesOf(c);
        }
    }
}

void Engine::markDestroyRequested(Node* n) {
    detail::noteHierarchyChange();
    std::vector<Node*> nodes;
    collectPreOrder(n, nodes);
    for (Node* x : nodes) {
        x->destroyRequested_ = true;
        for (Component* c : x->components_) {
            c->destroyRequested_ = true;
            c->ticking_ = false;
            stopRoutinesOf(c);
            cancelInvoke(*c, "", true);
        }
    }
}

void Engine::destroyNode(Node* n, float delay) {
    if (!n || n->destroyRequested_) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<Node>(n), scaledNs_ + detail::toNs(delay)});
        return;
    }
    markDestroyRequested(n);
    destroyQueue_.push_back(n);
}

void Engine::destroyComponent(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    detail::noteHierarchyChange();
    c->ticking_ = false;
    stopRoutinesOf(c);
    cancelInvoke(*c, "", true);
    destroyQueue_.push_back(c);
}

// Disable then destroy callbacks over the subtree in pre-order, then detach and expire handles.
void Engine::teardownSubtree(Node* n) {
    detail::noteHierarchyChange();
    std::vector<Node*> nodes;
    collectPreOrder(n, nodes);
    for (Node* x : nodes) {
        x->destroyRequested_ = true;
        for (Component* c : std::vector<Component*>(x->components_)) {
            c->destroyRequested_ = true;
            c->ticking_ = false;
            stopRoutinesOf(c);
            if (c->enabledState_) {
                c->enabledState_ = false;
                c->ticking_ = false;
                safeCall(c, "onDisable", [c] { c->onDisable(); });
            }
        }
    }
    for (Node* x : nodes)
        for (Component* c : std::vector<Component*>(x->components_))
            if (c->created_) {
                c->created_ = false;
                safeCall(c, "onDestroy", [c] { c->onDestroy(); });
            }
    detach(n);
    // Children added during the callbacks are torn down with the subtree too.
    std::vector<Node*> all;
    collectPreOrder(n, all);
    for (Node* x : all) {
        for (Component* c : x->components_) {
            cancelInvoke(*c, "", true);
            freeObject(c);
        }
        x->components_.clear();
        x->componentTraits_ = 0;
        freeObject(x);
    }
}

void Engine::destroyNodeImmediate(Node* n) {
    if (!n) return;
    if (!n->destroyRequested_) markDestroyRequested(n);
    teardownSubtree(n);
}

void Engine::keepAcrossLoads(Node* n) {
    if (!n) return;
    if (n->parent_) {
        log::warning("keepAcrossLoads needs a root object: " + n->name_);
        return;
    }
    if (n->rootKind_ == Node::RootKind::Persistent) return;
    if (building_ && n->rootKind_ == Node::RootKind::Scene && n->scene_ == building_) {
        // Builders build with callbacks suspended: the root moves when its scene is activated,
        // in its place among the scene's roots.
        if (std::find(keptWhileBuilding_.begin(), keptWhileBuilding_.end(), Ref<Node>(n)) == keptWhileBuilding_.end())
            keptWhileBuilding_.push_back(Ref<Node>(n));
        return;
    }
    bool wasLive = n->isLive();
    detach(n);
    n->rootKind_ = Node::RootKind::Persistent;
    persistent_.push_back(n);
    if (!wasLive) refresh(n);
}

namespace {
// Indexes, not iterators: fn may add children or roots.
void walkLive(Node* n, const std::function<void(Node&)>& fn, bool includeInactive) {
    if (!includeInactive && !n->activeInHierarchy()) return;
    fn(*n);
    for (size_t i = 0; i < n->childCount(); ++i) walkLive(n->child(i), fn, includeInactive);
}
} // namespace

void Engine::forEachLiveNode(const std::function<void(Node&)>& fn, bool includeInactive) {
    if (active_ && active_->activated)
        for (size_t i = 0; i < active_->roots.size(); ++i) walkLive(active_->roots[i], fn, includeInactive);
    for (size_t i = 0; i < persistent_.size(); ++i) walkLive(persistent_[i], fn, includeInactive);
}

// ---------------- templates ----------------

struct Template::Data {
    std::string name;
    Builder builder;
    std::vector<Builder> patches;
    Ref<Node> proto;
    size_t protoPatchCount = 0;
};

Template::Template(std::string name, Builder builder) : data_(std::make_shared<Data>()) {
    data_->name = std::move(name);
    data_->builder = std::move(builder);
}
const std::string& Template::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}
void Template::patch(Builder fn) {
    if (data_) data_->patches.push_back(std::move(fn));
}
const Node* Template::prototype() const { return Engine::get().prototypeOf(*this); }

Node* Engine::buildTemplateDetached(const Template& t) {
    Node* root = newNode(t.data_->name);
    root->rootKind_ = Node::RootKind::Detached;
    detached_.push_back(root);
    try {
        if (t.data_->builder) t.data_->builder(*root);
        for (auto& p : t.data_->patches) p(*root);
    } catch (const std::exception& e) {
        log::error("Template " + t.data_->name + " failed to build: " + e.what());
    }
    return root;
}

const Node* Engine::prototypeOf(const Template& t) {
    if (!t.data_) return nullptr;
    Node* p = t.data_->proto.get();
    if (p && t.data_->protoPatchCount == t.data_->patches.size()) return p;
    if (p) teardownSubtree(p);
    p = buildTemplateDetached(t);
    t.data_->proto = Ref<Node>(p);
    t.data_->protoPatchCount = t.data_->patches.size();
    return p;
}

Node* Engine::instantiate(const Template& t, Node* parent, bool keepWorld, const Vector3* pos, const Quaternion* rot) {
    if (!t.data_) {
        log::warning("instantiate: empty template");
        return nullptr;
    }
    Node* root = buildTemplateDetached(t);
    root->name_ = t.data_->name + "(Clone)";
    Vector3 localP = root->localPosition_;
    Quaternion localR = root->localRotation_;
    detached_.erase(std::remove(detached_.begin(), detached_.end(), root), detached_.end());
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
        root->markPlacementStale();
    } else {
        attachRoot(root);
    }
    if (pos || rot) {
        if (pos) root->setPosition(*pos);
        if (rot) root->setRotation(*rot);
    } else if (parent && keepWorld) {
        // The template's placement is read as a world placement.
        root->setPosition(localP);
        root->setRotation(localR);
    }
    refresh(root);
    return root;
}

Node* Engine::cloneNode(const Node& src, Node* parent, bool keepWorld) {
    RefRemap remap;
    std::vector<Component*> copies;
    std::function<Node*(const Node&, Node*)> copy = [&](const Node& s, Node* into) -> Node* {
        Node* n = newNode(s.name_);
        remap.map[&s] = n;
        n->tag_ = s.tag_;
        n->layer_ = s.layer_;
        n->activeSelf_ = s.activeSelf_;
        n->localPosition_ = s.localPosition_;
        n->localRotation_ = s.localRotation_;
        n->localScale_ = s.localScale_;
        if (s.rect_) n->rect_ = *s.rect_;
        if (into) {
            n->parent_ = into;
            into->children_.push_back(n);
        } else {
            n->rootKind_ = Node::RootKind::Detached;
            detached_.push_back(n);
        }
        for (Component* c : s.components_) {
            auto cp = c->cloneComponent();
            if (!cp) continue;
            cp->created_ = cp->enabledState_ = cp->started_ = cp->startQueued_ = cp->ticking_ = false;
            cp->destroyRequested_ = false;
            cp->enabled_ = c->enabled_;
            cp->hookMask_ = c->hookMask_;
            Component* raw = adoptComponent(*n, std::move(cp));
            remap.map[c] = raw;
            copies.push_back(raw);
        }
        for (Node* ch : s.children_) copy(*ch, n);
        return n;
    };
    Vector3 worldP = src.position();
    Quaternion worldR = src.rotation();
    Node* root = copy(src, nullptr);
    for (Component* c : copies) c->remapRefs(remap);
    root->name_ = src.name_ + "(Clone)";
    detached_.erase(std::remove(detached_.begin(), detached_.end(), root), detached_.end());
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
        root->markPlacementStale();
    } else {
        attachRoot(root);
    }
    if (keepWorld || !parent) {
        root->setPosition(worldP);
        root->setRotation(worldR);
    }
    if (root->isUIRect() && !root->inUiNodes_) {
        root->inUiNodes_ = true;
        uiNodes_.push_back(root);
    }
    refresh(root);
    return root;
}

namespace {
std::map<std::string, Template, std::less<>>& namedTemplates() {
    static std::map<std::string, Template, std::less<>> m;
    return m;
}
} // namespace

void Templates::add(const std::string& name, Template t) { namedTemplates()[name] = std::move(t); }
Template Templates::get(std::string_view name) {
    auto it = namedTemplates().find(name);
    if (it == namedTemplates().end()) {
        log::warning("No template named " + std::string(name));
        return {};
    }
    return it->second;
}
void Templates::clear() { namedTemplates().clear(); }

// ---------------- scenes ----------------

bool Engine::loadScene(int buildIndex) {
    const auto* e = registry_.byIndex(buildIndex);
    if (!e) {
        log::error("loadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    requestLoad(e);
    return true;
}

bool Engine::loadScene(std::string_view name) {
    const auto* e = registry_.byName(name);
    if (!e) {
        log::error("loadScene: no scene named " + std::string(name));
        return false;
    }
    requestLoad(e);
    return true;
}

namespace {
// The last request wins; the one it replaces is named, so a lost load is never silent.
void replaceLoad(const SceneRegistry::Entry*& slot, const SceneRegistry::Entry* e) {
    if (slot && slot != e) log::warning("loadScene: request for " + slot->name + " replaced by " + e->name);
    slot = e;
}
} // namespace

void Engine::requestLoad(const SceneRegistry::Entry* e) { replaceLoad(inLoadCallbacks_ ? deferredLoad_ : pendingLoad_, e); }

SceneInfo Engine::activeScene() const { return active_ ? SceneInfo{active_->buildIndex, active_->name} : SceneInfo{}; }

bool Engine::startWith(int buildIndex) {
    const auto* e = registry_.byIndex(buildIndex);
    if (!e) {
        log::error("No first scene with build index " + std::to_string(buildIndex));
        return false;
    }
    applySceneLoad(*e);
    return true;
}

void Engine::applySceneLoad(const SceneRegistry::Entry& e) {
    // 1. Teardown of the scene being left.
    // A root created by a callback of the teardown joins the old scene's roots and goes with it
    // (unless it was kept across loads); none may outlive the scene it points at.
    if (active_) {
        for (bool more = true; more && !active_->roots.empty();) {
            more = false;
            std::vector<Node*> roots = active_->roots;
            for (Node* r : roots) {
                if (r->scene_ != active_.get()) continue; // moved or freed by an earlier callback
                if (!r->destroyRequested_) markDestroyRequested(r);
                teardownSubtree(r);
                more = true;
            }
        }
    }
    // 2. Build with callbacks suspended (the new scene is not activated yet).
    auto scene = std::make_unique<Scene>();
    scene->buildIndex = e.buildIndex;
    scene->name = e.name;
    active_ = std::move(scene);
    building_ = active_.get();
    try {
        if (e.builder) e.builder();
    } catch (const std::exception& ex) {
        log::error("Scene " + e.name + " failed to build: " + ex.what());
    }
    building_ = nullptr;
    // 3. Activation pass, pre-order over the roots; roots kept across loads by the builder join
    // the persistent set first and are activated in their place.
    std::vector<Node*> roots = active_->roots;
    for (const Ref<Node>& kept : keptWhileBuilding_)
        if (Node* k = kept.get(); k && k->rootKind_ == Node::RootKind::Scene && k->scene_ == active_.get() && !k->parent_) {
            detach(k);
            k->rootKind_ = Node::RootKind::Persistent;
            persistent_.push_back(k);
        }
    keptWhileBuilding_.clear();
    active_->activated = true;
    for (Node* r : roots)
        if (!r->destroyRequested_) refresh(r);
    ++loadSerial_;
    // 5. Notification; a load requested inside it applies at the end of the next frame.
    inLoadCallbacks_ = true;
    sceneLoaded.invoke(SceneInfo{e.buildIndex, e.name}, LoadMode::Single);
    inLoadCallbacks_ = false;
    // A request from the notification outranks one from the activation pass (both apply at the
    // end of the next frame).
    if (deferredLoad_) {
        replaceLoad(pendingLoad_, deferredLoad_);
        deferredLoad_ = nullptr;
    }
}

// ---------------- routines ----------------

RoutineHandle Engine::startRoutine(Component& owner, Routine r) {
    if (!r) return {};
    if (owner.destroyRequested_ || !owner.node_ || !owner.node_->isLive() || !owner.node_->activeInHierarchy_) {
        log::warning(std::string("Routine not started: ") + owner.typeName() + " is inactive or destroyed");
        return {};
    }
    auto st = std::make_unique<detail::RoutineState>();
    st->id = nextRoutineId_++;
    st->handle = r.release();
    st->owner = &owner;
    st->ownerRef = Ref<Component>(&owner);
    detail::RoutineState* s = st.get();
    ++owner.routineCount_;
    routineScanNeeded_ = true;
    routines_.push_back(std::move(st));
    routineById_[s->id] = s;
    resumeRoutine(*s);
    return RoutineHandle(s->id);
}

void Engine::finishRoutine(detail::RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    if (Component* c = s.ownerRef.get(); c && c->routineCount_ > 0) --c->routineCount_;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    ++finishedRoutines_;
}

void Engine::resumeRoutine(detail::RoutineState& s) {
    auto& p = s.handle.promise();
    p.kind = WaitKind::None;
    routineScanNeeded_ = true; // its next wait may be due sooner than anything seen so far
    s.executing = true;
    s.handle.resume();
    s.executing = false;
    s.suspendFrame = frame_;
    if (s.handle.done()) {
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                log::error(std::string("Exception in routine of ") + (s.ownerRef ? s.owner->typeName() : "?") + ": " + e.what());
            } catch (...) {
                log::error(std::string("Exception in routine of ") + (s.ownerRef ? s.owner->typeName() : "?"));
            }
        }
        finishRoutine(s);
    }
    if (s.stopRequested) finishRoutine(s);
}

bool Engine::routineRunning(uint64_t id) const {
    auto it = routineById_.find(id);
    return it != routineById_.end() && !it->second->finished && !it->second->stopRequested;
}

void Engine::stopRoutine(uint64_t id) {
    auto it = routineById_.find(id);
    if (it == routineById_.end()) return;
    detail::RoutineState& s = *it->second;
    if (s.finished) return;
    if (s.executing) {
        s.stopRequested = true; // ends at its next suspension
        return;
    }
    finishRoutine(s);
}

void Engine::stopRoutinesOf(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& s = *routines_[i];
        if (s.owner == owner && !s.finished) stopRoutine(s.id);
    }
}

size_t Engine::routineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->finished) ++n;
    return n;
}

bool Engine::routineDue(detail::RoutineState& s, bool fixed) const {
    auto& p = s.handle.promise();
    if (fixed) return p.kind == WaitKind::FixedStep;
    if (s.suspendFrame == frame_) return false;
    switch (p.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::Scaled: return scaledNs_ >= p.dueNs;
    case WaitKind::Unscaled: return unscaledNs_ >= p.dueNs;
    case WaitKind::Until: {
        bool r = false;
        try {
            r = p.until ? p.until() : true;
        } catch (...) {
            r = true;
        }
        return r;
    }
    case WaitKind::FixedStep: return false;
    case WaitKind::Child: return !routineRunning(p.childId);
    case WaitKind::External: return !p.externalDone || *p.externalDone;
    }
    return true;
}

void Engine::runRoutines(bool fixed) {
    if (!routineScanNeeded_) {
        if (fixed && !routinesFixed_) return;
        if (!fixed && !routinesUntimed_ && scaledNs_ < minScaledDue_ && unscaledNs_ < minUnscaledDue_) return;
    }
    const bool fullScan = !fixed;
    if (fullScan) routineScanNeeded_ = false;
    bool untimed = false, fixedWaiters = false;
    int64_t minScaled = INT64_MAX, minUnscaled = INT64_MAX;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = routines_[i].get();
        if (s->finished || !s->handle) continue;
        if (routineDue(*s, fixed)) {
            resumeRoutine(*s);
            if (s->finished || !s->handle) continue;
        }
        auto& p = s->handle.promise();
        switch (p.kind) {
        case WaitKind::Scaled: minScaled = std::min(minScaled, p.dueNs); break;
        case WaitKind::Unscaled: minUnscaled = std::min(minUnscaled, p.dueNs); break;
        case WaitKind::FixedStep: fixedWaiters = true; break;
        default: untimed = true; break;
        }
    }
    if (fullScan) {
        routinesUntimed_ = untimed;
        routinesFixed_ = fixedWaiters;
        minScaledDue_ = minScaled;
        minUnscaledDue_ = minUnscaled;
    }
}

// ---------------- delayed calls ----------------

void Engine::invoke(Component& c, std::string name, float delay, float period) {
    if (c.destroyRequested_) return;
    ++c.delayedCount_;
    delayed_.push_back({Ref<Component>(&c), std::move(name), scaledNs_ + detail::toNs(std::max(0.f, delay)),
                        period > 0 ? detail::toNs(period) : 0, frame_});
}

void Engine::cancelInvoke(const Component& c, std::string_view name, bool all) {
    if (c.delayedCount_ == 0) return;
    for (auto& d : delayed_)
        if (d.target.get() == &c && (all || d.name == name)) d.cancelled = true;
}

bool Engine::isInvoking(const Component& c, std::string_view name) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.target.get() == &c && d.name == name) return true;
    return false;
}

void Engine::runDelayedCalls() {
    const size_t n = delayed_.size();
    for (size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled || delayed_[i].madeFrame == frame_) continue;
        if (scaledNs_ < delayed_[i].dueNs) continue;
        Component* c = delayed_[i].target.get();
        if (!c || c->destroyRequested_) {
            delayed_[i].cancelled = true;
            continue;
        }
        std::string name = delayed_[i].name;
        if (delayed_[i].periodNs > 0)
            delayed_[i].dueNs += delayed_[i].periodNs;
        else
            delayed_[i].cancelled = true;
        if (!c->callNamed(name)) log::warning(std::string("Delayed call ") + name + " not found on " + c->typeName());
    }
    std::erase_if(delayed_, [](const DelayedCall& d) {
        if (!d.cancelled) return false;
        if (Component* c = d.target.get(); c && c->delayedCount_ > 0) --c->delayedCount_;
        return true;
    });
}

// ---------------- frame loop ----------------

void Engine::addPhaseHook(Phase phase, std::function<void()> fn) { hooks_[int(phase)].push_back(std::move(fn)); }
void Engine::post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void Engine::runHooks(Phase p) {
    auto& list = hooks_[int(p)];
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            list[i]();
        } catch (const std::exception& e) {
            log::error(std::string("Exception in engine phase: ") + e.what());
        }
    }
}

void Engine::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    pauseChanged_ = true;
}

void Engine::deliverPause(bool paused) {
    std::vector<Component*> targets;
    forEachLiveNode(
        [&](Node& n) {
            for (Component* c : n.components_)
                if (c->created_ && !c->destroyRequested_) targets.push_back(c);
        },
        false);
    for (Component* c : targets) safeCall(c, "onPause", [c, paused] { c->onPause(paused); });
}

void Engine::setScreenSize(int w, int h) {
    pendingW_ = std::max(1, w);
    pendingH_ = std::max(1, h);
}

Rect Engine::safeArea() const { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(screenW_), float(screenH_)}; }

namespace {
// The order components run in: execution priority, then creation. Creation numbers are unique,
// so the order is total and any sort gives the stable one. Sorted as compact keys: a comparator
// that read each component would miss the cache at every comparison in a large scene.
struct RunKey {
    int priority;
    uint64_t seq;
    Component* c;
    bool operator<(const RunKey& o) const { return priority != o.priority ? priority < o.priority : seq < o.seq; }
};

// Sorts keys into run order. They usually arrive as a few ascending runs (the activation pass
// goes root by root, and a root made early can hold components created before a later root's),
// which are merged in time linear in their number; anything more scrambled is sorted outright.
void sortRuns(std::vector<RunKey>& keys) {
    constexpr size_t kMaxRuns = 8;
    size_t starts[kMaxRuns + 1];
    size_t runs = 1;
    starts[0] = 0;
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i] < keys[i - 1]) {
            if (runs == kMaxRuns) {
                std::sort(keys.begin(), keys.end());
                return;
            }
            starts[runs++] = i;
        }
    starts[runs] = keys.size();
    for (size_t r = 1; r < runs; ++r)
        std::inplace_merge(keys.begin(), keys.begin() + long(starts[r]), keys.begin() + long(starts[r + 1]));
}
} // namespace

void Engine::mergePendingComponents() {
    if (pendingOrdered_.empty() && !orderedDirty_) return;
    size_t kept[3];
    for (int k = 0; k < 3; ++k) {
        // Dropping freed entries keeps the rest in order.
        if (orderedDirty_) std::erase_if(ordered_[k], [](Component* c) { return c == nullptr; });
        kept[k] = ordered_[k].size();
    }
    for (Component* c : pendingOrdered_)
        for (int k = 0; k < 3; ++k)
            if (c->hookMask_ & (1 << k)) ordered_[k].push_back(c);
    pendingOrdered_.clear();
    orderedDirty_ = false;
    // Each list is in run order after every merge. New components usually come after all the
    // others (created later, at one priority): then they are only appended; otherwise the list
    // is sorted again.
    for (int k = 0; k < 3; ++k) {
        std::vector<Component*>& list = ordered_[k];
        auto keyOf = [](Component* c) { return RunKey{c->priority_, c->seq_, c}; };
        bool inOrder = true;
        for (size_t i = std::max<size_t>(kept[k], 1); i < list.size() && inOrder; ++i)
            inOrder = !(keyOf(list[i]) < keyOf(list[i - 1]));
        if (inOrder) continue;
        std::vector<RunKey> keys;
        keys.reserve(list.size());
        for (Component* c : list) keys.push_back(keyOf(c));
        sortRuns(keys);
        for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].c;
    }
}

void Engine::runStartPhase() {
    while (!startQueue_.empty()) {
        std::vector<QueuedStart> batch;
        batch.swap(startQueue_);
        std::vector<RunKey> comps;
        comps.reserve(batch.size());
        for (const QueuedStart& q : batch)
            if (Component* c = q.component.get()) comps.push_back({q.priority, q.seq, c});
        sortRuns(comps);
        const size_t count = comps.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = comps[i].c;
            // A large scene's components lie far apart: asking for those ahead early lets their
            // cache misses overlap instead of stalling the loop one after the other.
            if (i + 16 < count) __builtin_prefetch(comps[i + 16].c);
            if (i + 8 < count) __builtin_prefetch(comps[i + 8].c->node_);
            c->startQueued_ = false;
            if (c->started_ || c->destroyRequested_) continue;
            if (!c->isActiveAndEnabled()) continue; // queued again on its next enable
            c->started_ = true;
            c->ticking_ = c->enabledState_;
            safeCall(c, "onStart", [c] { c->onStart(); });
        }
    }
}

namespace {
template <int Which>
void tick(const std::vector<Component*>& list) {
    // Components created during this pass wait in pendingOrdered_, and freed ones are only
    // dropped at the end of the frame (then compacted away before the next pass), so the list
    // is stable and free of nulls here. A component destroyed meanwhile stops ticking.
    Component* const* items = list.data();
    const size_t n = list.size();
    const bool ahead = n > 4096;
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        // In a list too large for the caches, components are asked for ahead so their misses
        // overlap (see prefetchNode); a list that fits, the usual scene, is not slowed by it.
        if (ahead && i + 8 < n) __builtin_prefetch(items[i + 8]);
        if (!c->ticking()) continue;
        try {
            if constexpr (Which == 0)
                c->onUpdate();
            else if constexpr (Which == 1)
                c->onLateUpdate();
            else
                c->onFixedUpdate();
        } catch (const std::exception& e) {
            log::error(std::string("Exception in ") + c->typeName() +
                       (Which == 0 ? ".onUpdate: " : Which == 1 ? ".onLateUpdate: " : ".onFixedUpdate: ") + e.what());
        } catch (...) {
            log::error(std::string("Exception in ") + c->typeName() + " update");
        }
    }
}
} // namespace

// which: 0 update, 1 late update, 2 fixed update
void Engine::runUpdate(int which) {
    mergePendingComponents();
    if (which == 0)
        tick<0>(ordered_[0]);
    else if (which == 1)
        tick<1>(ordered_[1]);
    else
        tick<2>(ordered_[2]);
}

void Engine::runFixedSteps() {
    const int64_t stepNs = detail::toNs(fixedDelta_);
    if (stepNs <= 0) return;
    fixedAccumNs_ += scaledStepNs_;
    int steps = 0;
    while (fixedAccumNs_ >= stepNs && steps < 10) {
        fixedAccumNs_ -= stepNs;
        ++steps;
        inFixed_ = true;
        runUpdate(2);
        runHooks(Phase::FixedStep);
        runRoutines(true);
        inFixed_ = false;
    }
    if (steps == 10 && fixedAccumNs_ >= stepNs) fixedAccumNs_ = 0;
}

void Engine::rectChangePass() {
    // Freed nodes were dropped at the end of the frame that freed them; one freed during this
    // frame still has its memory and reads as destroyed.
    // A rect changes only through a counted change (placement, activation, hierarchy, a new
    // component or node), so a frame with none since the last pass began has nothing to report.
    // The count is taken before the callbacks: what they change is seen by the next pass.
    const uint64_t changes = hierarchyChangeCount();
    if (rectPassValid_ && changes == rectPassChanges_) return;
    rectPassValid_ = true;
    rectPassChanges_ = changes;
    // A copy, as a callback may add UI nodes; the buffer is kept so steady frames allocate nothing.
    rectPassNodes_.assign(uiNodes_.begin(), uiNodes_.end());
    const size_t count = rectPassNodes_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = rectPassNodes_[i];
        // Asked for ahead, so the misses of a large tree overlap (see refresh).
        if (i + 8 < count) __builtin_prefetch(rectPassNodes_[i + 8]);
        if (n->destroyRequested_ || !n->isLive() || !n->activeInHierarchy_ || !n->rect_) continue;
        Rect r = n->rect();
        if (r.width != n->rect_->lastWidth || r.height != n->rect_->lastHeight) {
            bool first = n->rect_->lastWidth < 0;
            n->rect_->lastWidth = r.width;
            n->rect_->lastHeight = r.height;
            if (first) continue;
            for (Component* c : std::vector<Component*>(n->components_))
                if (c->created_ && !c->destroyRequested_) safeCall(c, "onRectChanged", [c] { c->onRectChanged(); });
        }
    }
}

void Engine::step(int64_t unscaledDeltaNs) {
    if (hasQuit_) return;
    ++frame_;
    log::setFrame(frame_);

    // 1. Platform poll.
    if (pendingW_ != screenW_ || pendingH_ != screenH_) {
        screenW_ = pendingW_;
        screenH_ = pendingH_;
    }
    Input::beginFrame();
    if (pauseChanged_) {
        pauseChanged_ = false;
        deliverPause(paused_);
    }
    {
        std::vector<std::function<void()>> posted;
        posted.swap(posted_);
        for (auto& fn : posted) {
            try {
                fn();
            } catch (const std::exception& e) {
                log::error(std::string("Exception in platform callback: ") + e.what());
            }
        }
    }
    runHooks(Phase::PlatformPoll);
    realNs_ += unscaledDeltaNs;
    if (WallClock::isFake()) WallClock::advanceFake(unscaledDeltaNs);
    if (paused_) return;

    // 2. Time advance.
    int64_t maxNs = detail::toNs(maxDelta_);
    int64_t d = std::min(unscaledDeltaNs, maxNs);
    deltaUnscaled_ = float(double(d) / 1e9);
    deltaScaled_ = deltaUnscaled_ * timeScale;
    unscaledNs_ += d;
    // The fraction of a nanosecond a fractional scale leaves is carried to the next frame, so
    // scaled waits end on the same frame as their exact sum (0.2 s at 0.5 in 24 frames, not 25).
    {
        const double exact = double(d) * double(timeScale) + scaledCarryNs_;
        scaledStepNs_ = int64_t(exact);
        scaledCarryNs_ = exact - double(scaledStepNs_);
        scaledNs_ += scaledStepNs_;
    }

    // 3. Fixed steps. 4. Start. 5. Pointer dispatch. 6. Update.
    runFixedSteps();
    runStartPhase();
    runHooks(Phase::PointerDispatch);
    runUpdate(0);
    // 7. Routines and delayed calls. 8. Tweens. 9. Animation.
    runRoutines(false);
    runDelayedCalls();
    runHooks(Phase::Tweens);
    runHooks(Phase::Animation);
    // 10. Late update. 11. Layout. 12. Render.
    runUpdate(1);
    runHooks(Phase::Layout);
    rectChangePass();
    runHooks(Phase::Render);
    // 13. End of frame.
    endOfFrame();
}

void Engine::endOfFrame() {
    runHooks(Phase::EndOfFrame);
    // Timed destroys that are due.
    for (auto& td : timedDestroys_)
        if (Node* n = td.node.get(); n && scaledNs_ >= td.dueNs) {
            destroyNode(n, 0);
            td.node.reset();
        }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.node.get(); });

    while (!destroyQueue_.empty()) {
        std::vector<Object*> q;
        q.swap(destroyQueue_);
        for (Object* o : q) {
            if (!lookup(o->slot_, o->generation_, o->epoch_)) continue;
            if (auto* n = dynamic_cast<Node*>(o)) {
                teardownSubtree(n);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (c->enabledState_) {
                    c->enabledState_ = false;
                    c->ticking_ = false;
                    safeCall(c, "onDisable", [c] { c->onDisable(); });
                }
                if (c->created_) {
                    c->created_ = false;
                    safeCall(c, "onDestroy", [c] { c->onDestroy(); });
                }
                Node* owner = c->node_;
                auto& v = owner->components_;
                v.erase(std::remove(v.begin(), v.end(), c), v.end());
                owner->componentTraits_ = 0;
                for (Component* rest : v) owner->componentTraits_ |= rest->traits_;
                freeObject(c);
            }
        }
    }
    if (finishedRoutines_ > 0) {
        for (auto& r : routines_)
            if (r->finished) routineById_.erase(r->id);
        std::erase_if(routines_, [](const std::unique_ptr<detail::RoutineState>& s) { return s->finished; });
        finishedRoutines_ = 0;
    }

    if (pendingLoad_) {
        const auto* e = pendingLoad_;
        pendingLoad_ = nullptr;
        applySceneLoad(*e);
    }
    if (quitRequested_) doQuit();
    // Last, after the sweep, the load and the quit have freed what they free: no pointer to a
    // freed component may survive into the next frame's passes.
    // Drop freed components from the ordered list.
    if (freedThisFrame_)
        for (auto& list : ordered_)
            for (auto& c : list)
                if (c && !lookup(c->slot_, c->generation_, c->epoch_)) {
                    c = nullptr;
                    orderedDirty_ = true;
                }
    std::erase_if(pendingOrdered_, [this](Component* c) { return !lookup(c->slot_, c->generation_, c->epoch_); });
    // The same for UI nodes, while their memory can still be read.
    if (freedThisFrame_)
        std::erase_if(uiNodes_, [this](Node* n) { return lookup(n->slot_, n->generation_, n->epoch_) != n; });
    freedThisFrame_ = false;
    graveyard_.clear();
}

void Engine::doQuit() {
    std::vector<Component*> targets;
    forEachLiveNode(
        [&](Node& n) {
            for (Component* c : n.components_)
                if (c->created_ && !c->destroyRequested_) targets.push_back(c);
        },
        false);
    for (Component* c : targets) safeCall(c, "onQuit", [c] { c->onQuit(); });
    if (onQuitSave) onQuitSave();
    if (active_)
        for (Node* r : std::vector<Node*>(active_->roots)) teardownSubtree(r);
    for (Node* r : std::vector<Node*>(persistent_)) teardownSubtree(r);
    hasQuit_ = true;
}

} // namespace eng
