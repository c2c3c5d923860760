#pragma once
// The shop panel: the five packs with their prices and buy buttons, and free coins for a
// rewarded video.
//
// The buy buttons stay off until the store is ready in this run; then, once per panel, every
// price text is set from its price key and the buttons come on (a price kept from an earlier run
// never switches them on by itself). Each frame, in this order:
//   1. the prices, as above, when the store has become ready;
//   2. "fromShop" = 2 (the video was watched): back to 0, "buyOption" = 100, the success dialog;
//   3. after a press of the free-coins button, with watchTime 0 to 2: its label becomes "150".
// WatchVideoForCoins writes "fromShop" = 1 and "amountToReward" = 150, so the dialog never shows
// a stale amount, and asks the ad layer for a video.
#include <array>

#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

class PriceHandler : public eng::Component {
    ENG_COMPONENT(PriceHandler, "PriceHandler")
public:
    // In pack order: 1000, 2500, 5000, 12000, 30000 coins.
    std::array<eng::Ref<eng::ui::Text>, 5> priceTexts;
    std::array<eng::Ref<eng::ui::Button>, 5> buyButtons;
    eng::Ref<eng::Node> WatchButton;
    eng::Ref<eng::Node> TextWatchButton;
    bool weCanSeeButtons = false;
    bool checkRewardedPrice = false;
    int watchTime = 0;

    void onStart() override;
    void onUpdate() override;

    void CheckButtonsVisiability();
    void WatchVideoForCoins();
};
