/*
 * Turns the primary pointer's state into events on scene nodes. Each dispatchPointer call raycasts
 * at the pointer, then runs updateHover, press, dragStep and release over the one DispatchState
 * that st() hands out and resets when the engine changes. Targets live twice, as handles in that
 * state and as raw pointers in PointerEventData that are reloaded from the handles at each
 * dispatch, so a step that changes a target must update both. For delivery, eventHandler finds the
 * nearest willing node, execute picks the handler interface and deliver calls the components.
 * Nothing is dispatched unless EventSystem::current() finds a system.
 */
#include "engine/ui/events.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/render_pass.h"

namespace eng::ui {
namespace {

// Dispatcher state of the running engine. Nodes are kept as handles between frames: raw
// pointers are only safe within the frame that found them.
struct DispatchState {
    uint32_t epoch = 0;
    uint32_t installedEpoch = 0;
    std::vector<Ref<EventSystem>> systems;
    PointerEventData data;
    Ref<Node> enter, press, rawPress, drag, lastPress;
    bool pressActive = false;
    bool havePosition = false;
    Vector2 lastPosition;
};
DispatchState& st() {
    static DispatchState s;
    uint32_t now = Engine::current() ? Engine::current()->epoch() : 0;
    if (s.epoch != now) {
        // installedEpoch outlives the reset: the hook may be installed before its engine is
        // current, and forgetting that would let it be added a second time.
        uint32_t installed = s.installedEpoch;
        s = DispatchState{};
        s.epoch = now;
        s.installedEpoch = installed;
    }
    return s;
}

// A node waiting to be destroyed counts as gone even while its handle still resolves.
Node* usableNode(const Ref<Node>& r) {
    Node* n = r.get();
    return n && !n->isDestroyRequested() ? n : nullptr;
}

template <class H>
bool deliver(Node* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    bool any = false;
    // Copy: a handler may add or remove components.
    for (Component* c : std::vector<Component*>(target->components())) {
        // Checked just before each call, so a component that an earlier handler disabled is
        // skipped.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = componentCast<H>(c)) {
            any = true;
            Engine::get().safeCall(c, "pointer event", [&] { (h->*method)(data); });
        }
    }
    return any;
}

template <class H>
bool has(const Node& n) {
    for (Component* c : n.components())
        if (c->isActiveAndEnabled() && componentCast<H>(c)) return true;
    return false;
}

} // namespace

bool canHandle(const Node& node, EventType type) {
    if (node.isDestroyRequested()) return false;
    switch (type) {
    case EventType::PointerDown: return has<PointerDownHandler>(node);
    case EventType::PointerUp: return has<PointerUpHandler>(node);
    case EventType::PointerClick: return has<PointerClickHandler>(node);
    case EventType::PointerEnter: return has<PointerEnterHandler>(node);
    case EventType::PointerExit: return has<PointerExitHandler>(node);
    case EventType::InitializePotentialDrag: return has<InitializePotentialDragHandler>(node);
    case EventType::BeginDrag: return has<BeginDragHandler>(node);
    case EventType::Drag: return has<DragHandler>(node);
    case EventType::EndDrag: return has<EndDragHandler>(node);
    case EventType::Drop: return has<DropHandler>(node);
    case EventType::Scroll: return has<ScrollHandler>(node);
    }
    return false;
}

bool execute(Node* target, PointerEventData& data, EventType type) {
    if (!target || target->isDestroyRequested()) return false;
    switch (type) {
    case EventType::PointerDown: return deliver(target, data, &PointerDownHandler::onPointerDown);
    case EventType::PointerUp: return deliver(target, data, &PointerUpHandler::onPointerUp);
    case EventType::PointerClick: return deliver(target, data, &PointerClickHandler::onPointerClick);
    case EventType::PointerEnter: return deliver(target, data, &PointerEnterHandler::onPointerEnter);
    case EventType::PointerExit: return deliver(target, data, &PointerExitHandler::onPointerExit);
    case EventType::InitializePotentialDrag:
        return deliver(target, data, &InitializePotentialDragHandler::onInitializePotentialDrag);
    case EventType::BeginDrag: return deliver(target, data, &BeginDragHandler::onBeginDrag);
    case EventType::Drag: return deliver(target, data, &DragHandler::onDrag);
    case EventType::EndDrag: return deliver(target, data, &EndDragHandler::onEndDrag);
    case EventType::Drop: return deliver(target, data, &DropHandler::onDrop);
    case EventType::Scroll: return deliver(target, data, &ScrollHandler::onScroll);
    }
    return false;
}

// A node marked for destruction handles nothing, so the walk passes over it to its parent.
Node* eventHandler(Node* node, EventType type) {
    for (Node* n = node; n; n = n->parent())
        if (canHandle(*n, type)) return n;
    return nullptr;
}

