/*
 * Turns pointer positions into values and values into anchors for a slider and a scrollbar. A
 * pointer is mapped into the parent rect of the moving node, scaled to 0..1 along the control's
 * axis and flipped for reversed directions. The result goes through set, which limits it, stops if
 * nothing changed, updates the anchors and then notifies if asked. Changes of range, direction,
 * size or rect update the anchors themselves, since they can move the visuals while the value
 * stays the same.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace eng::ui {
namespace {
float& on(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float of(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The pointer in the rect's own space, for either kind of canvas.
std::optional<Vector2> localPointer(const Node& rect, const PointerEventData& e) {
    // The camera of the press is preferred, with the canvas's own camera as the fallback.
    return screenToLocalInRect(rect, e.position, e.pressCamera ? e.pressCamera : cameraFor(rect));
}
} // namespace

// ---------------- slider ----------------

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    updateVisuals();
}
void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    // Needed even after set, which returns early when the value still fits: value 5 in 0..10 stays
    // 5 when the maximum becomes 20, but its normalised position drops from 0.5 to 0.25.
    updateVisuals();
}
void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
    updateVisuals();
}
void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    // The minimum may be greater than the maximum, and std::clamp needs ordered bounds.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    // A listener that writes the same value back ends here, so it does not loop.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range running from 10 down to 0 works: value 2.5
    // gives -7.5 / -10 = 0.75.
    if (min_ == max_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::setFillRect(Node* n) {
    fill_ = n;
    updateVisuals();
}
void Slider::setHandleRect(Node* n) {
    handle_ = n;
    updateVisuals();
}

// At 0.3 the fill spans anchors 0..0.3, or 0.7..1 when reversed. The handle gets both anchors at
// 0.3, or 0.7 reversed, and spans the parent on the other axis.
void Slider::updateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (Node* f = fill_.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        if (reversed())
            on(mn, a) = 1 - n;
        else
            on(mx, a) = n;
        f->setAnchors(mn, mx);
    }
    if (Node* h = handle_.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        on(mn, a) = on(mx, a) = reversed() ? 1 - n : n;
        h->setAnchors(mn, mx);
    }
}

void Slider::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

// Moves the value to the pointer. Without a moving rect, a UI parent, a mappable point or any
// length, the value stays as it was.
void Slider::valueFromPointer(const PointerEventData& e) {
    // The area the fill (or handle) moves in is its parent.
    Node* moving = fill_.get() ? fill_.get() : handle_.get();
    Node* area = moving ? moving->parent() : nullptr;
    if (!area || !area->isUIRect()) return;
    auto local = localPointer(*area, e);
    if (!local) return;
    Rect r = area->rect();
    float len = of(r.size(), axis());
    if (len <= 0) return;
    // In an area starting at -100 and 200 long, a pointer at 50 gives 0.75, or 0.25 when reversed.
    // Positions beyond the ends stop at 0 or 1.
    float t = std::clamp((of(*local, axis()) - of(r.min(), axis())) / len, 0.f, 1.f);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
    // The base goes first so that the pressed tint applies; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::onPointerDown(e);
    if (e.button == 0 && isInteractable()) valueFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
    if (e.button == 0 && isActiveAndEnabled() && isInteractable()) valueFromPointer(e);
}

// Fields are written directly, so copying raises no event, and listeners are not copied.
std::unique_ptr<Component> Slider::cloneComponent() const {
    auto s = std::make_unique<Slider>();
    copySettingsTo(*s);
    s->min_ = min_;
    s->max_ = max_;
    s->value_ = value_;
    s->whole_ = whole_;
    s->direction_ = direction_;
    s->fill_ = fill_;
    s->handle_ = handle_;
    return s;
}

// ---------------- scrollbar ----------------

void Scrollbar::set(float v, bool notify) {
    v = std::clamp(v, 0.f, 1.f);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.f, 1.f);
    updateVisuals();
}

void Scrollbar::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

void Scrollbar::setHandleRect(Node* n) {
    handle_ = n;
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    Node* h = handle_.get();
    if (!h) return;
    int a = axis();
    // The value covers just the part the handle leaves free. Value 0.25 with size 0.2 gives travel
    // 0.2 and anchors 0.2..0.4, or 0.6..0.8 when reversed, so the handle stays inside the bar at
    // both ends.
    float travel = value_ * (1 - size_);
    Vector2 mn{0, 0}, mx{1, 1};
    if (reversed()) {
        on(mn, a) = 1 - travel - size_;
        on(mx, a) = 1 - travel;
    } else {
        on(mn, a) = travel;
        on(mx, a) = travel + size_;
    }
    h->setAnchors(mn, mx);
}

void Scrollbar::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

void Scrollbar::onBeginDrag(PointerEventData& e) {
    // Reset first, so a grab that cannot be measured acts as if the handle were held at its
    // centre.
    grabOffset_ = 0;
    Node* h = handle_.get();
    if (!h || !h->parent() || e.button != 0) return;
    // Grabbing the handle off-centre keeps that offset while dragging.
    if (auto local = localPointer(*h, e)) grabOffset_ = of(*local, axis()) - of(h->rect().center(), axis());
}

void Scrollbar::onDrag(PointerEventData& e) {
    Node* h = handle_.get();
    if (!h || e.button != 0 || !isActiveAndEnabled() || !isInteractable()) return;
    Node* area = h->parent();
    if (!area || !area->isUIRect()) return;
    auto local = localPointer(*area, e);
    if (!local) return;
    Rect r = area->rect();
    float len = of(r.size(), axis());
    float handleLen = len * size_;
    float travel = len - handleLen;
    // A handle as long as the bar has nowhere to go; leaving the value alone also avoids dividing
    // by zero.
    if (travel <= 0) return;
    float centre = of(*local, axis()) - grabOffset_;
    // For an area from 0 to 200 and size 0.2, the handle is 40 long and travels 160. A centre at
    // 100 gives (100 - 20) / 160 = 0.5.
    float t = std::clamp((centre - of(r.min(), axis()) - handleLen / 2) / travel, 0.f, 1.f);
    setValue(reversed() ? 1 - t : t);
}

std::unique_ptr<Component> Scrollbar::cloneComponent() const {
    auto s = std::make_unique<Scrollbar>();
    copySettingsTo(*s);
    s->value_ = value_;
    s->size_ = size_;
    s->direction_ = direction_;
    s->handle_ = handle_;
    return s;
}

} // namespace eng::ui
