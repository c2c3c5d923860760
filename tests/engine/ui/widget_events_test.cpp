#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "widget_fixture.h"

using namespace eng;
using namespace widget_test;

namespace {

using Strings = std::vector<std::string>;

// Samples the pointer and back-key edges in update, every frame.
struct EdgeProbe : Component {
    ENG_COMPONENT(EdgeProbe, "Test.EdgeProbe")
public:
    std::string frames;
    void onUpdate() override {
        frames += Input::pointerDown() ? 'D' : Input::pointerUp() ? 'U' : Input::pointerHeld() ? 'h' : '.';
        frames += Input::getKeyDown(Key::Back) ? 'B' : Input::getKeyUp(Key::Back) ? 'b' : ' ';
    }
};

TEST(WidgetInput, EdgesAreTrueForExactlyOneFrameFromTheNextFrame) {
    EdgeProbe* p = nullptr;
    UiScene s([&](Node&) { p = Node::create("Probe")->addComponent<EdgeProbe>(); });
    p->frames.clear();
    Input::injectPointerDown({10, 10});
    Input::injectKeyDown(Key::Back);
    s.frames(3);
    Input::injectPointerUp({10, 10});
    Input::injectKeyUp(Key::Back);
    s.frames(2);
    // A tap queued in one go: down in the next frame, up in the one after.
    Input::injectPointerDown({10, 10});
    Input::injectPointerUp({10, 10});
    s.frames(3);
    EXPECT_EQ(p->frames, "DBh h Ub. D U . ");
}

// Two overlapping full-screen panels, the front one under an opacity group: which button a tap
// in the middle clicks.
TEST(WidgetEvents, HitOrderThroughOpacityGroups) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable, blocks, innerIgnoresParents;
        const char* clicked; // "" = none
    } cases[] = {
        {"plain", 1, true, true, false, "front"},
        {"alpha 0 alone still blocks", 0, true, true, false, "front"},
        {"non-blocking passes hits through", 0, true, false, false, "back"},
        {"non-interactable swallows the tap", 1, false, true, false, ""},
        {"inner group ignores the parent", 1, false, true, true, "front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings clicks;
        Ref<Node> front;
        UiScene s([&](Node& canvas) {
            Node* back = box(&canvas, "BackPanel", {}, {1080, 1920});
            auto* b = box(back, "back", {}, {400, 200})->addComponent<ui::Button>();
            b->onClick.add([&] { clicks.push_back("back"); });
            Node* panel = box(&canvas, "FrontPanel", {}, {1080, 1920});
            auto* g = panel->addComponent<ui::CanvasGroup>();
            g->alpha = c.alpha;
            g->interactable = c.interactable;
            g->blocksRaycasts = c.blocks;
            Node* holder = box(panel, "Holder", {}, {600, 600}, false);
            if (c.innerIgnoresParents) holder->addComponent<ui::CanvasGroup>()->ignoreParentGroups = true;
            front = box(holder, "front", {}, {400, 200});
            front->addComponent<ui::Button>()->onClick.add([&] { clicks.push_back("front"); });
        });
        ui::InteractableHit h = ui::hitTestForTap(kCentre);
        ui::tapAt(kCentre);
        s.frames(3);
        EXPECT_EQ(clicks, std::string(c.clicked).empty() ? Strings{} : Strings{c.clicked});
        EXPECT_EQ(h.interactable, !std::string(c.clicked).empty());
        if (c.blocks) {
            EXPECT_EQ(h.clickHandler, front.get());
        }
        EXPECT_EQ(ui::hitTestNode(*front).covered, !c.blocks);
    }
}

TEST(WidgetEvents, ButtonRulesAndTintThroughTheMultiplier) {
    int clicks = 0;
    ui::Button* button = nullptr;
    ui::Image* image = nullptr;
    UiScene s([&](Node& canvas) {
        Node* n = box(&canvas, "Button", {}, {400, 200});
        image = n->getComponent<ui::Image>();
        image->setColor({1, 1, 1, 1});
        button = n->addComponent<ui::Button>();
        button->setTargetGraphic(image);
        button->onClick.add([&] { ++clicks; });
    });
    // Pressed: the multiplier fades to the pressed tint in 0.1 s; the colour stays white.
    Input::injectPointerDown(kCentre);
    s.frames(1);
    EXPECT_EQ(button->currentState(), ui::Selectable::State::Pressed);
    s.frames(7);
    EXPECT_EQ(image->tint(), button->colors.pressed);
    EXPECT_EQ(image->color(), Color::white());
    Input::injectPointerUp(kCentre);
    s.frames(8);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(image->tint(), button->colors.pressed);

    // Not interactable: no click from a tap, the disabled tint, but invoke() still calls.
    button->setInteractable(false);
    ui::tapAt(kCentre);
    s.frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->colors.disabled);
    EXPECT_EQ(image->color(), Color::white());
    button->onClick.invoke();
    EXPECT_EQ(clicks, 2);

    // An enclosing group turned non-interactable later is noticed without any call.
    button->setInteractable(true);
    s.frames(10);
    auto* g = s.canvas->addComponent<ui::CanvasGroup>();
    g->interactable = false;
    s.frames(10);
    EXPECT_EQ(image->tint(), button->colors.disabled);
    ui::tapAt(kCentre);
    s.frames(3);
    EXPECT_EQ(clicks, 2);
    eng::destroy(g);
    s.frames(1);
    ui::tapAt(kCentre);
    s.frames(3);
    EXPECT_EQ(clicks, 3);
}

