/*
 * Switches between full-screen panels by sliding them or by changing their visibility at once. At
 * creation the controller hides every listed screen and shows the home screen; after that Show
 * hides the current screen, records its id unless going back, and brings in the target.
 * Screen::Transition does the work for both directions, and an animated hide ends with a delayed
 * routine that makes the panel invisible. Panels are hidden through their canvas group, while
 * their nodes stay active. ScreenButton turns clicks into Show or Back calls on the controller.
 */
#include "framework/screen_controller.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/ui_build.h"

// ---- Screen ----

void Screen::onStart() { node().setActive(true); }

void Screen::Initialize() {
    if (showBannerAd) SetupScreenToShowBannerAds();
}

void Screen::Show(bool back, bool immediate) { Transition(showTransition, back, immediate, true); }

void Screen::Hide(bool back, bool immediate) { Transition(hideTransition, back, immediate, false); }

void Screen::Transition(TransitionInfo& transitionInfo, bool back, bool immediate, bool show) {
    // A delayed hide left by an earlier slide must not blank this screen once it is shown again,
    // nor cut a newer hide short.
    pendingHide_.stop();
    pendingHide_ = {};
    if (transitionInfo.animate) {
        // Visible for a hide as well, since the panel has to be seen while it slides out.
        SetVisibility(true);
        const float duration = immediate ? 0.0f : transitionInfo.animationDuration;
        StartSwipeAnimation(transitionInfo, show, back, duration);
        if (!show) {
            // An immediate hide still starts the slide, with duration 0, but blanks the panel now
            // instead of through the routine.
            if (immediate)
                SetVisibility(false);
            else
                pendingHide_ = startRoutine(WaitThenHideScreen(duration));
        }
    } else {
        SetVisibility(show);
    }
    transitionInfo.onTransition.invoke();
}

// Going back mirrors the direction, so both panels move the same way. With a width of 1080, going
// forward moves the new screen from 1080 to 0 and the old one from 0 to -1080; going back moves
// them from -1080 to 0 and from 0 to 1080.
void Screen::StartSwipeAnimation(const TransitionInfo& transitionInfo, bool show, bool back, float duration) {
    eng::Node* rect = RectT();
    const float w = rect ? rect->rectWidth() : 0.0f;
    float from, to;
    if (show) {
        from = back ? -w : w;
        to = 0;
    } else {
        from = 0;
        to = back ? w : -w;
    }
    UIAnimation* anim = UIAnimation::PositionX(rect, from, to, duration);
    if (!anim) return;
    anim->style = transitionInfo.animationStyle;
    anim->animationCurve = transitionInfo.animationCurve;
    anim->startOnFirstFrame = true;
    anim->Play();
}

// Transition keeps the handle in pendingHide_ and stops it when the screen changes again before
// the wait is over.
eng::Routine Screen::WaitThenHideScreen(float waitTime) {
    co_await eng::wait(double(waitTime));
    SetVisibility(false);
}

eng::ui::CanvasGroup* Screen::GetCanvasGroup() {
    // A group already marked for destruction is passed over, because settings written to it would
    // vanish with it.
    for (auto* g : node().getComponents<eng::ui::CanvasGroup>())
        if (!g->isDestroyRequested()) return g;
    return node().addComponent<eng::ui::CanvasGroup>();
}

void Screen::SetVisibility(bool isVisible) {
    eng::ui::CanvasGroup* g = GetCanvasGroup();
    g->alpha = isVisible ? 1.0f : 0.0f;
    g->interactable = isVisible;
    // Opacity alone is not enough: an invisible panel that still blocked raycasts would take the
    // taps meant for the screen being shown.
    g->blocksRaycasts = isVisible;
}

void Screen::SetupScreenToShowBannerAds() {
    eng::Node& self = node();
    const float screenHeight = self.rectHeight();
    eng::log::info(eng::fmt("bannerHeight = {0}", kBannerHeight));
    eng::log::info(eng::fmt("screenHeight = {0}", screenHeight));

    // Copied before contentRoot is created, so the new root is not in the list and is never made
    // its own child.
    const std::vector<eng::Node*> content = self.children();

    eng::Node* contentRoot = eng::Node::createUI("screen_content", &self);
    // At a screen height of 1920 the content gets 1790 and the strip 130.
    contentRoot->addComponent<eng::ui::LayoutElement>()->preferredHeight = screenHeight - kBannerHeight;
    // Walking from the last child and making each the first keeps their order.
    for (auto it = content.rbegin(); it != content.rend(); ++it) {
        (*it)->setParent(contentRoot, false);
        (*it)->setAsFirstSibling();
    }

    eng::Node* strip = eng::Node::createUI("ad_placement", &self);
    strip->addComponent<eng::ui::LayoutElement>()->preferredHeight = kBannerHeight;
    strip->addComponent<eng::ui::Image>()->setColor(bannerPlacementColor);
    strip->setAsLastSibling();
    adPlacement = strip;

    // Added last, when the content root and the strip are the only children left for it to stack
    // by their preferred heights.
    self.addComponent<eng::ui::VerticalLayoutGroup>();
}

