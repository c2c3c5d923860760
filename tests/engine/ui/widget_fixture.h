#pragma once
// A one-scene UI world for widget tests: an overlay canvas (1 UI unit = 1 pixel, centred on
// the 1080x1920 screen) with a raycaster, an event system, and the widget hooks installed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"

namespace widget_test {

using namespace eng;

inline test::RunnerConfig screen(int w = 1080, int h = 1920) {
    test::RunnerConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return c;
}

struct UiScene {
    test::Runner runner;
    Ref<Node> canvas;
    Ref<ui::EventSystem> events;

    explicit UiScene(std::function<void(Node& canvas)> build, test::RunnerConfig cfg = screen()) : runner(cfg) {
        ui::installWidgets(runner.engine());
        runner.scenes().add(0, "UI", [this, build] {
            Node* c = Node::createUI("Canvas");
            c->addComponent<ui::Canvas>();
            c->addComponent<ui::Raycaster>();
            canvas = c;
            events = Node::create("EventSystem")->addComponent<ui::EventSystem>();
            build(*c);
        });
        runner.start();
        runner.step();
    }
    void frames(int n) { runner.runFrames(n); }
};

// A rect centred at `centre` (relative to the parent's centre) with a plain image on it.
inline Node* box(Node* parent, std::string name, Vector2 centre, Vector2 size, bool image = true) {
    Node* n = Node::createUI(std::move(name), parent);
    n->setAnchoredPosition(centre);
    n->setSizeDelta(size);
    if (image) n->addComponent<ui::Image>();
    return n;
}

// Records the pointer events a node receives as "node:event".
inline std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}

struct Recorder : Component,
                  ui::PointerDownHandler,
                  ui::PointerUpHandler,
                  ui::PointerClickHandler,
                  ui::BeginDragHandler,
                  ui::DragHandler,
                  ui::EndDragHandler,
                  ui::DropHandler {
    ENG_COMPONENT(Recorder, "Test.Recorder")
public:
    void onPointerDown(ui::PointerEventData&) override { note("down"); }
    void onPointerUp(ui::PointerEventData&) override { note("up"); }
    void onPointerClick(ui::PointerEventData&) override { note("click"); }
    void onBeginDrag(ui::PointerEventData&) override { note("begin"); }
    void onDrag(ui::PointerEventData& e) override { note("drag"); }
    void onEndDrag(ui::PointerEventData&) override { note("end"); }
    void onDrop(ui::PointerEventData&) override { note("drop"); }

private:
    void note(const char* what) { log().push_back(node().name() + ":" + what); }
};

// A press-and-click receiver (a list item).
struct Clicker : Component, ui::PointerDownHandler, ui::PointerUpHandler, ui::PointerClickHandler {
    ENG_COMPONENT(Clicker, "Test.Clicker")
public:
    void onPointerDown(ui::PointerEventData&) override { log().push_back(node().name() + ":down"); }
    void onPointerUp(ui::PointerEventData&) override { log().push_back(node().name() + ":up"); }
    void onPointerClick(ui::PointerEventData&) override { log().push_back(node().name() + ":click"); }
};

// Just a drag receiver (a list that pages by drags).
struct DragOnly : Component, ui::BeginDragHandler, ui::DragHandler, ui::EndDragHandler {
    ENG_COMPONENT(DragOnly, "Test.DragOnly")
public:
    void onBeginDrag(ui::PointerEventData&) override { log().push_back(node().name() + ":begin"); }
    void onDrag(ui::PointerEventData&) override { log().push_back(node().name() + ":drag"); }
    void onEndDrag(ui::PointerEventData&) override { log().push_back(node().name() + ":end"); }
};

// Screen centre of the canvas (the canvas root sits there).
constexpr Vector2 kCentre{540, 960};

} // namespace widget_test
