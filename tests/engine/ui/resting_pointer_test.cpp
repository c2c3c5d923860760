// A pointer resting over a still UI is answered from the last hit search; every change that can
// alter what lies under it must be seen on the next frame, by hover and by a press alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/widget_fixture.h"

using namespace eng;
using namespace widget_test;

namespace {

// Back (200x200) under Front (100x100), both at the centre; Front sits in Group, whose own rect
// lies beside the point (so a mask on it would clip Front away). A second overlay canvas above
// holds Over, off the point until a case moves it there.
struct Ui {
    Node *back, *front, *group, *over;
    ui::Canvas* overCanvas;
};

Ui build(Node& canvas) {
    Ui u;
    u.back = box(&canvas, "Back", {}, {200, 200});
    u.group = box(&canvas, "Group", {200, 0}, {100, 100}, false);
    u.front = box(u.group, "Front", {-200, 0}, {100, 100});
    Node* top = Node::createUI("Top");
    u.overCanvas = top->addComponent<ui::Canvas>();
    u.overCanvas->sortingOrder = 1;
    top->addComponent<ui::Raycaster>();
    u.over = box(top, "Over", {300, 0}, {100, 100});
    for (Node* n : {u.back, u.front, u.over}) n->addComponent<Clicker>();
    return u;
}

std::string hovered(UiScene& s) {
    Node* n = s.events->pointer().pointerCurrentRaycast.node;
    return n ? n->name() : "";
}

// The node a tap at the resting point clicks, through the frame loop.
std::string clicked(UiScene& s) {
    log().clear();
    Input::injectPointerDown(kCentre);
    s.frames(1);
    Input::injectPointerUp(kCentre);
    s.frames(1);
    for (const std::string& l : log())
        if (l.size() > 6 && l.compare(l.size() - 6, 6, ":click") == 0) return l.substr(0, l.size() - 6);
    return "";
}

struct Change {
    const char* what;
    std::function<void(Ui&)> prepare; // before the pointer comes to rest (may be empty)
    const char* before;
    std::function<void(Ui&)> apply;   // while it rests
    const char* after;                // the topmost node under the point once the change is seen
};

} // namespace

