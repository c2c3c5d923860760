/*
 * Animates one property of a node over time. Play finds what the property needs, refuses if it is
 * missing, optionally reads the starting value from the node, and starts the clock at once or
 * after a delay. While playing, each update turns the elapsed time into eased progress, then into
 * a value that is written to the node; at the end the tween finishes, repeats or runs backwards.
 * The factories find or add a tween and configure it, but do not call Play.
 */
#include "framework/ui_animation.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/wordgame_utils.h"

namespace {

// These types need the node to be a UI rectangle; scale and rotation have no such condition.
bool isRectType(UIAnimation::Type t) {
    using T = UIAnimation::Type;
    return t == T::PositionX || t == T::PositionY || t == T::Width || t == T::Height;
}

} // namespace

const char* UIAnimation::TypeName(Type type) {
    switch (type) {
    case Type::PositionX: return "PositionX";
    case Type::PositionY: return "PositionY";
    case Type::ScaleX: return "ScaleX";
    case Type::ScaleY: return "ScaleY";
    case Type::RotationZ: return "RotationZ";
    case Type::Width: return "Width";
    case Type::Height: return "Height";
    case Type::Color: return "Color";
    case Type::Alpha: return "Alpha";
    }
    return "Unknown";
}

// ---- one tween ----

void UIAnimation::onStart() {
    if (playOnStart) Play();
}

void UIAnimation::onUpdate() {
    if (!isPlaying) return;
    elapsedTime += eng::Time::delta();
    // Written before the end is tested, so the last update still sets the final value: with a
    // duration of 0.3, an elapsed time of 0.31 is capped to full progress.
    UpdateAnimation(elapsedTime);
    if (elapsedTime < duration) return;

    // Time beyond the end of the run is dropped: a loop starts its next run from zero.
    isPlaying = false;
    // The playing flag is already cleared here, so a Play called from a branch or a listener can
    // set it again without being undone.
    switch (loopType) {
    case LoopType::None:
        // Marked for removal before the listeners run, so one that creates a tween of the same
        // type on this node gets a fresh one instead of this.
        if (destroyOnFinish) DestroyAnimation();
        OnAnimationFinished.invoke(nodePtr());
        break;
    case LoopType::Repeat:
        // Goes through the whole of Play, so a start delay is waited for again before each run.
        Play();
        break;
    case LoopType::Reverse:
        // The starting value must not be read from the node again, since the swap already supplies
        // it: 0 to 10 is followed by 10 to 0, then 0 to 10.
        useCurrentFrom = false;
        WordGame::Utilities::SwapValue(fromValue, toValue);
        WordGame::Utilities::SwapValue(fromColor, toColor);
        Play();
        break;
    }
}

// The order matters: Init finds the target, Check confirms it, and only then can the current value
// be read from it. The start value has to be known before the first frame is written.
void UIAnimation::Play() {
    Init();
    if (!Check()) return;
    if (useCurrentFrom) SetFromValue();
    if (style == Style::Custom && (!animationCurve || animationCurve->empty()) && !warnedNoCurve_) {
        // Loops call Play for every run, so the flag keeps this to one warning per component.
        warnedNoCurve_ = true;
        eng::log::warning(eng::fmt("[UIAnimation] {0} animation on {1} has the Custom style but no curve; it runs linear",
                                   TypeName(type), node().name()));
    }
    // Shows the start value at once, so the element does not keep its old look during a delay.
    // With a duration of 0 progress is already complete, and this writes the end value.
    if (startOnFirstFrame) UpdateAnimation(0);
    if (startDelay > 0)
        startRoutine(PlayAnimationAfterDelay(startDelay));
    else
        PlayAnimation();
}

// Leaves the property at the value it has reached; a later Play counts from zero again.
void UIAnimation::Stop() { isPlaying = false; }

// Removes an opacity group only if this tween added it, so one that belongs to the element stays.
// Clearing the flag keeps a second call from destroying the group twice.
void UIAnimation::DestroyAnimation() {
    isDestroyed = true;
    eng::destroy(this);
    if (canvasGroupAdded) {
        if (auto* g = canvasGroup.get()) eng::destroy(g);
        canvasGroupAdded = false;
    }
}

