/*
 * Changes scenes by build index and runs the cover that hides the change. LoadScene checks the
 * index, then either loads at once or hands over to the current ScreenFader, which fades out and
 * loads when its timer ends. The next scene brings its own fader, which starts covered and fades
 * in on the scene-loaded event. The animator only moves the cover's opacity; timers decide when
 * the load happens and when the image is switched off. The entry counters are separate and live in
 * the secure preferences.
 */
#include "framework/scene_loader.h"

#include <string>

#include "engine/anim/properties.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "framework/timer.h"

eng::Ref<ScreenFader> ScreenFader::instance;

namespace {

// Runs during static initialisation for its side effect: the comma expression registers the reset
// hook and yields true. The hook drops the static fader reference when the engine resets.
const bool kResetRegistered = (eng::onReset([] { ScreenFader::instance.reset(); }), true);

constexpr const char* kCounterPrefix = "numof_enter_scene_";
constexpr const char* kAlphaKey = "ScreenFader"; // animation key of the cover's opacity

bool KnownScene(eng::Engine& e, int sceneIndex) {
    if (e.scenes().byIndex(sceneIndex)) return true;
    eng::log::warning("[CUtils] LoadScene: no scene with build index " + std::to_string(sceneIndex) +
                      "; the request is ignored");
    return false;
}

// Runs from the fade-out timer, later than the request, so it looks up the engine and checks the
// index again instead of keeping a pointer from the time of the call.
void LoadNow(int sceneIndex) {
    if (eng::Engine* e = eng::Engine::current())
        if (KnownScene(*e, sceneIndex)) e->loadScene(sceneIndex);
}

// The fade clips write the cover's alpha through this binding, so the fader needs no colour
// binding from the UI module.
void RegisterAlphaBinding() {
    // The function-local static makes the lambda run once, however often the function is called.
    static const bool done = [] {
        eng::anim::Properties::addFloat(
            kAlphaKey, "alpha",
            eng::anim::FloatBinding{
                [](eng::Node& n) -> std::optional<float> {
                    if (auto* img = n.getComponent<eng::ui::Image>()) return img->color().a;
                    return std::nullopt;
                },
                [](eng::Node& n, float v) {
                    auto* img = n.getComponent<eng::ui::Image>();
                    if (!img) return false;
                    // Reads the whole colour and replaces only the alpha, so a cover of another
                    // tint keeps its red, green and blue.
                    eng::Color c = img->color();
                    c.a = v;
                    img->setColor(c);
                    return true;
                }});
        return true;
    }();
    (void)done;
}

} // namespace

namespace CUtils {

void LoadScene(int sceneIndex, bool useScreenFader) {
    eng::Engine* e = eng::Engine::current();
    if (!e) {
        eng::log::warning("[CUtils] LoadScene: no running engine");
        return;
    }
    // Checked before any fade starts: an unknown index must not leave the player behind a cover
    // that no new scene would lift.
    if (!KnownScene(*e, sceneIndex)) return;
    if (useScreenFader) {
        // A fader that is gone, about to be destroyed, or inactive falls through to the direct
        // load below, so the scene still changes.
        if (ScreenFader* fader = ScreenFader::instance.get();
            fader && ScreenFader::instance.live() && fader->isActiveAndEnabled()) {
            fader->GotoScene(sceneIndex);
            return;
        }
        eng::log::warning("[CUtils] LoadScene: no live screen fader; loading scene " + std::to_string(sceneIndex) +
                          " without the fade");
    }
    e->loadScene(sceneIndex);
}

void ReloadScene(bool useScreenFader) {
    eng::Engine* e = eng::Engine::current();
    if (!e) {
        eng::log::warning("[CUtils] ReloadScene: no running engine");
        return;
    }
    LoadScene(e->activeScene().buildIndex, useScreenFader);
}

int32_t GetNumofEnterScene(std::string_view sceneName) {
    return eng::SecurePrefs::getInt(std::string(kCounterPrefix) + std::string(sceneName), 0);
}

void SetNumofEnterScene(std::string_view sceneName, int32_t value) {
    eng::SecurePrefs::setInt(std::string(kCounterPrefix) + std::string(sceneName), value);
}

int32_t IncreaseNumofEnterScene(std::string_view sceneName) {
    int32_t n = GetNumofEnterScene(sceneName);
    // A tampered store at the top of the range stays there rather than wrapping negative.
    if (n < INT32_MAX) ++n;
    SetNumofEnterScene(sceneName, n);
    return n;
}

} // namespace CUtils

// ---------------- ScreenFader ----------------

void ScreenFader::onCreate() { instance = this; }

void ScreenFader::onEnable() {
    if (eng::Engine* e = eng::Engine::current()) {
        // The listener holds the fader weakly and looks it up again on each event, so the
        // subscription does not rely on a raw pointer staying valid.
        eng::Ref<ScreenFader> self(this);
        sceneLoadedToken_ = e->sceneLoaded.add(
            [self](eng::SceneInfo s, eng::LoadMode m) {
                if (ScreenFader* f = self.get()) f->OnSceneLoaded(s, m);
            },
            self);
    }
}

