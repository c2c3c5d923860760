/*
 * Runs the shop panel by polling: nothing calls it back when the store is ready or a video has
 * paid out, so onUpdate checks the store state and the shop flag each frame. WatchVideoForCoins
 * sets the flag that the ad side later turns to earned.
 */
#include "monetisation/price_handler.h"

#include <string>

#include "engine/storage/prefs.h"
#include "framework/ad_service.h"
#include "framework/dialog_controller.h"
#include "monetisation/coin_packs.h"
#include "monetisation/placement_flags.h"
#include "monetisation/shop_controller.h"
#include "monetisation/success_buy_dialog.h"

void PriceHandler::onStart() {
    for (auto& b : buyButtons)
        if (auto* button = b.get()) button->setInteractable(false);
    // Free coins do not depend on the store, so this button is on from the start.
    if (eng::Node* n = WatchButton.get())
        if (auto* button = n->getComponent<eng::ui::Button>()) button->setInteractable(true);
}

void PriceHandler::onUpdate() {
    if (ShopController::instanse.get() && ShopController::IsInitialized() && !weCanSeeButtons)
        CheckButtonsVisiability();

    // The coins were credited when the flag became 2; only the dialog is left to open. Resetting
    // the flag first keeps the next frame from opening it again.
    if (eng::Prefs::getInt(PlacementFlags::kShop, 0) == PlacementFlags::kEarned) {
        eng::Prefs::setInt(PlacementFlags::kShop, PlacementFlags::kIdle);
        eng::Prefs::setInt(SuccessBuyDialog::kBuyOptionKey, CoinPacks::kVideoRewardOption);
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::SuccessBuy, DialogShow::REPLACE_CURRENT);
    }

    if (checkRewardedPrice) {
        checkRewardedPrice = false;
        if (watchTime >= 0 && watchTime <= 2)
            if (eng::Node* n = TextWatchButton.get())
                if (auto* t = n->getComponentInChildren<eng::ui::Text>(true))
                    t->setText(std::to_string(PlacementFlags::kShopVideoCoins));
    }
}

void PriceHandler::CheckButtonsVisiability() {
    weCanSeeButtons = true;
    // One index serves packs, texts and buttons. Both arrays hold five entries, so kAll must not
    // grow beyond that without them.
    for (size_t i = 0; i < CoinPacks::kAll.size(); ++i) {
        if (auto* t = priceTexts[i].get()) t->setText(eng::Prefs::getString(CoinPacks::kAll[i].priceKey));
        if (auto* b = buyButtons[i].get()) b->setInteractable(true);
    }
}

void PriceHandler::WatchVideoForCoins() {
    checkRewardedPrice = true;
    // Has to be set before the video is requested, because GrantEarnedReward pays only flags that
    // hold 1.
    eng::Prefs::setInt(PlacementFlags::kShop, PlacementFlags::kAsked);
    eng::Prefs::setInt(SuccessBuyDialog::kAmountToRewardKey, PlacementFlags::kShopVideoCoins);
    AdService::Current().ShowRewardBasedVideo();
}
