/*
 * Derives a visual state from the interactable flag, the enclosing groups and two pointer flags,
 * and fades the target graphic's tint to match. Pointer handlers and setters change their input
 * and then call evaluate, which acts when the state differs, nothing has been applied yet or an
 * instant update is asked for. Button and Toggle add click behaviour on top, and Toggle also fades
 * a second graphic that shows its value.
 */
#include "engine/ui/selectable.h"

namespace eng::ui {

// ---------------- selectable ----------------

void Selectable::setTargetGraphic(Graphic* g) {
    target_ = g;
    // The new graphic has not received a tint yet, so the state must be applied even if it is
    // unchanged.
    applied_ = false;
    if (isActiveAndEnabled()) evaluate(true);
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (isActiveAndEnabled()) evaluate(false);
}

bool Selectable::isInteractable() const { return interactable_ && groupsInteractable(node()); }

// The order is the priority: disabled beats the pointer flags. Dragging off a held control gives
// Normal, and coming back gives Pressed again, because pointerDown_ survives the exit.
Selectable::State Selectable::computeState() const {
    if (!isInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::applyTint(State s, bool instant) {
    Graphic* g = target_.get();
    if (transition != Transition::ColorTint || !g) return;
    Color c = colors.normal;
    switch (s) {
    case State::Normal: c = colors.normal; break;
    case State::Highlighted: c = colors.highlighted; break;
    case State::Pressed: c = colors.pressed; break;
    case State::Disabled: c = colors.disabled; break;
    }
    g->crossFadeColor(c * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::evaluate(bool instant) {
    State s = computeState();
    // Late update calls this again and again; returning here keeps an unchanged state from
    // restarting the fade.
    if (applied_ && s == state_ && !instant) return;
    state_ = s;
    applied_ = true;
    applyTint(s, instant);
}

void Selectable::onEnable() {
    applied_ = false;
    evaluate(true);
}

void Selectable::onDisable() {
    // Pointer flags are dropped so that a control enabled again does not come back pressed or
    // highlighted. The white multiplier gives the graphic its own colour back at once.
    pointerDown_ = pointerInside_ = false;
    state_ = State::Normal;
    applied_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = target_.get()) g->crossFadeColor(Color::white(), 0, true, true);
}

void Selectable::onLateUpdate() { evaluate(false); }

void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = true;
    evaluate(false);
}

void Selectable::onPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = false;
    evaluate(false);
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    evaluate(false);
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    evaluate(false);
}

// Copies configuration but no pointer or applied state, so a copy works out its own tint when
// enabled.
void Selectable::copySettingsTo(Selectable& to) const {
    to.transition = transition;
    to.colors = colors;
    to.target_ = target_;
    to.interactable_ = interactable_;
}

// ---------------- button ----------------

void Button::onPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

std::unique_ptr<Component> Button::cloneComponent() const {
    auto b = std::make_unique<Button>();
    copySettingsTo(*b);
    return b;
}

// ---------------- toggle ----------------

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    // Setting the present value again raises no event. On a change the value is stored first, so
    // listeners already read the new one.
    if (isOn_ == on) return;
    isOn_ = on;
    showGraphic(false);
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic(true);
}

void Toggle::showGraphic(bool instant) {
    Graphic* g = graphic_.get();
    if (!g) return;
    // An inactive toggle, or one without a transition, switches its graphic at once instead of
    // fading.
    bool fade = !instant && transition != Transition::None && isActiveAndEnabled();
    g->crossFadeAlpha(isOn_ ? 1.f : 0.f, fade ? colors.fadeDuration : 0.f, true);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic(true);
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !isInteractable()) return;
    set(!isOn_, true);
}

std::unique_ptr<Component> Toggle::cloneComponent() const {
    auto t = std::make_unique<Toggle>();
    copySettingsTo(*t);
    // Written directly, so copying raises no event; onEnable later shows the value.
    t->isOn_ = isOn_;
    t->graphic_ = graphic_;
    return t;
}

} // namespace eng::ui
