#pragma once
// Controls: the selectable base (interactable flag, colour-tint transition), button and toggle.
// Tints go through the target graphic's multiplier (Graphic::crossFadeColor); its colour is
// never written, since game code compares colours exactly.
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted = Color::white();
    Color pressed{0.784f, 0.784f, 0.784f, 1};
    Color disabled{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
    ENG_COMPONENT(Selectable, "eng::ui::Selectable")
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The flag and every enclosing opacity group allow interaction.
    bool isInteractable() const;
    State currentState() const { return state_; }

    void onEnable() override;
    void onDisable() override;
    // Follows changes of enclosing groups, which do not notify their controls.
    void onLateUpdate() override;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

    void remapRefs(const RefRemap& remap) override { remap(target_); }

protected:
    void copySettingsTo(Selectable& to) const;
    void evaluate(bool instant);

private:
    State computeState() const;
    void applyTint(State s, bool instant);

    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pointerDown_ = false, pointerInside_ = false;
    State state_ = State::Normal;
    bool applied_ = false;
};

class Button : public Selectable, public PointerClickHandler {
    ENG_COMPONENT(Button, "eng::ui::Button")
public:
    // Listeners run on a click when the button is interactable and no enclosing group forbids
    // it; onClick.invoke() calls them directly whatever the flags.
    Event<> onClick;

    void onPointerClick(PointerEventData& e) override;
    std::unique_ptr<Component> cloneComponent() const override;
};

class Toggle : public Selectable, public PointerClickHandler {
    ENG_COMPONENT(Toggle, "eng::ui::Toggle")
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // Shown (multiplier alpha 1) when on, hidden (0) when off; its colour stays as it is.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void onEnable() override;
    void onPointerClick(PointerEventData& e) override;
    std::unique_ptr<Component> cloneComponent() const override;
    void remapRefs(const RefRemap& remap) override {
        Selectable::remapRefs(remap);
        remap(graphic_);
    }

private:
    void set(bool on, bool notify);
    void showGraphic(bool instant);
    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

} // namespace eng::ui
