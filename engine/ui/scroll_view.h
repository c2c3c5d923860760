#pragma once
// A scroll view: drags move its content inside the viewport, with elastic, clamped or free
// bounds, inertia after release, and a normalised position per axis. Motion runs in late update.
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/ui/events.h"

namespace eng::ui {

class Scrollbar;

class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
    ENG_COMPONENT(ScrollView, "eng::ui::ScrollView")
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // UI units per second; written by drags and motion, free to read and write.
    Vector2 velocity;
    // Raised with the normalised position whenever the content or the bounds moved.
    Event<Vector2> onValueChanged;

    Node* content() const { return content_.get(); }
    void setContent(Node* n) { content_ = n; }
    // The visible area; the scroll view's own node when none is set.
    Node* viewport() const;
    void setViewport(Node* n) { viewport_ = n; }

    // Per axis, in view space: (view.min − content.min) ÷ (content.size − view.size) when the
    // content is larger; otherwise 1 when view.min > content.min, else 0. Setting moves the
    // content to match and leaves velocity as it is.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(v, 1); }
    void setNormalizedPosition(float value, int axis);

    // Optional bars: they show the position and size, and dragging them scrolls.
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;
    void setHorizontalScrollbar(Scrollbar* s);
    void setVerticalScrollbar(Scrollbar* s);

    bool dragging() const { return dragging_; }
    // Stops a glide at once.
    void stopMovement() { velocity = {}; }

    void onLateUpdate() override;
    void onDisable() override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    std::unique_ptr<Component> cloneComponent() const override;
    void remapRefs(const RefRemap& remap) override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    void updateBounds();
    Vector2 calculateOffset(Vector2 delta) const;
    void setContentPosition(Vector2 p);
    void updateScrollbars(Vector2 offset);
    std::optional<Vector2> pointerInView(const PointerEventData& e) const;

    Ref<Node> content_, viewport_;
    Ref<Scrollbar> hBar_, vBar_;
    Box view_, contentBox_, prevView_, prevContent_;
    Vector2 prevPosition_;
    bool havePrev_ = false;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_;
};

// Critically damped approach of current to target with the given smooth time (s); velocity is
// carried between calls. The result never overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace eng::ui
