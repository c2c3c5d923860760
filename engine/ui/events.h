#pragma once
// Pointer events: handler interfaces, the pointer data, delivery helpers, the event relay and
// the event system that dispatches the primary pointer in the pointer-dispatch phase.
//
// Dispatch of one frame, in this order:
//   press   - onPointerDown to the nearest ancestor-or-self of the hit with a down handler; the
//             press target is that node, or else the nearest one with a click handler; the drag
//             target is the nearest node with a drag handler and gets onInitializePotentialDrag;
//   hover   - onPointerExit / onPointerEnter as the node under the pointer changes;
//   move    - once the pointer is past the drag threshold (with the threshold off, at its first
//             movement; a press released without moving is a click): onBeginDrag, then onDrag on
//             every frame with movement; a press target other than the drag target gets
//             onPointerUp then and no click;
//   release - onPointerUp to the press target, onPointerClick to it when the release lands on
//             the same click handler and no drag began, onDrop under the pointer and onEndDrag
//             to the drag target when a drag began.
// A movement in the frame of the release is delivered before the release.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/util/math.h"

namespace eng {
class Camera;
class Engine;
}

namespace eng::ui {

struct RaycastResult {
    Node* node = nullptr;   // the graphic's node
    Vector3 worldPosition;  // the point on its plane (screen pixels for overlays)
    Vector2 screenPosition;
    bool valid() const { return node != nullptr; }
};

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    int button = 0; // only the primary pointer (mouse 0 / touch 0)
    Camera* pressCamera = nullptr; // none for overlay canvases
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    int clickCount = 0;
    float clickTime = -1; // unscaled seconds of the last click
    bool dragging = false;
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    Node* pointerEnter = nullptr; // the node the pointer is over
    Node* pointerPress = nullptr; // the press target
    Node* rawPointerPress = nullptr; // the node hit by the press
    Node* pointerDrag = nullptr;  // the drag target
    // Set by a handler that took the event (informational).
    bool used = false;
};

// Handler interfaces; a component inherits the ones it needs next to Component.
struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void onPointerDown(PointerEventData& e) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void onPointerUp(PointerEventData& e) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void onPointerClick(PointerEventData& e) = 0; };
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void onPointerEnter(PointerEventData& e) = 0; };
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void onPointerExit(PointerEventData& e) = 0; };
struct InitializePotentialDragHandler { virtual ~InitializePotentialDragHandler() = default; virtual void onInitializePotentialDrag(PointerEventData& e) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void onBeginDrag(PointerEventData& e) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void onDrag(PointerEventData& e) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void onEndDrag(PointerEventData& e) = 0; };
struct DropHandler { virtual ~DropHandler() = default; virtual void onDrop(PointerEventData& e) = 0; };
struct ScrollHandler { virtual ~ScrollHandler() = default; virtual void onScroll(PointerEventData& e) = 0; };

enum class EventType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll };

// Whether a node has an active-and-enabled component with that handler.
bool canHandle(const Node& node, EventType type);
// Delivers to every active-and-enabled component on the node with that handler, in component
// order, as if the node had received the event. False when none has it.
bool execute(Node* target, PointerEventData& data, EventType type);
// The nearest ancestor-or-self that can handle the event (none when nothing up the chain can).
Node* eventHandler(Node* node, EventType type);
// Delivers to eventHandler(node, type) and returns it (or none).
Node* executeHierarchy(Node* node, PointerEventData& data, EventType type);

// Forwards pointer events as configured: entries per event type, each an event list. It
// handles every kind, so it takes them from handlers further up (tap zones use it to pass
// events on to their button with execute()).
class EventRelay : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public DropHandler,
                   public ScrollHandler {
    ENG_COMPONENT(EventRelay, "eng::ui::EventRelay")
public:
    struct Entry {
        EventType type;
        Event<PointerEventData&> callback;
    };
    std::vector<Entry> entries;
    // The entry for a type, added when missing.
    Event<PointerEventData&>& on(EventType type);

    void onPointerDown(PointerEventData& e) override { fire(EventType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { fire(EventType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { fire(EventType::PointerClick, e); }
    void onPointerEnter(PointerEventData& e) override { fire(EventType::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { fire(EventType::PointerExit, e); }
    void onInitializePotentialDrag(PointerEventData& e) override { fire(EventType::InitializePotentialDrag, e); }
    void onBeginDrag(PointerEventData& e) override { fire(EventType::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { fire(EventType::Drag, e); }
    void onEndDrag(PointerEventData& e) override { fire(EventType::EndDrag, e); }
    void onDrop(PointerEventData& e) override { fire(EventType::Drop, e); }
    void onScroll(PointerEventData& e) override { fire(EventType::Scroll, e); }

private:
    void fire(EventType type, PointerEventData& e);
};

// Pointer events are processed only while an active, enabled event system exists.
class EventSystem : public Component {
    ENG_COMPONENT(EventSystem, "eng::ui::EventSystem")
public:
    // Pixels the pointer must move from the press before a drag begins.
    int pixelDragThreshold = 10;
    // Two presses on the same target within this many unscaled seconds count as a double click.
    float multiClickTime = 0.3f;

    // The first active, enabled event system (none if there is none).
    static EventSystem* current();
    // The pointer state (tests and tools read it).
    const PointerEventData& pointer() const;

    void onEnable() override;
    void onDisable() override;
};

// Topmost-first hits at a screen point, the raycast candidates of the dispatcher: the UI
// graphics, then what the world raycaster finds (world-space colliders lie under every canvas).
std::vector<RaycastResult> raycastAll(Vector2 screenPoint);
// The same into a buffer the caller keeps (the per-frame dispatch).
void raycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
// The hits below the UI, topmost first. The physics module registers one when installed; with
// none, only graphics are hit.
void setWorldRaycaster(std::function<std::vector<RaycastResult>(Vector2 screenPoint)> fn);

// Installs pointer dispatch on an engine (once per engine; later calls do nothing).
void installEventSystem(Engine& engine);
// One dispatch step from the current input state (what the pointer-dispatch phase runs).
void dispatchPointer();

} // namespace eng::ui
