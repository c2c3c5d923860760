#pragma once
// The rating prompt's view (one component on each view template) and the templates the
// controller spawns it from: the overlay layer "RateBoxLayer", the input dispatcher
// "RateBoxEventSystem" and the three view styles "RateBoxUI01", "RateBoxUI02", "RateBoxUI03".
//
// Order and rules:
//   - SetUIText only switches buttons: the rate button off until a star is chosen, the "never"
//     and "later" buttons hidden when their texts are empty. The captions shown are the
//     template's own (interface terms).
//   - Stars(n) fills stars 0..n-1 and enables the rate button from one star on.
//   - Rate() with a rating: RateBox::Rate, the "Hide" trigger, then the faded load of the
//     feedback scene (build index 9), unless the controller already requested the thank-you
//     scene, which then wins. Later() and OptOut() play "Hide" and record the answer.
//   - The "Hide" clip calls Die at its end, which removes the view's object.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

class RateBoxUI : public eng::Component {
    ENG_COMPONENT(RateBoxUI, "RateBoxUI")
public:
    eng::Ref<eng::Animator> showAnimator;
    eng::Ref<eng::Node> optOutButton;
    eng::Ref<eng::Node> laterButton;
    eng::Ref<eng::ui::Button> rateButton;
    std::vector<eng::Ref<eng::ui::Image>> stars;
    eng::SpritePtr emptyStar;
    eng::SpritePtr filledStar;
    eng::Ref<eng::Node> buttonZone;
    int rating = 0;

    void Stars(int rating);
    void Rate();
    void Later();
    void OptOut();
    void Die();
    void SetUIText(const std::string& title, const std::string& message, const std::string& optOut,
                   const std::string& later, const std::string& rate);

    void onCreate() override;

private:
    void Hide();
};

namespace RateBoxTemplates {

inline constexpr const char* kLayer = "RateBoxLayer";
inline constexpr const char* kEventSystem = "RateBoxEventSystem";
inline constexpr int kLayerSortingOrder = 100;
inline constexpr float kHideSeconds = 0.25f;

// Adds the five templates to eng::Templates (again is harmless).
void Register();

} // namespace RateBoxTemplates
