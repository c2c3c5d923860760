#pragma once
// Full-screen panels inside one canvas, switched without loading a scene. Each panel is a Screen
// with a string id; the scene's one ScreenController shows one at a time (a horizontal slide or an
// instant switch), keeps a back stack of the ids that were left and tells listeners about every
// switch. A ScreenButton binds a button to showing a screen or to going back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/math.h"
#include "framework/singleton.h"
#include "framework/ui_animation.h"
#include "framework/ui_component.h"

using OnTransitionEvent = eng::Event<>;

// How a screen comes in or goes out.
struct TransitionInfo {
    bool animate = false;
    float animationDuration = 0;
    UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
    std::optional<eng::Curve> animationCurve;
    // Raised at the start of every use of this transition.
    OnTransitionEvent onTransition;
};

class Screen : public UIComponent {
    ENG_COMPONENT(Screen, "Screen")
public:
    // Height kept free at the bottom for a banner ad.
    static constexpr float kBannerHeight = 130;

    std::string id;
    bool showBannerAd = false;
    eng::Color bannerPlacementColor = eng::Color::white();
    TransitionInfo showTransition;
    TransitionInfo hideTransition;
    // The strip made by the banner set-up; absent otherwise.
    eng::Ref<eng::Node> adPlacement;

    // Called once by the controller at start-up.
    virtual void Initialize();
    void Show(bool back, bool immediate);
    void Hide(bool back, bool immediate);
    void Transition(TransitionInfo& transitionInfo, bool back, bool immediate, bool show);
    void StartSwipeAnimation(const TransitionInfo& transitionInfo, bool show, bool back, float duration);
    eng::Routine WaitThenHideScreen(float waitTime);
    void SetVisibility(bool isVisible);
    void SetupScreenToShowBannerAds();
    // The panel's opacity group, added when missing.
    eng::ui::CanvasGroup* GetCanvasGroup();

    // Whether the delayed hide of an animated hide is still to run.
    bool HidePending() const { return pendingHide_.running(); }

    void onStart() override;

private:
    eng::RoutineHandle pendingHide_;
};

class ScreenController : public SingletonComponent<ScreenController> {
    ENG_COMPONENT(ScreenController, "ScreenController")
public:
    static constexpr const char* MainScreenId = "main";
    static constexpr const char* PackScreenId = "pack";
    static constexpr const char* LevelScreenId = "level";
    static constexpr const char* GameScreenId = "game";
    static constexpr const char* ShopScreenId = "shop";
    static constexpr const char* SettingsScreenId = "settings";
    static constexpr const char* LanguageScreenId = "language";
    static constexpr const char* MoreGamesScreenId = "moregames";
    static constexpr const char* CommunityScreenId = "community";
    static constexpr const char* RateScreenId = "rate";
    static constexpr const char* AchievementsScreenId = "achievements";

    // Run at the start of every Back(): the word-connect menu installs its world-list rebuild here
    // (and looks itself up, since scenes without that menu share the hook). Empty: skipped.
    static inline std::function<void()> RefreshMenuOnBack;

    std::string homeScreenId;
    std::vector<eng::Ref<Screen>> screens;
    std::vector<std::string> backStack;
    eng::Ref<Screen> currentScreen;

    eng::Event<std::string, std::string> OnSwitchingScreens; // from id, to id
    eng::Event<std::string> OnShowingScreen;                 // the id shown

    void Show(const std::string& screenId) { Show(screenId, false, false); }
    void Show(const std::string& screenId, bool back, bool immediate);
    void Back();
    void Home();
    void ClearBackStack() { backStack.clear(); }
    Screen* GetScreenById(const std::string& id) const;
    std::string CurrentScreenId() const;

    void onCreate() override;
};

class ScreenButton : public eng::Component {
    ENG_COMPONENT(ScreenButton, "ScreenButton")
public:
    std::string screenIdToShow;
    bool isBackButton = false;

    void OnClick();
    void onStart() override;
};

namespace ScreenBuild {

// A Screen stretched over `parent` that comes and goes with a 0.3 s ease-out, as the menus built in
// code all do, so their screens move alike.
eng::Node* NewScreen(eng::Node* parent, const std::string& name, const std::string& id);

} // namespace ScreenBuild