// A group reaches the controls below it however its node came to be: added to a node, made by
// a template or copied from a live node; and a node that loses its group is ordinary again.
TEST(WidgetEvents, GroupsMadeByTemplatesAndCopiesReachTheControlsBelow) {
    Template panel("Panel", [](Node& root) {
        root.makeUIRect();
        root.addComponent<ui::CanvasGroup>()->interactable = false;
        Node* n = box(&root, "Button", {}, {400, 200});
        n->addComponent<ui::Button>();
    });
    ui::Button* fromTemplate = nullptr;
    ui::Button* fromCopy = nullptr;
    UiScene s([&](Node& canvas) {
        Node* made = instantiate(panel, &canvas);
        fromTemplate = made->children().front()->getComponent<ui::Button>();
        fromCopy = clone(*made, &canvas)->children().front()->getComponent<ui::Button>();
    });
    s.frames(2);
    ASSERT_TRUE(fromTemplate && fromCopy);
    EXPECT_FALSE(fromTemplate->isInteractable());
    EXPECT_FALSE(fromCopy->isInteractable());
    EXPECT_TRUE(fromCopy->node().parent()->componentTraits() & ui::kGroupEffectTrait);
    eng::destroy(fromCopy->node().parent()->getComponent<ui::CanvasGroup>());
    s.frames(1);
    EXPECT_TRUE(fromCopy->isInteractable());
    EXPECT_FALSE(fromCopy->node().parent()->componentTraits() & ui::kGroupEffectTrait);
    EXPECT_FALSE(fromTemplate->isInteractable());
}

// A button inside a list that takes drags: short moves click, moves past 10 px drag the list
// and cancel the press. Every enabled drag handler on the list's node gets the drag.
TEST(WidgetEvents, DragVersusClick) {
    struct Case {
        const char* name;
        float move;
        Strings expected;
    } cases[] = {
        {"still", 0, {"Item:down", "Item:up", "Item:click"}},
        {"under threshold", 9, {"Item:down", "Item:up", "Item:click"}},
        {"at threshold", 10, {"Item:down", "List:begin", "List:begin", "Item:up", "List:drag", "List:drag", "List:drop", "List:end", "List:end"}},
        {"swipe", 60, {"Item:down", "List:begin", "List:begin", "Item:up", "List:drag", "List:drag", "List:drag", "List:drag", "List:drop", "List:end", "List:end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s([&](Node& canvas) {
            Node* list = box(&canvas, "List", {}, {1080, 1000});
            list->addComponent<Recorder>();
            list->addComponent<DragOnly>();
            list->addComponent<DragOnly>()->setEnabled(false);
            box(list, "Item", {}, {300, 300})->addComponent<Clicker>();
        });
        log().clear();
        Input::injectPointerDown(kCentre);
        s.frames(1);
        Input::injectPointerMove(kCentre + Vector2{c.move / 2, 0});
        s.frames(1);
        Input::injectPointerMove(kCentre + Vector2{c.move, 0});
        s.frames(1);
        Input::injectPointerUp(kCentre + Vector2{c.move, 0});
        s.frames(2);
        EXPECT_EQ(log(), c.expected);
    }
}

// A handler that turns the threshold off (a letter wheel, a dragged piece) over a clickable child.
struct NoThresholdDrag : Component, ui::InitializePotentialDragHandler, ui::BeginDragHandler, ui::DragHandler,
                         ui::EndDragHandler {
    ENG_COMPONENT(NoThresholdDrag, "Test.NoThresholdDrag")
public:
    void onInitializePotentialDrag(ui::PointerEventData& e) override { e.useDragThreshold = false; }
    void onBeginDrag(ui::PointerEventData&) override { log().push_back(node().name() + ":begin"); }
    void onDrag(ui::PointerEventData&) override { log().push_back(node().name() + ":drag"); }
    void onEndDrag(ui::PointerEventData&) override { log().push_back(node().name() + ":end"); }
};

TEST(WidgetEvents, WithoutThresholdADragBeginsAtTheFirstMovementAndAStillTapClicks) {
    struct Case {
        const char* name;
        float move;
        Strings expected;
    } cases[] = {
        {"still", 0, {"Item:down", "Item:up", "Item:click"}},
        {"one pixel", 1, {"Item:down", "Pad:begin", "Item:up", "Pad:drag", "Pad:end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s([&](Node& canvas) {
            Node* pad = box(&canvas, "Pad", {}, {1080, 1000});
            pad->addComponent<NoThresholdDrag>();
            box(pad, "Item", {}, {300, 300})->addComponent<Clicker>();
        });
        log().clear();
        Input::injectPointerDown(kCentre);
        s.frames(2); // the press frame and one still frame: no drag yet
        Input::injectPointerMove(kCentre + Vector2{c.move, 0});
        s.frames(1);
        Input::injectPointerUp(kCentre + Vector2{c.move, 0});
        s.frames(2);
        EXPECT_EQ(log(), c.expected);
    }
}