// For a colour the number passed along is the progress itself, and the blending happens in
// SetValue.
void UIAnimation::UpdateAnimation(float time) { SetValue(GetValue(GetLerpT(time))); }

// Runs on each Play, so a graphic or rectangle is looked up afresh, while an opacity group that is
// still live is kept.
void UIAnimation::Init() {
    eng::Node& n = node();
    if (isRectType(type)) {
        rectT = n.isUIRect() ? &n : nullptr;
    } else if (type == Type::Color) {
        graphic = n.getComponent<eng::ui::Graphic>();
    } else if (type == Type::Alpha) {
        if (canvasGroup.live()) return; // ours from an earlier run, or the one found then
        // A group whose removal is pending (left by an earlier tween) is about to vanish.
        eng::ui::CanvasGroup* found = nullptr;
        // If one fade ends and another starts before the old group is gone, taking that group
        // would leave the new fade without a target.
        for (auto* g : n.getComponents<eng::ui::CanvasGroup>())
            if (!g->isDestroyRequested()) {
                found = g;
                break;
            }
        canvasGroupAdded = false;
        if (!found) {
            found = n.addComponent<eng::ui::CanvasGroup>();
            // The element must not swallow taps while it fades.
            found->blocksRaycasts = false;
            // Remembered so that DestroyAnimation knows the group is this tween's to remove.
            canvasGroupAdded = true;
        }
        canvasGroup = found;
    }
}

// Scale and rotation types always pass, as they work on the node directly. For the others the
// reference found by Init must still be live.
bool UIAnimation::Check() {
    const char* missing = nullptr;
    if (isRectType(type) && !rectT.live())
        missing = "element rectangle";
    else if (type == Type::Color && !graphic.live())
        missing = "graphic";
    else if (type == Type::Alpha && !canvasGroup.live())
        missing = "opacity group";
    if (!missing) return true;
    eng::log::error(eng::fmt("[UIAnimation] Cannot play {0} animation on {1} because it has no {2}", TypeName(type),
                             node().name(), missing));
    return false;
}

// Relies on Init for the graphic and the opacity group. It overwrites any start value set earlier,
// and fills either the number or the colour, depending on the type.
void UIAnimation::SetFromValue() {
    eng::Node& n = node();
    switch (type) {
    case Type::PositionX: fromValue = n.anchoredPosition().x; break;
    case Type::PositionY: fromValue = n.anchoredPosition().y; break;
    case Type::ScaleX: fromValue = n.localScale().x; break;
    case Type::ScaleY: fromValue = n.localScale().y; break;
    case Type::RotationZ: fromValue = n.localEulerAngles().z; break;
    case Type::Width: fromValue = n.sizeDelta().x; break;
    case Type::Height: fromValue = n.sizeDelta().y; break;
    case Type::Color:
        if (auto* g = graphic.get()) fromColor = g->color();
        break;
    case Type::Alpha:
        if (auto* g = canvasGroup.get()) fromValue = g->alpha;
        break;
    }
}

// A duration of 0 counts as complete, which avoids dividing by zero. For a duration of 0.4, a time
// of 0.1 gives p = 0.25; the cubic ease-in turns that into about 0.016 and the ease-out into about
// 0.58.
float UIAnimation::GetLerpT(float time) {
    const float p = duration == 0 ? 1.0f : std::min(time, duration) / duration;
    switch (style) {
    case Style::Linear: return p;
    case Style::EaseIn: return eng::ease(eng::Ease::InCubic, p);
    case Style::EaseOut: return eng::ease(eng::Ease::OutCubic, p);
    case Style::Custom:
        if (animationCurve && !animationCurve->empty()) return animationCurve->evaluate(p);
        return p;
    }
    return p;
}

float UIAnimation::GetValue(float t) const {
    // Unclamped, so a custom curve may overshoot; a colour is blended in SetValue with t clamped.
    if (type == Type::Color) return t;
    // From 100 to 200, a curve value of 1.1 gives 210.
    return fromValue + (toValue - fromValue) * t;
}

eng::Color UIAnimation::GetColorValue(float t) const { return eng::Color::lerp(fromColor, toColor, t); }