Node* executeHierarchy(Node* node, PointerEventData& data, EventType type) {
    Node* target = eventHandler(node, type);
    if (target) execute(target, data, type);
    return target;
}

// ---------------- relay ----------------

Event<PointerEventData&>& EventRelay::on(EventType type) {
    // The result refers into the vector, and a later call that adds a type can invalidate it, so
    // use it at once.
    for (auto& e : entries)
        if (e.type == type) return e.callback;
    entries.push_back(Entry{type, {}});
    return entries.back().callback;
}

void EventRelay::fire(EventType type, PointerEventData& e) {
    // on() hands out the first entry of a type, but entries filled in directly may repeat a type,
    // and then each match fires.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type == type) entries[i].callback.invoke(e);
}

// ---------------- event system ----------------

EventSystem* EventSystem::current() {
    // Systems stand in the order they were enabled and onDisable takes them out, so one that is
    // switched off and on again goes to the back.
    auto& list = st().systems;
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r.get(); });
    for (auto& r : list)
        if (EventSystem* es = r.get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

const PointerEventData& EventSystem::pointer() const { return st().data; }

void EventSystem::onEnable() {
    auto& list = st().systems;
    Ref<EventSystem> self(this);
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void EventSystem::onDisable() { std::erase(st().systems, Ref<EventSystem>(this)); }

namespace {
std::function<std::vector<RaycastResult>(Vector2)>& worldRaycaster() {
    static std::function<std::vector<RaycastResult>(Vector2)> fn;
    return fn;
}
} // namespace

std::vector<RaycastResult> raycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    raycastAll(screenPoint, out);
    return out;
}

void raycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    static std::vector<Graphic*> graphics;
    graphicsUnder(screenPoint, graphics);
    for (Graphic* g : graphics) {
        if (!g || !g->isActiveAndEnabled() || g->node().isDestroyRequested()) continue;
        RaycastResult r;
        r.node = g->nodePtr();
        r.screenPosition = screenPoint;
        Camera* cam = cameraFor(*r.node);
        if (auto w = screenToWorldInRect(*r.node, screenPoint, cam))
            r.worldPosition = *w;
        else
            r.worldPosition = Vector3(screenPoint);
        out.push_back(r);
    }
    // World hits go after the graphics, and the dispatcher takes the front hit, so a graphic under
    // the pointer hides them.
    if (worldRaycaster())
        for (RaycastResult& r : worldRaycaster()(screenPoint))
            if (r.node && !r.node->isDestroyRequested()) out.push_back(r);
}

void setWorldRaycaster(std::function<std::vector<RaycastResult>(Vector2)> fn) { worldRaycaster() = std::move(fn); }

// ---------------- dispatch ----------------

namespace {

std::vector<Node*> chainOf(Node* n) {
    std::vector<Node*> out;
    for (; n; n = n->parent()) out.push_back(n);
    return out;
}

// Only nodes below the shared ancestor hear of a change: moving from A to its sibling B under P
// sends exit to A and enter to B, and nothing to P or above. Moving off every node leaves no
// shared ancestor, so the whole old chain gets exits.
void updateHover(DispatchState& s, Node* current) {
    Node* old = usableNode(s.enter);
    PointerEventData& d = s.data;
    if (old == current) return;
    std::vector<Node*> oldChain = chainOf(old), newChain = chainOf(current);
    Node* common = nullptr;
    for (Node* n : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), n) != oldChain.end()) {
            common = n;
            break;
        }
    // Deepest first on both sides, stopping below the shared ancestor.
    for (Node* n : oldChain) {
        if (n == common) break;
        execute(n, d, EventType::PointerExit);
    }
    // Switched between the two loops, so exit handlers still read the old node in pointerEnter and
    // enter handlers read the new one.
    d.pointerEnter = current;
    s.enter = current;
    for (Node* n : newChain) {
        if (n == common) break;
        execute(n, d, EventType::PointerEnter);
    }
}

void press(DispatchState& s, Node* current) {
    PointerEventData& d = s.data;
    // Reset before the handlers run, so a down or potential-drag handler that writes
    // useDragThreshold = false decides how dragStep treats this press.
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressCamera = current ? cameraFor(*current) : nullptr;

    Node* pressed = executeHierarchy(current, d, EventType::PointerDown);
    if (!pressed) pressed = eventHandler(current, EventType::PointerClick);
    float now = float(double(Engine::get().unscaledNs()) / 1e9);
    Node* last = usableNode(s.lastPress);
    EventSystem* es = EventSystem::current();
    float multi = es ? es->multiClickTime : 0.3f;
    // Times are taken at the press. With a limit of 0.3 s, presses on one node at 1.0, 1.2 and 1.6
    // s count 1, 2 and 1 again, as the last gap is 0.4. A negative clickTime means no press yet.
    if (pressed && pressed == last && d.clickTime >= 0 && now - d.clickTime < multi)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = current;
    s.press = pressed;
    s.rawPress = current;
    // Kept past the release, unlike s.press, so the next press can be compared with it.
    s.lastPress = pressed;

    d.pointerDrag = eventHandler(current, EventType::Drag);
    s.drag = d.pointerDrag;
    if (d.pointerDrag) execute(d.pointerDrag, d, EventType::InitializePotentialDrag);
    s.pressActive = true;
}

