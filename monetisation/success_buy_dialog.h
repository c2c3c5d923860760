#pragma once
// The dialog that confirms a bought coin pack or a watched shop video (DialogType::SuccessBuy).
// Its content is chosen once, when it starts, by the plain preference "buyOption" written just
// before it was opened:
//   1..5  the pack's amount ("12 000"), title "you_have_successfully_bought_title", no message;
//   100   the video's amount ("amountToReward"), title "thank_you_for_watching_title", message
//         "here_your_reward_title", and a reward to collect on OK;
//   other the template's own content.
// OK collects a pending video reward once: the amount shown goes to the picture quiz's balance
// (the video's coins already reached the running game when it was watched). A pack's coins were
// credited when the purchase completed, so its OK adds nothing.
#include <cstdint>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "framework/dialog.h"

class SuccessBuyDialog : public Dialog {
    ENG_COMPONENT(SuccessBuyDialog, "SuccessBuyDialog")
public:
    static constexpr const char* kBuyOptionKey = "buyOption";
    static constexpr const char* kAmountToRewardKey = "amountToReward";

    eng::Ref<eng::Node> coinsBuyZone;
    eng::Ref<eng::Node> coinsAmount;
    eng::Ref<eng::Node> titleDialog;
    eng::Ref<eng::Node> textDialog;
    // The text OK reads: the amount text CheckPurchase fills.
    eng::Ref<eng::ui::Text> scoreAmountText;
    int32_t moneyToAdd = 0;
    bool willGrabVideoRewardCoins = false;

    void onStart() override;
    void CheckPurchase();
    void PressOkButton();
    void GrabMoney();

    // The template of DialogType::SuccessBuy.
    static eng::Template Template();
};