// Each vector is read, changed in one component and written back, so tweens for X and Y, or width
// and height, can run on the same node without undoing each other.
void UIAnimation::SetValue(float val) {
    eng::Node& n = node();
    switch (type) {
    case Type::PositionX: {
        auto p = n.anchoredPosition();
        p.x = val;
        n.setAnchoredPosition(p);
        break;
    }
    case Type::PositionY: {
        auto p = n.anchoredPosition();
        p.y = val;
        n.setAnchoredPosition(p);
        break;
    }
    case Type::ScaleX: {
        auto s = n.localScale();
        s.x = val;
        n.setLocalScale(s);
        break;
    }
    case Type::ScaleY: {
        auto s = n.localScale();
        s.y = val;
        n.setLocalScale(s);
        break;
    }
    case Type::RotationZ: {
        auto e = n.localEulerAngles();
        e.z = val;
        n.setLocalEulerAngles(e);
        break;
    }
    case Type::Width: {
        auto s = n.sizeDelta();
        s.x = val;
        n.setSizeDelta(s);
        break;
    }
    case Type::Height: {
        auto s = n.sizeDelta();
        s.y = val;
        n.setSizeDelta(s);
        break;
    }
    case Type::Color:
        // For this type val is the progress from 0 to 1, not a channel value.
        if (auto* g = graphic.get()) g->setColor(GetColorValue(val));
        break;
    case Type::Alpha:
        if (auto* g = canvasGroup.get()) g->alpha = val;
        break;
    }
}

// Resetting the clock here means a delay does not count towards the duration.
void UIAnimation::PlayAnimation() {
    isPlaying = true;
    elapsedTime = 0;
}

eng::Routine UIAnimation::PlayAnimationAfterDelay(float delay) {
    co_await eng::wait(double(delay));
    PlayAnimation();
}

// ---- operations over an object's tweens ----

void UIAnimation::PlayAllById(eng::Node* gameObject, const std::string& animationId) {
    // A null object is quietly ignored here and in the other operations of this group.
    if (!gameObject) return;
    for (auto* a : gameObject->getComponents<UIAnimation>())
        if (a->id == animationId) a->Play();
}

// Values stay where they are, and no finish event is raised.
void UIAnimation::StopAllById(eng::Node* gameObject, const std::string& animationId) {
    if (!gameObject) return;
    for (auto* a : gameObject->getComponents<UIAnimation>())
        if (a->id == animationId) a->isPlaying = false;
}

// If several tweens have this type, the first one found is returned; null means there is none.
UIAnimation* UIAnimation::GetAnimation(eng::Node* gameObject, Type animType) {
    if (!gameObject) return nullptr;
    for (auto* a : gameObject->getComponents<UIAnimation>())
        if (a->type == animType) return a;
    return nullptr;
}

// An id may be shared, so the result can hold several tweens, or none.
std::vector<UIAnimation*> UIAnimation::GetAnimationsById(eng::Node* gameObject, const std::string& id) {
    std::vector<UIAnimation*> out;
    if (!gameObject) return out;
    for (auto* a : gameObject->getComponents<UIAnimation>())
        if (a->id == id) out.push_back(a);
    return out;
}

void UIAnimation::DestroyAllAnimations(eng::Node* gameObject) {
    if (!gameObject) return;
    for (auto* a : gameObject->getComponents<UIAnimation>()) a->DestroyAnimation();
}

// ---- factories ----

UIAnimation* UIAnimation::GetUIAnimation(eng::Node* gameObject, Type type) {
    if (!gameObject) {
        eng::log::error(std::string("[UIAnimation] Cannot create a ") + TypeName(type) + " animation without an object");
        return nullptr;
    }
    // Reusing a live tween of the same type keeps two of them from writing the same property.
    // Those on their way out are passed over, because settings made on them would vanish with
    // them.
    for (auto* a : gameObject->getComponents<UIAnimation>())
        if (!a->isDestroyed && !a->isDestroyRequested() && a->type == type) return a;
    auto* a = gameObject->addComponent<UIAnimation>();
    a->type = type;
    return a;
}

// Only these settings are replaced. A reused tween keeps its style, loop type, delay and listeners
// from before. The tween removes itself once it finishes without looping.
UIAnimation* UIAnimation::CreateUIAnimation(eng::Node* gameObject, Type type, float duration, bool useCurrentFrom) {
    UIAnimation* a = GetUIAnimation(gameObject, type);
    if (!a) return nullptr;
    a->duration = duration;
    a->useCurrentFrom = useCurrentFrom;
    a->destroyOnFinish = true;
    return a;
}

