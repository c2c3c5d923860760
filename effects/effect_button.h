#pragma once
// Effect_Button gives sprite objects with a 2D collider a press effect: while the primary
// pointer is held on one it is drawn more transparent, and a click plays when sounds are on.
//
// Each frame (update phase), in this order:
//   press   - when the pointer went down this frame: its position at depth 10 is turned into a
//             world point by the main camera and the 2D physics is asked what lies there (the
//             topmost collider, in render order); the answer is kept as `hitMouseClic`. If that
//             collider's object has a SpriteRenderer, the renderer's opacity is divided by 1.5
//             (colour unchanged) and the renderer is remembered by a weak handle; then, when the
//             preference "sounds" is 1, `buttonClic` of the Sounds on `cameraAudio` is played
//             once through the AudioSource of `cameraAudio`;
//   release - when the pointer went up this frame and the last press darkened a renderer that
//             still exists, its opacity is multiplied by 1.5 and it is forgotten. So the object
//             pressed is restored, wherever the pointer is released; were a press and a
//             release to come in one frame, they would darken and restore in that order.
// Rules:
//   - one per scene: each would darken by 1.5 again and click again, so the first one enabled
//     acts and any other logs one warning when it would act, and does nothing while the first
//     lives;
//   - no main camera, or sounds on with no clip or no audio source on `cameraAudio`: one
//     warning per component, and that part of the effect is skipped.
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/util/math.h"

class Effect_Button : public eng::Component {
    ENG_COMPONENT(Effect_Button, "Effect_Button")
public:
    // What the last press's query found: the collider (none on empty space) and the world point.
    struct PressHit {
        eng::Ref<eng::phys::Collider2D> collider;
        eng::Vector2 point;
        explicit operator bool() const { return bool(collider); }
    };

    PressHit hitMouseClic;
    eng::Ref<eng::Node> cameraAudio;

    void ClicDetectionAndSetEffect();

    void onEnable() override;
    void onDestroy() override;
    void onUpdate() override { ClicDetectionAndSetEffect(); }

    // The renderer the last press darkened, while it waits for the release.
    eng::SpriteRenderer* pressedSprite() const { return pressed_.get(); }

private:
    bool IsTheSceneOne(bool quiet);
    void Press();
    void Release();
    void PlayClick();
    void WarnOnce(bool& flag, const std::string& what);

    eng::Ref<eng::SpriteRenderer> pressed_;
    bool warnedSecond_ = false;
    bool warnedNoCamera_ = false;
    bool warnedNoClick_ = false;
};
