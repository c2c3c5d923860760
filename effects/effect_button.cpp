/*
 * Dims the sprite under a pointer press, plays a click, and restores the sprite on release. Each
 * update first settles through the file-level handle theOne whether this instance may act, then
 * handles the press before the release. Press leaves the renderer it dimmed in pressed_ and
 * Release consumes it, so both must use the same factor.
 */
#include "effects/effect_button.h"

#include "engine/core/input.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/audio.h"

namespace {
constexpr float kPressedOpacityFactor = 1.5f;
constexpr float kPointerDepth = 10;

// The Effect_Button that acts in the running scene.
eng::Ref<Effect_Button> theOne;
// The constant exists for its initialiser, which registers the reset during static initialisation;
// the comma expression then yields true.
const bool kResetRegistered = (eng::onReset([] { theOne = nullptr; }), true);
} // namespace

void Effect_Button::WarnOnce(bool& flag, const std::string& what) {
    if (flag) return;
    flag = true;
    eng::log::warning("Effect_Button on " + node().name() + ": " + what);
}

// An owner whose destruction is already requested counts as gone, so a successor can take over
// before that owner's onDestroy runs.
bool Effect_Button::IsTheSceneOne(bool quiet) {
    if (theOne.get() == this) return true;
    if (Effect_Button* other = theOne.get(); other && !other->isDestroyRequested()) {
        if (quiet) return false;
        WarnOnce(warnedSecond_, "another Effect_Button (on " + other->node().name() +
                                    ") already gives this scene its press effect; this one does nothing");
        return false;
    }
    theOne = eng::Ref<Effect_Button>(this);
    return true;
}

// The first one enabled takes the scene; the warning waits until a second one would act.
void Effect_Button::onEnable() { IsTheSceneOne(true); }

void Effect_Button::onDestroy() {
    // Only the owner clears the handle; otherwise a destroyed bystander, or an owner already
    // replaced, would release the current one's claim.
    if (theOne.get() == this) theOne = nullptr;
}

void Effect_Button::ClicDetectionAndSetEffect() {
    if (!IsTheSceneOne(false)) return;
    if (eng::Input::pointerDown()) Press();
    if (eng::Input::pointerUp()) Release();
}

void Effect_Button::Press() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        WarnOnce(warnedNoCamera_, "no main camera; presses are not looked up");
        return;
    }
    const eng::Vector2 screen = eng::Input::pointerPosition();
    const eng::Vector3 world = cam->screenToWorld({screen.x, screen.y, kPointerDepth});
    const eng::Vector2 at{world.x, world.y};
    const eng::phys::RaycastHit2D hit = eng::phys::raycast(at, {0, 0});
    hitMouseClic = {eng::Ref<eng::phys::Collider2D>(hit.collider), at};
    // Cleared before the early returns, so a press on empty space leaves nothing for the next
    // release to brighten.
    pressed_ = nullptr;
    if (!hit) return;
    auto* sprite = hit.collider->getComponent<eng::SpriteRenderer>();
    if (!sprite) return;
    // An alpha of 0.9 becomes 0.6 here, and Release brings it back to 0.9.
    sprite->color.a /= kPressedOpacityFactor;
    pressed_ = eng::Ref<eng::SpriteRenderer>(sprite);
    if (eng::Prefs::getInt("sounds") == 1) PlayClick();
}

void Effect_Button::Release() {
    eng::SpriteRenderer* sprite = pressed_.get();
    pressed_ = nullptr;
    if (sprite) sprite->color.a *= kPressedOpacityFactor;
}

void Effect_Button::PlayClick() {
    eng::Node* holder = cameraAudio.get();
    auto* sounds = holder ? holder->getComponent<Sounds>() : nullptr;
    auto* source = holder ? holder->getComponent<eng::AudioSource>() : nullptr;
    if (!sounds || !sounds->buttonClic || !source) {
        WarnOnce(warnedNoClick_, "sounds are on but cameraAudio has no Sounds with buttonClic and AudioSource; no click");
        return;
    }
    source->playOneShot(sounds->buttonClic);
}
