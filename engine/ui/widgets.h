#pragma once
// Wiring of the UI input side into an engine, and what the scripted driver asks of it:
// which node a tap at a point would reach, and taps through injected input.
#include <optional>

#include "engine/core/node.h"
#include "engine/util/math.h"

namespace eng {
class Engine;
}

namespace eng::ui {

// Installs pointer dispatch (pointer-dispatch phase) and the layout pass (layout phase).
// Idempotent per engine: later calls on the same engine do nothing.
void installWidgets(Engine& engine);

struct InteractableHit {
    // The topmost raycast target under the point (none: the tap lands on nothing).
    Node* hit = nullptr;
    // The node a press there goes to: the nearest down handler, else the nearest click handler.
    Node* receiver = nullptr;
    // The nearest click handler up from the hit (what a click would reach).
    Node* clickHandler = nullptr;
    // A selectable on the click handler is interactable (flag and enclosing groups); true when
    // the handler is not a selectable.
    bool interactable = false;
    // Asked about a node: the tap reaches something that is neither the node nor inside it.
    bool covered = false;
    // Without an active event system no tap reaches anything.
    bool eventSystemActive = false;
};

// Which node a tap at the screen point would reach, by the same hit test dispatch uses.
InteractableHit hitTestForTap(Vector2 screenPoint);
// The same at the centre of a node on screen; covered says whether something else takes it.
InteractableHit hitTestNode(const Node& node);
// The centre of a UI node's rect on screen (none when it has a zero scale or no rect).
std::optional<Vector2> screenCentreOf(const Node& node);

// A press and a release at the point through injected input: the press shows in the next
// frame, the release in the one after.
void tapAt(Vector2 screenPoint);
// Taps the centre of a node; false (and a warning) when it has no place on screen.
bool tapNode(const Node& node);

} // namespace eng::ui