// The from argument is ignored when the current value is to be used, since Play reads it from the
// node at that moment.
UIAnimation* UIAnimation::CreateAnimation(Type type, eng::Node* gameObject, bool useCurrentFrom, float from, float to,
                                          float duration) {
    UIAnimation* a = CreateUIAnimation(gameObject, type, duration, useCurrentFrom);
    if (!a) return nullptr;
    if (!useCurrentFrom) a->fromValue = from;
    a->toValue = to;
    return a;
}

// The same rule with the colour pair, as the numeric from and to values play no part in a colour
// blend.
UIAnimation* UIAnimation::CreateColorAnimation(eng::Node* gameObject, bool useCurrentFrom, eng::Color from,
                                               eng::Color to, float duration) {
    UIAnimation* a = CreateUIAnimation(gameObject, Type::Color, duration, useCurrentFrom);
    if (!a) return nullptr;
    if (!useCurrentFrom) a->fromColor = from;
    a->toColor = to;
    return a;
}

UIAnimation* UIAnimation::typedTo(Type type, eng::Node* target, float to, float duration) {
    // The 0 is not stored, because the start is taken from the node.
    return CreateAnimation(type, target, true, 0, to, duration);
}

UIAnimation* UIAnimation::typedFromTo(Type type, eng::Node* target, float from, float to, float duration) {
    return CreateAnimation(type, target, false, from, to, duration);
}

// Each property comes in two forms: the shorter starts from whatever the node has when Play runs,
// the longer from a given value.
UIAnimation* UIAnimation::PositionX(eng::Node* r, float to, float d) { return typedTo(Type::PositionX, r, to, d); }
UIAnimation* UIAnimation::PositionX(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::PositionX, r, f, to, d); }
UIAnimation* UIAnimation::PositionY(eng::Node* r, float to, float d) { return typedTo(Type::PositionY, r, to, d); }
UIAnimation* UIAnimation::PositionY(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::PositionY, r, f, to, d); }
UIAnimation* UIAnimation::ScaleX(eng::Node* r, float to, float d) { return typedTo(Type::ScaleX, r, to, d); }
UIAnimation* UIAnimation::ScaleX(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::ScaleX, r, f, to, d); }
UIAnimation* UIAnimation::ScaleY(eng::Node* r, float to, float d) { return typedTo(Type::ScaleY, r, to, d); }
UIAnimation* UIAnimation::ScaleY(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::ScaleY, r, f, to, d); }
UIAnimation* UIAnimation::RotationZ(eng::Node* r, float to, float d) { return typedTo(Type::RotationZ, r, to, d); }
UIAnimation* UIAnimation::RotationZ(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::RotationZ, r, f, to, d); }
UIAnimation* UIAnimation::Width(eng::Node* r, float to, float d) { return typedTo(Type::Width, r, to, d); }
UIAnimation* UIAnimation::Width(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::Width, r, f, to, d); }
UIAnimation* UIAnimation::Height(eng::Node* r, float to, float d) { return typedTo(Type::Height, r, to, d); }
UIAnimation* UIAnimation::Height(eng::Node* r, float f, float to, float d) { return typedFromTo(Type::Height, r, f, to, d); }
UIAnimation* UIAnimation::Alpha(eng::Node* g, float to, float d) { return typedTo(Type::Alpha, g, to, d); }
UIAnimation* UIAnimation::Alpha(eng::Node* g, float f, float to, float d) { return typedFromTo(Type::Alpha, g, f, to, d); }

// The graphic only leads to its node; Init looks up the node's graphic again on Play. A null
// graphic ends in a logged error and a null result, so callers should check before chaining
// settings.
UIAnimation* UIAnimation::Color(eng::ui::Graphic* graphic, eng::Color to, float duration) {
    return CreateColorAnimation(graphic ? graphic->nodePtr() : nullptr, true, eng::Color::white(), to, duration);
}

// Starts from the given colour, whatever the graphic shows at that time.
UIAnimation* UIAnimation::Color(eng::ui::Graphic* graphic, eng::Color from, eng::Color to, float duration) {
    return CreateColorAnimation(graphic ? graphic->nodePtr() : nullptr, false, from, to, duration);
}