TEST(RestingPointer, EveryChangeThatMovesTheHitIsSeenOnTheNextFrame) {
    auto frontOnTop = [](Ui&) {};
    auto overOnPoint = [](Ui& u) { u.over->setAnchoredPosition({}); };
    const Change changes[] = {
        // Placement, activation, enabling, hierarchy and components.
        {"moved", frontOnTop, "Front", [](Ui& u) { u.front->setAnchoredPosition({-500, 0}); }, "Back"},
        {"resized", frontOnTop, "Front", [](Ui& u) { u.front->setSizeDelta({10, 10}); u.front->setAnchoredPosition({-240, 0}); }, "Back"},
        {"parent moved", frontOnTop, "Front", [](Ui& u) { u.group->setAnchoredPosition({400, 0}); }, "Back"},
        {"scaled to zero", frontOnTop, "Front", [](Ui& u) { u.front->setLocalScale({0, 1, 1}); }, "Back"},
        {"deactivated", frontOnTop, "Front", [](Ui& u) { u.front->setActive(false); }, "Back"},
        {"graphic disabled", frontOnTop, "Front", [](Ui& u) { u.front->getComponent<ui::Image>()->setEnabled(false); }, "Back"},
        {"destroyed", frontOnTop, "Front", [](Ui& u) { destroy(u.front); }, "Back"},
        {"sent behind its sibling", frontOnTop, "Front", [](Ui& u) { u.group->setAsFirstSibling(); }, "Back"},
        {"reparented away", frontOnTop, "Front", [](Ui& u) { u.front->setParent(u.over, false); }, "Back"},
        {"mask added", frontOnTop, "Front", [](Ui& u) { u.group->addComponent<ui::RectMask>(); }, "Back"},
        {"new graphic on top", frontOnTop, "Front", [](Ui& u) { box(u.front, "Badge", {}, {20, 20})->addComponent<Clicker>(); }, "Badge"},
        {"canvas above moved over", frontOnTop, "Front", [](Ui& u) { u.over->setAnchoredPosition({}); }, "Over"},
        {"raycaster turned off", frontOnTop, "Front", [](Ui& u) { u.back->parent()->getComponent<ui::Raycaster>()->setEnabled(false); }, ""},
        // Plain settings, which no setter sees.
        {"not a raycast target", frontOnTop, "Front", [](Ui& u) { u.front->getComponent<ui::Image>()->raycastTarget = false; }, "Back"},
        {"raycast target again", [](Ui& u) { u.front->getComponent<ui::Image>()->raycastTarget = false; }, "Back",
         [](Ui& u) { u.front->getComponent<ui::Image>()->raycastTarget = true; }, "Front"},
        {"group stops blocking", [](Ui& u) { u.group->addComponent<ui::CanvasGroup>(); }, "Front",
         [](Ui& u) { u.group->getComponent<ui::CanvasGroup>()->blocksRaycasts = false; }, "Back"},
        {"canvas sorted below", overOnPoint, "Over", [](Ui& u) { u.overCanvas->sortingOrder = -1; }, "Front"},
        {"nested canvas sorts on its own",
         [](Ui& u) {
             // A canvas nested in Group draws inline until it sorts by its own order.
             u.group->addComponent<ui::Canvas>()->sortingOrder = -5;
         },
         "Front", [](Ui& u) { u.group->getComponent<ui::Canvas>()->overrideSorting = true; }, "Back"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Ui u{};
        UiScene s([&](Node& canvas) { u = build(canvas); });
        c.prepare(u);
        Input::injectPointerMove(kCentre);
        s.frames(3);
        ASSERT_EQ(hovered(s), c.before);
        c.apply(u);
        s.frames(1);
        EXPECT_EQ(hovered(s), c.after);
        EXPECT_EQ(clicked(s), c.after);
    }
}

TEST(RestingPointer, WorldCanvasFollowsItsCameraLens) {
    // A world canvas seen by a camera: a new orthographic size moves it on screen with no
    // change to any node.
    Camera* cam = nullptr;
    Node* target = nullptr;
    UiScene s([&](Node& canvas) {
        canvas.getComponent<ui::Raycaster>()->setEnabled(false);
        Node* camNode = Node::create("Cam");
        camNode->setPosition({0, 0, -10});
        cam = camNode->addComponent<Camera>();
        Node* world = Node::createUI("World");
        auto* wc = world->addComponent<ui::Canvas>();
        wc->renderMode = ui::RenderMode::WorldSpace;
        wc->setCamera(cam);
        world->addComponent<ui::Raycaster>();
        world->setSizeDelta({10, 10});
        target = box(world, "Target", {2, 0}, {1, 1});
    });
    // 1920 px over 10 units: x = 2 lies at 540 + 2 * 192.
    const Vector2 onTarget{540 + 2 * 192, 960};
    Input::injectPointerMove(onTarget);
    s.frames(3);
    ASSERT_EQ(hovered(s), "Target");
    cam->orthographicSize = 10;
    s.frames(1);
    EXPECT_EQ(hovered(s), "");
    cam->orthographicSize = 5;
    s.frames(1);
    EXPECT_EQ(hovered(s), "Target");
    cam->depth = 3; // a plain field that leaves the hit alone
    s.frames(1);
    EXPECT_EQ(hovered(s), "Target");
}

TEST(RestingPointer, AWorldCanvasWithoutACameraFollowsTheMainCameraByItsTag) {
    // Two cameras of different lenses; the canvas has none of its own, so the one tagged main
    // shows it, and retagging changes no node's placement.
    Camera *wide = nullptr, *close = nullptr;
    UiScene s([&](Node& canvas) {
        canvas.getComponent<ui::Raycaster>()->setEnabled(false);
        for (Camera** c : {&close, &wide}) {
            Node* n = Node::create("Cam");
            n->setPosition({0, 0, -10});
            *c = n->addComponent<Camera>();
        }
        wide->orthographicSize = 10;
        close->node().setTag("MainCamera");
        Node* world = Node::createUI("World");
        world->addComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
        world->addComponent<ui::Raycaster>();
        world->setSizeDelta({10, 10});
        box(world, "Target", {2, 0}, {1, 1});
    });
    const Vector2 onTarget{540 + 2 * 192, 960}; // as the close camera shows it
    Input::injectPointerMove(onTarget);
    s.frames(3);
    ASSERT_EQ(hovered(s), "Target");
    close->node().setTag("Untagged");
    wide->node().setTag("MainCamera");
    s.frames(1);
    EXPECT_EQ(hovered(s), "");
}