void ScreenFader::onDisable() {
    // Pairs with onEnable: without the removal, disabling and enabling the fader would leave two
    // subscriptions. Token 0 means not subscribed.
    if (eng::Engine* e = eng::Engine::current(); e && sceneLoadedToken_) e->sceneLoaded.remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

// Ignores which scene was loaded and how. Only a fader resting in the covered state reacts; one
// that is clear or in the middle of a fade is left alone.
void ScreenFader::OnSceneLoaded(eng::SceneInfo, eng::LoadMode) {
    eng::Animator* a = animator();
    if (a && a->currentStateName(0) == kCoveredState) FadeIn();
}

void ScreenFader::GotoScene(int sceneIndex) {
    FadeOut([sceneIndex] { LoadNow(sceneIndex); });
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (eng::Animator* a = animator()) a->setTrigger("fade_out");
    else eng::log::warning("[ScreenFader] no animator on " + node().name());
    // A finished fade in leaves the image disabled, so it has to be enabled again or the fade
    // would run on a cover nobody sees.
    if (eng::ui::Image* img = image()) img->setEnabled(true);
    else eng::log::warning("[ScreenFader] no image on " + node().name());
    // The timer, not the end of the clip, triggers the callback, so a fader without an animator or
    // image still goes on to load the scene after 0.2 s.
    Timer::Schedule(this, DURATION, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (eng::Animator* a = animator()) a->setTrigger("fade_in");
    else eng::log::warning("[ScreenFader] no animator on " + node().name());
    eng::Ref<ScreenFader> self(this);
    Timer::Schedule(this, DURATION, [self, onComplete = std::move(onComplete)] {
        // Once clear, the image is switched off so that the transparent cover stops swallowing
        // taps. The callback runs even if the fader has gone by then.
        if (ScreenFader* f = self.get())
            if (eng::ui::Image* img = f->image()) img->setEnabled(false);
        if (onComplete) onComplete();
    });
}

// Looks at the image alone, so it also reads true during a fade in, until the timer switches the
// image off.
bool ScreenFader::IsCovered() const {
    eng::ui::Image* img = image();
    return img && img->enabled();
}

eng::ui::Image* ScreenFader::image() const { return node().getComponent<eng::ui::Image>(); }
eng::Animator* ScreenFader::animator() const { return node().getComponent<eng::Animator>(); }

eng::ControllerPtr ScreenFaderController() {
    // The alpha binding is registered before the clips that name it are built. The controller
    // itself is built once and shared by all the faders.
    RegisterAlphaBinding();
    static const eng::ControllerPtr controller = [] {
        // A little shorter than the timed step, so the state machine has settled (covered or
        // clear) by the time the load or the image switch happens: the trigger only acts in the
        // next animation phase, a frame behind the timer.
        constexpr float kClip = ScreenFader::DURATION * 0.75f;
        // With DURATION 0.2 the clip lasts 0.15 s, which leaves 0.05 s for the late trigger. Alpha
        // runs from 0 to 1 here and from 1 to 0 in the fade in.
        auto fadeOut = eng::makeClip(eng::AnimationClip("ScreenFader_FadeOut", kClip)
                                         .curve("", kAlphaKey, "alpha", eng::Curve::linear(0, 0, kClip, 1)));
        auto fadeIn = eng::makeClip(eng::AnimationClip("ScreenFader_FadeIn", kClip)
                                        .curve("", kAlphaKey, "alpha", eng::Curve::linear(0, 1, kClip, 0)));
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "ScreenFader";
        // The two resting states have no clip; the cover keeps the alpha that the last fade, or
        // CreateScreenFader, gave it.
        c->state(ScreenFader::kCoveredState)
            .state("FadingIn", fadeIn)
            .state(ScreenFader::kClearState)
            .state("FadingOut", fadeOut)
            .trigger("fade_out")
            .trigger("fade_in");
        // Must agree with the opaque colour set in CreateScreenFader, and OnSceneLoaded fades in
        // only from this state.
        c->defaultState = ScreenFader::kCoveredState;
        // A trigger that finds the fader already where it leads is used up in place, so it cannot
        // fire later against the other direction.
        c->transition(ScreenFader::kCoveredState, ScreenFader::kCoveredState).when("fade_out");
        c->transition(ScreenFader::kClearState, ScreenFader::kClearState).when("fade_in");
        c->transition(ScreenFader::kCoveredState, "FadingIn").when("fade_in");
        // The opposite trigger is accepted in the middle of a fade too, so a fade out requested
        // during a fade in turns around without waiting for the clear state.
        c->transition("FadingOut", "FadingIn").when("fade_in");
        c->transition(ScreenFader::kClearState, "FadingOut").when("fade_out");
        c->transition("FadingIn", "FadingOut").when("fade_out");
        // Exit time 1 is the end of the clip: each fade moves on to its resting state by itself,
        // with no trigger.
        c->transition("FadingOut", ScreenFader::kCoveredState).exitTime(1);
        c->transition("FadingIn", ScreenFader::kClearState).exitTime(1);
        return eng::ControllerPtr(c);
    }();
    return controller;
}

eng::Node* CreateScreenFader(eng::Node* parent) {
    eng::Node* root = eng::Node::createUI("ScreenFaderCanvas", parent);
    auto* canvas = root->addComponent<eng::ui::Canvas>();
    canvas->renderMode = eng::ui::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kScreenFaderSortingOrder;
    // Under a parent the canvas asks for its own sorting order, so the cover stays above the rest
    // of the UI; as a root it needs no override.
    canvas->overrideSorting = parent != nullptr;
    root->addComponent<eng::ui::Raycaster>(); // the cover swallows taps while it shows

    eng::Node* cover = eng::Node::createUI("ScreenFader", root);
    // Anchors at opposite corners with zero offsets keep the cover the size of its canvas at any
    // resolution.
    cover->setAnchors({0, 0}, {1, 1});
    cover->setOffsetMin({0, 0});
    cover->setOffsetMax({0, 0});
    auto* img = cover->addComponent<eng::ui::Image>();
    img->setColor(eng::Color{0, 0, 0, 1});
    img->raycastTarget = true;
    cover->addComponent<eng::Animator>()->setController(ScreenFaderController());
    cover->addComponent<ScreenFader>();
    return cover;
}
