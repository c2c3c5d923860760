/*
 * Answers where a tap would land and performs taps by injecting pointer input. hitTestNode and
 * tapNode both reduce a node to its centre through screenCentreOf, so the point tested is the
 * point tapped. The hit tests only look; tapAt queues input and does not report what it reached.
 */
#include "engine/ui/widgets.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"

namespace eng::ui {

void installWidgets(Engine& engine) {
    installEventSystem(engine);
    installLayout(engine);
}

InteractableHit hitTestForTap(Vector2 screenPoint) {
    InteractableHit out;
    out.eventSystemActive = EventSystem::current() != nullptr;
    auto hits = raycastAll(screenPoint);
    if (hits.empty()) return out;
    out.hit = hits.front().node;
    out.receiver = eventHandler(out.hit, EventType::PointerDown);
    out.clickHandler = eventHandler(out.hit, EventType::PointerClick);
    // A node may handle clicks without handling presses.
    if (!out.receiver) out.receiver = out.clickHandler;
    out.interactable = out.clickHandler != nullptr;
    // Only enabled selectables can veto; a handler without one stays interactable.
    if (out.clickHandler)
        for (Selectable* s : out.clickHandler->getComponents<Selectable>())
            if (s->isActiveAndEnabled() && !s->isInteractable()) out.interactable = false;
    return out;
}

std::optional<Vector2> screenCentreOf(const Node& node) {
    if (!node.isUIRect()) return std::nullopt;
    Vector3 s = node.lossyScale();
    // At zero scale the rect has no area on screen to tap.
    if (s.x == 0 || s.y == 0) return std::nullopt;
    Rect r = node.rect();
    Vector3 world = node.localToWorld(Vector3(r.center()));
    return worldToScreen(cameraFor(node), world);
}

InteractableHit hitTestNode(const Node& node) {
    auto centre = screenCentreOf(node);
    if (!centre) {
        InteractableHit out;
        out.eventSystemActive = EventSystem::current() != nullptr;
        out.covered = true;
        return out;
    }
    InteractableHit out = hitTestForTap(*centre);
    const Node* reached = out.receiver ? out.receiver : out.hit;
    // An ancestor counts as reaching the node too: when a button takes the tap on its label, the
    // label is not covered.
    out.covered = !reached || (reached != &node && !reached->isChildOf(&node) && !node.isChildOf(reached));
    return out;
}

void tapAt(Vector2 screenPoint) {
    Input::injectPointerMove(screenPoint);
    Input::injectPointerDown(screenPoint);
    Input::injectPointerUp(screenPoint);
}

bool tapNode(const Node& node) {
    auto centre = screenCentreOf(node);
    if (!centre) {
        log::warning("tapNode: " + node.name() + " has no place on screen");
        return false;
    }
    tapAt(*centre);
    return true;
}

} // namespace eng::ui