void dragStep(DispatchState& s, int threshold) {
    PointerEventData& d = s.data;
    if (!s.pressActive || !d.pointerDrag) return;
    if (!d.dragging) {
        // Without the threshold the first movement begins the drag; a still press stays a tap.
        const float moved = (d.pressPosition - d.position).sqrMagnitude();
        const float t = d.useDragThreshold ? float(threshold) : 0.f;
        // Squares are compared, which saves a root. With threshold 10, a move of (6, 8) gives 100
        // >= 100 and begins the drag, while (6, 7) gives 85 and waits. With t = 0 the second test
        // passes even at rest, so the first one demands movement.
        if ((moved > 0 || d.delta.sqrMagnitude() > 0) && moved >= t * t) {
            execute(d.pointerDrag, d, EventType::BeginDrag);
            d.dragging = true;
            // A drag is never also a click.
            d.eligibleForClick = false;
            // Clearing the press target in both places keeps release from sending a second
            // onPointerUp. A node that is both press and drag target stays pressed and gets its
            // onPointerUp at release.
            if (d.pointerPress && d.pointerPress != d.pointerDrag) {
                execute(d.pointerPress, d, EventType::PointerUp);
                d.pointerPress = nullptr;
                s.press.reset();
            }
        }
    }
    if (d.dragging && d.pointerDrag && d.delta.sqrMagnitude() > 0) execute(d.pointerDrag, d, EventType::Drag);
}

void release(DispatchState& s, Node* current) {
    PointerEventData& d = s.data;
    if (d.pointerPress) execute(d.pointerPress, d, EventType::PointerUp);
    Node* clickHandler = eventHandler(current, EventType::PointerClick);
    // eligibleForClick is false once a drag began, so a drag that ends on its own starting node
    // leads to a drop instead of a click.
    if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick)
        execute(d.pointerPress, d, EventType::PointerClick);
    else if (d.dragging)
        executeHierarchy(current, d, EventType::Drop);
    if (d.pointerDrag && d.dragging) execute(d.pointerDrag, d, EventType::EndDrag);
    // Cleared only after the last delivery, so drop and end-drag handlers can still read
    // pointerDrag and dragging.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = d.rawPointerPress = d.pointerDrag = nullptr;
    s.press.reset();
    s.rawPress.reset();
    s.drag.reset();
    s.pressActive = false;
}

} // namespace

void dispatchPointer() {
    DispatchState& s = st();
    EventSystem* es = EventSystem::current();
    PointerEventData& d = s.data;
    if (!es) {
        // Without an event system nothing is pressed or hovered; a press in progress is dropped.
        s.pressActive = false;
        s.press.reset();
        s.drag.reset();
        s.enter.reset();
        d.dragging = false;
        d.pointerPress = d.pointerDrag = d.pointerEnter = d.rawPointerPress = nullptr;
        // The pointer may be elsewhere when dispatch resumes; this makes the first delta zero
        // instead of a jump.
        s.havePosition = false;
        return;
    }
    // Refresh the raw pointers from the handles: a node freed since the last frame reads as none.
    d.pointerPress = usableNode(s.press);
    d.rawPointerPress = usableNode(s.rawPress);
    d.pointerDrag = usableNode(s.drag);
    d.pointerEnter = usableNode(s.enter);
    d.used = false;

    Vector2 pos = Input::pointerPosition();
    d.delta = s.havePosition ? pos - s.lastPosition : Vector2{};
    s.lastPosition = pos;
    s.havePosition = true;
    d.position = pos;
    static std::vector<RaycastResult> hits;
    raycastAll(pos, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Node* current = d.pointerCurrentRaycast.node;

    // The order matters: hover comes first, so a touch that lands sends enter before down, and
    // release comes last, so a press and release seen in one frame can still make a click.
    updateHover(s, current);
    if (Input::pointerDown()) press(s, current);
    dragStep(s, es->pixelDragThreshold);
    // pressActive is false for a press that began without an event system, so its release is
    // ignored.
    if (Input::pointerUp() && s.pressActive) release(s, current);
}

void installEventSystem(Engine& engine) {
    DispatchState& s = st();
    if (s.installedEpoch == engine.epoch()) return;
    s.installedEpoch = engine.epoch();
    engine.addPhaseHook(Phase::PointerDispatch, [] { dispatchPointer(); });
}

} // namespace eng::ui
