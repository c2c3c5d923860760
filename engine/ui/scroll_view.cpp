/*
 * Scrolls a content node by changing its anchored position, working with two boxes in the
 * viewport's own space: the view and the content. updateBounds measures both, and calculateOffset
 * tells how far a proposed move would leave the content out of place. Drag handlers position the
 * content from the point where the drag began; onLateUpdate then adds springing, inertia or
 * clamping and measures the drag speed. It ends by comparing with the last recorded state to
 * decide whether to refresh the bars and raise onValueChanged. The boxes are cached, so they must
 * be measured again after the content moves and before they are read.
 */
#include "engine/ui/scroll_view.h"

#include "engine/util/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"

namespace eng::ui {
namespace {
float& on(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float of(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overshoot d shows: it approaches the view size but never reaches it.
float rubberDelta(float overStretching, float viewSize) {
    // An empty view would divide by zero below.
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.f : 1.f;
    // An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43, with the sign of
    // the overshoot.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}
} // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps a zero or negative elasticity from being passed on as the smooth time.
    return eng::smoothDamp(current, target, velocity, std::max(0.0001f, smoothTime), deltaTime);
}

Node* ScrollView::viewport() const {
    Node* v = viewport_.get();
    return v ? v : nodePtr();
}

void ScrollView::updateBounds() {
    Node* view = viewport();
    Rect vr = view->rect();
    view_ = {vr.min(), vr.max()};
    Node* c = content_.get();
    if (!c) {
        contentBox_ = {};
        return;
    }
    // Content corners in view space.
    Vector3 corners[4];
    c->worldCorners(corners);
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The box starts inverted so that the first corner replaces both ends.
    Vector2 mx{-mn.x, -mn.y};
    for (auto& w : corners) {
        auto l = view->worldToLocal(w);
        if (!l) {
            // A corner that cannot be mapped into the view leaves an empty box rather than a
            // half-measured one.
            contentBox_ = {};
            return;
        }
        mn = {std::min(mn.x, l->x), std::min(mn.y, l->y)};
        mx = {std::max(mx.x, l->x), std::max(mx.y, l->y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot, so that it rests
    // where its pivot says instead of bouncing between the edges.
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = of(view_.size(), a) - of(size, a);
        if (excess > 0) {
            // With a view of 0..200, content of 0..100 and pivot 0, the excess is 100 and the
            // centre moves from 50 to 100. The box becomes 0..200, so the edge at the pivot stays
            // put and the padding goes to the other side.
            on(centre, a) -= excess * (of(pivot, a) - 0.5f);
            on(size, a) = of(view_.size(), a);
        }
    }
    contentBox_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that, added to a move by delta, brings the content back to cover the
// view; zero on an axis that is in bounds or switched off.
Vector2 ScrollView::calculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBox_.min + delta, mx = contentBox_.max + delta;
    if (horizontal) {
        // A negative minOffset is a gap at the low edge, a positive maxOffset one at the high
        // edge. View 0..200 with content 30..430 gives minOffset -30, which pulls the content back
        // by 30. Since updateBounds pads small content to the view size, both gaps do not occur
        // together.
        float minOffset = view_.min.x - mn.x, maxOffset = view_.max.x - mx.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view_.min.y - mn.y, maxOffset = view_.max.y - mx.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollView::setContentPosition(Vector2 p) {
    Node* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its present coordinate, so callers may pass a full position without
    // checking the flags.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->setAnchoredPosition(p);
        // Measuring again keeps contentBox_ in step for whatever reads it later in the same frame.
        updateBounds();
    }
}

Vector2 ScrollView::normalizedPosition() {
    updateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float cs = of(contentBox_.size(), a), vs = of(view_.size(), a);
        float cmin = of(contentBox_.min, a), vmin = of(view_.min, a);
        // Without hidden content the ratio would divide by about zero, so the result is one end or
        // the other. Otherwise view 0..200 and content -50..350 give 50 / 200 = 0.25.
        if (cs <= vs || std::fabs(cs - vs) < 1e-4f)
            on(out, a) = vmin > cmin ? 1.f : 0.f;
        else
            on(out, a) = (vmin - cmin) / (cs - vs);
    }
    return out;
}

void ScrollView::setNormalizedPosition(Vector2 v) {
    setNormalizedPosition(v.x, 0);
    setNormalizedPosition(v.y, 1);
}

// Writes the position directly instead of through setContentPosition, so the horizontal and
// vertical flags do not hold it back, and value is not clamped.
void ScrollView::setNormalizedPosition(float value, int axis) {
    Node* c = content_.get();
    if (!c) return;
    updateBounds();
    float hidden = of(contentBox_.size(), axis) - of(view_.size(), axis);
    // For view 0..200, content 400 long and value 0.25, hidden is 200 and the content's low edge
    // belongs at -50. The anchored position then shifts by the distance from the present edge to
    // that one.
    float wantedMin = of(view_.min, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    float target = of(p, axis) + wantedMin - of(contentBox_.min, axis);
    if (std::fabs(of(p, axis) - target) > 0.01f) {
        on(p, axis) = target;
        c->setAnchoredPosition(p);
        updateBounds();
    }
}

Scrollbar* ScrollView::horizontalScrollbar() const { return hBar_.get(); }
Scrollbar* ScrollView::verticalScrollbar() const { return vBar_.get(); }

// The bar scrolls the view through this listener, while updateScrollbars writes back with
// setValueWithoutNotify, so the two do not trigger each other in a loop.
void ScrollView::setHorizontalScrollbar(Scrollbar* s) {
    hBar_ = s;
    if (s) s->onValueChanged.add([self = Ref<ScrollView>(this)](float v) {
        if (ScrollView* sv = self.get(); sv && sv->hBar_.get()) sv->setNormalizedPosition(v, 0);
    }, Ref<ScrollView>(this));
}

void ScrollView::setVerticalScrollbar(Scrollbar* s) {
    vBar_ = s;
    if (s) s->onValueChanged.add([self = Ref<ScrollView>(this)](float v) {
        if (ScrollView* sv = self.get(); sv && sv->vBar_.get()) sv->setNormalizedPosition(v, 1);
    }, Ref<ScrollView>(this));
}

void ScrollView::updateScrollbars(Vector2 offset) {
    Vector2 np = normalizedPosition();
    Scrollbar* bars[2] = {hBar_.get(), vBar_.get()};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* b = bars[a];
        if (!b) continue;
        float cs = of(contentBox_.size(), a);
        // Overshoot shortens the handle: view 200, content 400 and an offset of 40 give 160 / 400
        // = 0.4 instead of 0.5. Empty content fills the bar.
        b->setSize(cs > 0 ? std::clamp((of(view_.size(), a) - std::fabs(of(offset, a))) / cs, 0.f, 1.f) : 1.f);
        b->setValueWithoutNotify(of(np, a));
    }
}

void ScrollView::onLateUpdate() {
    Node* c = content_.get();
    if (!c) return;
    updateBounds();
    float dt = Engine::get().unscaledDelta();
    Vector2 offset = calculateOffset({});
    // A frame of zero length skips motion, which also protects the division by dt below.
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
            Vector2 pos = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // Out of bounds, the spring takes over the axis from inertia. It starts with the
                // current velocity, so a fast release carries on outward before it returns.
                if (movementType == MovementType::Elastic && of(offset, a) != 0) {
                    float speed = of(velocity, a);
                    float cur = of(c->anchoredPosition(), a);
                    on(pos, a) = smoothDamp(cur, cur + of(offset, a), speed, elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    on(velocity, a) = speed;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second, whatever the
                    // frame rate: at 0.135 a speed of 100 falls to 13.5. Speeds below 1 are cut to
                    // zero so that the glide ends.
                    on(velocity, a) *= std::pow(decelerationRate, dt);
                    on(pos, a) += of(velocity, a) * dt;
                    if (std::fabs(of(velocity, a)) < 1) on(velocity, a) = 0;
                } else {
                    on(velocity, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // The correction is worked out for the proposed position before it is applied, so
                // a clamped view does not show the content out of bounds.
                Vector2 o = calculateOffset(pos - c->anchoredPosition());
                pos += o;
            }
            setContentPosition(pos);
        }
        if (dragging_ && inertia) {
            // prevPosition_ still holds the position recorded by the last late update, so this is
            // the drag speed over one frame. A frame of 0.02 s blends it in at 20%, which smooths
            // jitter in the speed kept for release.
            Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
            velocity = Vector2::lerp(velocity, measured, std::min(1.f, dt * 10));
        }
    }
    // The first pass after enabling sets the bars and records the state without raising the event.
    // The state is stored after the listeners run, so a move made by a listener is not reported
    // again in the next frame.
    if (!havePrev_ || !(view_ == prevView_) || !(contentBox_ == prevContent_) || c->anchoredPosition() != prevPosition_) {
        updateScrollbars(offset);
        if (havePrev_) onValueChanged.invoke(normalizedPosition());
        prevView_ = view_;
        prevContent_ = contentBox_;
        prevPosition_ = c->anchoredPosition();
        havePrev_ = true;
    }
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity = {};
    // Forgetting the recorded state makes the next enable start over silently.
    havePrev_ = false;
}

std::optional<Vector2> ScrollView::pointerInView(const PointerEventData& e) const {
    Node* view = viewport();
    return screenToLocalInRect(*view, e.position, e.pressCamera ? e.pressCamera : cameraFor(*view));
}

// Stops a glide on the press itself, without waiting for a drag to begin.
void ScrollView::onInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    velocity = {};
}

void ScrollView::onBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !content_.get()) return;
    auto local = pointerInView(e);
    // If the pointer cannot be mapped, dragging_ stays false and onDrag ignores the gesture.
    if (!local) return;
    updateBounds();
    pointerStart_ = *local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollView::onDrag(PointerEventData& e) {
    Node* c = content_.get();
    if (!dragging_ || e.button != 0 || !isActiveAndEnabled() || !c) return;
    auto local = pointerInView(e);
    if (!local) return;
    updateBounds();
    // Working from the stored start rather than adding up steps keeps the content under the
    // pointer without drift.
    Vector2 pos = contentStart_ + (*local - pointerStart_);
    // Keep inside the bounds, then let an elastic view show the overshoot damped.
    Vector2 offset = calculateOffset(pos - c->anchoredPosition());
    // The offset points back towards the view, so adding it puts the content at the edge. With an
    // offset of -100 in a view of 200, subtracting the damped -43 then leaves the content 43 past
    // that edge.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (of(offset, a) != 0) on(pos, a) -= rubberDelta(of(offset, a), of(view_.size(), a));
    }
    setContentPosition(pos);
}

void ScrollView::onEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // Velocity is left alone, so the next late update glides or springs on from the drag speed.
    dragging_ = false;
}

std::unique_ptr<Component> ScrollView::cloneComponent() const {
    auto s = std::make_unique<ScrollView>();
    s->horizontal = horizontal;
    s->vertical = vertical;
    s->movementType = movementType;
    s->elasticity = elasticity;
    s->inertia = inertia;
    s->decelerationRate = decelerationRate;
    s->content_ = content_;
    s->viewport_ = viewport_;
    return s;
}

void ScrollView::remapRefs(const RefRemap& remap) {
    remap(content_);
    remap(viewport_);
    remap(hBar_);
    remap(vBar_);
}

} // namespace eng::ui