TEST(WidgetEvents, NoEventSystemNoDispatch) {
    int clicks = 0;
    UiScene s([&](Node& canvas) { box(&canvas, "B", {}, {400, 200})->addComponent<ui::Button>()->onClick.add([&] { ++clicks; }); });
    s.events->setEnabled(false);
    EXPECT_FALSE(ui::hitTestForTap(kCentre).eventSystemActive);
    ui::tapAt(kCentre);
    s.frames(3);
    EXPECT_EQ(clicks, 0);
    s.events->setEnabled(true);
    ui::tapAt(kCentre);
    s.frames(3);
    EXPECT_EQ(clicks, 1);
}

// Destroy is immediate in effect: a node destroyed before dispatch in a frame (here in the
// platform poll) gets no pointer work in that frame, though its memory lives to the frame's end.
TEST(WidgetEvents, DestroyedNodeGetsNoPointerWorkThatFrame) {
    int clicks = 0;
    Ref<Node> b;
    UiScene s([&](Node& canvas) {
        b = box(&canvas, "B", {}, {400, 200});
        b->addComponent<ui::Button>()->onClick.add([&] { ++clicks; });
    });
    Input::injectPointerDown(kCentre);
    s.frames(1);
    Input::injectPointerUp(kCentre);
    s.runner.engine().post([&] { eng::destroy(b.get()); });
    s.frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui::hitTestForTap(kCentre).hit);
}

// Tap zones forward what they receive to a button elsewhere.
TEST(WidgetEvents, RelayForwardsToAnotherNode) {
    int clicks = 0;
    UiScene s([&](Node& canvas) {
        Node* button = box(&canvas, "Button", {0, 500}, {200, 100});
        button->addComponent<ui::Button>()->onClick.add([&] { ++clicks; });
        Node* zone = Node::createUI("Zone", &canvas);
        zone->setSizeDelta({600, 600});
        zone->addComponent<ui::HitArea>();
        Ref<Node> target = button;
        zone->addComponent<ui::EventRelay>()->on(ui::EventType::PointerClick).add([target](ui::PointerEventData& e) {
            ui::execute(target.get(), e, ui::EventType::PointerClick);
        });
    });
    ui::tapAt(kCentre);
    s.frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(WidgetControls, ToggleSliderAndScrollbar) {
    ui::Toggle* toggle = nullptr;
    ui::Image* check = nullptr;
    ui::Slider* slider = nullptr;
    Ref<Node> fill;
    ui::Scrollbar* bar = nullptr;
    Ref<Node> handle;
    UiScene s([&](Node& canvas) {
        Node* t = box(&canvas, "Toggle", {0, 500}, {200, 200});
        toggle = t->addComponent<ui::Toggle>();
        check = box(t, "Check", {}, {100, 100})->getComponent<ui::Image>();
        check->raycastTarget = false;
        toggle->setGraphic(check);
        Node* sl = box(&canvas, "Slider", {0, 0}, {1000, 40});
        Node* area = box(sl, "FillArea", {}, {1000, 40}, false);
        fill = box(area, "Fill", {}, {0, 0});
        slider = sl->addComponent<ui::Slider>();
        slider->setFillRect(fill.get());
        Node* sb = box(&canvas, "Bar", {0, -500}, {1000, 40});
        handle = box(sb, "Handle", {}, {0, 0});
        bar = sb->addComponent<ui::Scrollbar>();
        bar->setHandleRect(handle.get());
    });
    std::vector<bool> changes;
    toggle->onValueChanged.add([&](bool on) { changes.push_back(on); });
    EXPECT_EQ(check->tint().a, 0);
    ui::tapAt(kCentre + Vector2{0, 500});
    s.frames(12);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 1);
    EXPECT_EQ(check->color(), Color::white());
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(changes, std::vector<bool>{true});

    // The level-complete bar runs 0.095..1; values clamp, the fill follows the normalised value.
    std::vector<float> values;
    slider->onValueChanged.add([&](float v) { values.push_back(v); });
    slider->setMinValue(0.095f);
    slider->setValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    slider->setValue(0.5475f);
    EXPECT_NEAR(slider->normalizedValue(), 0.5f, 1e-6);
    EXPECT_NEAR(fill->anchorMax().x, 0.5f, 1e-6);
    slider->setWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(values.size(), 4u); // the new minimum clamped the value up, too
    slider->setWholeNumbers(false);
    // Pressing on the bar moves the value to the pointer.
    ui::tapAt(kCentre + Vector2{-250, 0});
    s.frames(3);
    EXPECT_NEAR(slider->normalizedValue(), 0.25f, 1e-5);

    bar->setSize(0.25f);
    bar->setValue(1);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 1);
    bar->setValue(-3);
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

} // namespace