// ---- ScreenController ----

void ScreenController::onCreate() {
    SingletonComponent<ScreenController>::onCreate();
    backStack.clear();
    for (auto& ref : screens) {
        Screen* s = ref.get();
        if (!s) continue;
        s->Initialize();
        // Called for its side effect: it makes sure the screen has a canvas group.
        s->GetCanvasGroup();
        s->node().setActive(true);
        s->Transition(s->hideTransition, false, true, false);
    }
    // No screen is current yet, so this neither fills the back stack nor raises
    // OnSwitchingScreens.
    Show(homeScreenId, false, true);
}

void ScreenController::Show(const std::string& screenId, bool back, bool immediate) {
    eng::log::info("[ScreenController] Showing screen " + screenId);
    // Looked up before anything moves, so an unknown id leaves the current screen and the back
    // stack as they are.
    Screen* target = GetScreenById(screenId);
    if (!target) {
        eng::log::error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    if (Screen* current = currentScreen.get()) {
        current->Transition(current->hideTransition, back, immediate, false);
        // Going main, pack, level leaves main and pack on the stack. Back then takes pack off and
        // shows it with back set, so level is not pushed and only main remains.
        if (!back) backStack.push_back(current->id);
        // Raised while currentScreen is still the old screen; OnShowingScreen comes after it has
        // been updated.
        OnSwitchingScreens.invoke(current->id, screenId);
    }
    target->Transition(target->showTransition, back, immediate, true);
    currentScreen = target;
    OnShowingScreen.invoke(screenId);
}

void ScreenController::Back() {
    // Runs before the stack is checked, so the hook is called even when there is nothing to go
    // back to.
    if (RefreshMenuOnBack) RefreshMenuOnBack();
    if (backStack.empty()) {
        eng::log::warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Copied out first, because pop_back destroys the string.
    std::string id = backStack.back();
    backStack.pop_back();
    Show(id, true, false);
}

void ScreenController::Home() {
    Show(homeScreenId, true, false);
    ClearBackStack();
}

// With duplicate ids the first in the list wins; references to screens that are gone are skipped.
Screen* ScreenController::GetScreenById(const std::string& id) const {
    for (const auto& ref : screens)
        if (Screen* s = ref.get(); s && s->id == id) return s;
    eng::log::error("[ScreenTransitionController] No Screen exists with the id " + id);
    return nullptr;
}

std::string ScreenController::CurrentScreenId() const {
    Screen* s = currentScreen.get();
    return s ? s->id : std::string();
}

// ---- ScreenButton ----

void ScreenButton::onStart() {
    if (auto* button = getComponent<eng::ui::Button>())
        button->onClick.add([self = eng::Ref<ScreenButton>(this)] {
            if (ScreenButton* b = self.get()) b->OnClick();
        }, eng::Ref<ScreenButton>(this));
    else
        eng::log::warning("[ScreenButton] No button on " + node().name());
}

void ScreenButton::OnClick() {
    // Looked up on each click, so the button may start before the controller exists. A back button
    // ignores screenIdToShow.
    ScreenController* controller = ScreenController::Instance();
    if (!controller) {
        eng::log::warning("[ScreenButton] No screen controller in the scene");
        return;
    }
    if (isBackButton)
        controller->Back();
    else
        controller->Show(screenIdToShow);
}

// Does not add the screen to a controller: the caller must put it in `screens`, or Show cannot
// find its id.
eng::Node* ScreenBuild::NewScreen(eng::Node* parent, const std::string& name, const std::string& id) {
    eng::Node* n = eng::Node::createUI(name, parent);
    UiBuild::Stretch(n);
    auto* s = n->addComponent<Screen>();
    s->id = id;
    for (TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
        t->animate = true;
        t->animationDuration = 0.3f;
        t->animationStyle = UIAnimation::Style::EaseOut;
    }
    return n;
}
