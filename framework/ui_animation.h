#pragma once
// One tween component for user-interface elements: it moves one property of its scene object from
// a start value to an end value over a duration, advancing itself in the update phase. Several may
// sit on one object; the static factories reuse the object's first live tween of the wanted
// property instead of stacking new components, and every factory-made tween removes itself when
// a non-looping run ends.
//
//   auto* a = UIAnimation::Alpha(panel, 0, 1, 0.3f);
//   a->style = UIAnimation::Style::EaseOut;
//   a->startOnFirstFrame = true;
//   a->Play();
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/util/math.h"

class UIAnimation : public eng::Component {
    ENG_COMPONENT(UIAnimation, "UIAnimation")
public:
    enum class Type { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };
    enum class LoopType { None, Repeat, Reverse };
    enum class Style { Linear, EaseIn, EaseOut, Custom };

    static const char* TypeName(Type type);

    // Configuration (scene data or set by the caller before Play).
    std::optional<std::string> id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;
    float startDelay = 0;
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    // The timing curve of the Custom style, evaluated over [0, 1]. A Custom tween without one
    // (or with an empty one) runs linear, with one warning.
    std::optional<eng::Curve> animationCurve;
    float fromValue = 0;
    float toValue = 0;
    eng::Color fromColor = eng::Color::white();
    eng::Color toColor = eng::Color::white();

    // Run state.
    bool isPlaying = false;
    float elapsedTime = 0;
    bool destroyOnFinish = false;
    bool isDestroyed = false;
    eng::Ref<eng::Node> rectT;
    eng::Ref<eng::ui::Graphic> graphic;
    eng::Ref<eng::ui::CanvasGroup> canvasGroup;
    bool canvasGroupAdded = false;

    // Raised with the animated scene object when a non-looping run ends.
    eng::Event<eng::Node*> OnAnimationFinished;

    bool IsPlaying() const { return isPlaying; }

    void Play();
    // Halts where it is: no event, no removal; a pending delayed start still goes ahead.
    void Stop();
    // Removes the component (and an opacity group it added). No event.
    void DestroyAnimation();
    void UpdateAnimation(float time);

    void Init();
    bool Check();
    void SetFromValue();
    float GetLerpT(float time);
    float GetValue(float t) const;
    eng::Color GetColorValue(float t) const;
    void SetValue(float val);
    void PlayAnimation();
    eng::Routine PlayAnimationAfterDelay(float delay);

    void onStart() override;
    void onUpdate() override;

    // Operations over all tweens of one scene object, in component order.
    static void PlayAllById(eng::Node* gameObject, const std::string& animationId);
    static void StopAllById(eng::Node* gameObject, const std::string& animationId);
    // A component whose removal was requested still counts here.
    static UIAnimation* GetAnimation(eng::Node* gameObject, Type animType);
    static std::vector<UIAnimation*> GetAnimationsById(eng::Node* gameObject, const std::string& id);
    static void DestroyAllAnimations(eng::Node* gameObject);

    // Factories: none of them plays the tween.
    static UIAnimation* GetUIAnimation(eng::Node* gameObject, Type type);
    static UIAnimation* CreateUIAnimation(eng::Node* gameObject, Type type, float duration, bool useCurrentFrom);
    static UIAnimation* CreateAnimation(Type type, eng::Node* gameObject, bool useCurrentFrom, float from, float to,
                                        float duration);
    static UIAnimation* CreateColorAnimation(eng::Node* gameObject, bool useCurrentFrom, eng::Color from,
                                             eng::Color to, float duration);

    // "to" forms start from the property's value when played; "from, to" forms from `from`.
    static UIAnimation* PositionX(eng::Node* rectT, float to, float duration);
    static UIAnimation* PositionX(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* PositionY(eng::Node* rectT, float to, float duration);
    static UIAnimation* PositionY(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* ScaleX(eng::Node* rectT, float to, float duration);
    static UIAnimation* ScaleX(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* ScaleY(eng::Node* rectT, float to, float duration);
    static UIAnimation* ScaleY(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* RotationZ(eng::Node* rectT, float to, float duration);
    static UIAnimation* RotationZ(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* Width(eng::Node* rectT, float to, float duration);
    static UIAnimation* Width(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* Height(eng::Node* rectT, float to, float duration);
    static UIAnimation* Height(eng::Node* rectT, float from, float to, float duration);
    static UIAnimation* Alpha(eng::Node* gameObject, float to, float duration);
    static UIAnimation* Alpha(eng::Node* gameObject, float from, float to, float duration);
    static UIAnimation* Color(eng::ui::Graphic* graphic, eng::Color to, float duration);
    static UIAnimation* Color(eng::ui::Graphic* graphic, eng::Color from, eng::Color to, float duration);

private:
    static UIAnimation* typedTo(Type type, eng::Node* target, float to, float duration);
    static UIAnimation* typedFromTo(Type type, eng::Node* target, float from, float to, float duration);
    bool warnedNoCurve_ = false;
};
