/*
 * Declares two draggable controls that share the selectable base's tinting and interaction checks
 * but keep separate values. Each passes changes through a private set, whose notify flag separates
 * the plain setters from the WithoutNotify ones. Direction is reduced to an axis index and a
 * reversed flag, so the same arithmetic serves four layouts.
 */
#pragma once
// Slider and scrollbar: values shown by moving anchors of a fill or handle rect.
#include "engine/ui/selectable.h"

namespace eng::ui {

// Names the way the value grows: the first two run along x, the others along y.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A control for a value in a configurable range, following the pointer from the press onwards. The
// fill and handle are optional; with both set, the fill's parent is the area that pointer
// positions are measured in.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
    ENG_COMPONENT(Slider, "eng::ui::Slider")
public:
    // Raised after the value and anchors are updated. Changing the range or turning on whole
    // numbers can raise it too, when that alters the value.
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    // Clamped to [min, max] and rounded when wholeNumbers.
    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    // Takes 0..1, clamped, and maps it onto the range: 0.25 in 0..20 sets 5. With whole numbers
    // the result is then rounded.
    void setNormalizedValue(float n);

    // The fill's anchorMax on the slider axis follows the normalised value (anchorMin when
    // reversed); a handle sits at it.
    Node* fillRect() const { return fill_.get(); }
    void setFillRect(Node* n);
    Node* handleRect() const { return handle_.get(); }
    void setHandleRect(Node* n);

    void onEnable() override;
    void onPointerDown(PointerEventData& e) override;
    // Without the threshold even a small movement counts as a drag, so the handle follows at once.
    void onInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void onDrag(PointerEventData& e) override;
    std::unique_ptr<Component> cloneComponent() const override;
    void remapRefs(const RefRemap& remap) override {
        Selectable::remapRefs(remap);
        remap(fill_);
        remap(handle_);
    }

private:
    void set(float v, bool notify);
    void updateVisuals();
    void valueFromPointer(const PointerEventData& e);
    // 0 selects x and 1 selects y, as the axis helpers in the source expect.
    int axis() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1; }
    // True where the value grows towards lower coordinates, so positions are mirrored as 1 - n.
    bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

    // The minimum may exceed the maximum; the value is then limited to the same span and grows the
    // other way.
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<Node> fill_, handle_;
};

// A bar whose value is fixed to 0..1 and whose handle length shows a share of the whole. Unlike
// the slider it does not override the press, so the value changes by dragging or by a setter.
class Scrollbar : public Selectable, public InitializePotentialDragHandler, public BeginDragHandler, public DragHandler {
    ENG_COMPONENT(Scrollbar, "eng::ui::Scrollbar")
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // The handle's share of the bar, 0..1.
    float size() const { return size_; }
    // Clamped to 0..1. Resizing redraws the handle but keeps the value and raises no event.
    void setSize(float s);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);
    Node* handleRect() const { return handle_.get(); }
    void setHandleRect(Node* n);

    void onEnable() override;
    void onInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    std::unique_ptr<Component> cloneComponent() const override;
    void remapRefs(const RefRemap& remap) override {
        Selectable::remapRefs(remap);
        remap(handle_);
    }

private:
    // Clamps to 0..1 and does nothing if the result equals the present value.
    void set(float v, bool notify);
    void updateVisuals();
    int axis() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

    float value_ = 0, size_ = 0.2f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<Node> handle_;
    // Distance along the axis from the handle's centre to the grab point, set when a drag begins
    // and subtracted during it, so that the handle does not jump to centre itself on the pointer.
    float grabOffset_ = 0;
};

} // namespace eng::ui
