#pragma once
// Two small ways to the store page:
//   RatePopup  - a three-answer rate card: "later" removes it, "never" stores "rate" 1 and
//                removes it, "rate" stores "rate" 1, removes it and opens the picture quiz's
//                store address (the data store's `appUrl`). Holding the back key removes it.
//   ButtonRate - a framework button whose click plays the click sound and runs the rate
//                action (CUtils::RateGame: the store page, and the scrambled "rate_game" flag).
// "rate" is written and never read; it is not the prompt's "Rated".
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "framework/buttons.h"

class RatePopup : public eng::Component {
    ENG_COMPONENT(RatePopup, "RatePopup")
public:
    static constexpr const char* kRateKey = "rate";

    eng::Ref<eng::ui::Button> later;
    eng::Ref<eng::ui::Button> never;
    eng::Ref<eng::ui::Button> rate;

    void RateApp();

    void onStart() override;
    void onUpdate() override;

private:
    void Remove();
};

class ButtonRate : public MyButton {
    ENG_COMPONENT(ButtonRate, "ButtonRate")
public:
    void OnButtonClick() override;
};
