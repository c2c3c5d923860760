/*
 * Charges reveal steps to the word game's balance. Pay asks Wallet for the registered CoinWallet,
 * accepted only if it is the live controller itself, and sends each failure through RefuseStep.
 */
#include "picturequiz/word_game_coins.h"

#include <string_view>

#include "engine/core/node.h"
#include "engine/util/log.h"
#include "framework/coin_wallet.h"
#include "framework/popup_controller.h"

namespace {
// The word game's controller by its registered type name (this quiz may not include the word
// game's headers).
constexpr std::string_view kWordGameController = "WordGame.GameController";

void RefuseStep() {
    eng::log::info("not enough coins");
    if (PopupController* popups = PopupController::Instance()) popups->Show(WordGameCoins::kNotEnoughCoinsPopup);
    else eng::log::warning("[WordGameCoins] no popup controller for \"not_enough_coins\"");
}
} // namespace

CoinWallet* WordGameCoins::Wallet() {
    CoinWallet* current = CoinWallet::Current();
    if (!current) return nullptr;
    bool found = false;
    // The walk cannot be cut short; after a match the callback just returns at once. The cast is
    // needed to compare the component with the wallet as the same base type.
    eng::forEachLiveNode([&](eng::Node& n) {
        if (found) return;
        for (eng::Component* c : n.components())
            if (c->typeName() == kWordGameController && !c->isDestroyRequested() &&
                dynamic_cast<CoinWallet*>(c) == current)
                found = true;
    });
    return found ? current : nullptr;
}

bool WordGameCoins::Pay(int32_t price) {
    CoinWallet* wallet = Wallet();
    // Spend runs last, only after the balance covers the price: 30 pays for 30, 29 is refused.
    if (!wallet || wallet->Balance() < price || !wallet->Spend(price)) {
        RefuseStep();
        return false;
    }
    return true;
}
