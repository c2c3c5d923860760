#pragma once
// The pixelate and zoom reveal steps are paid from the word game's balance, not from this quiz's
// own store. This quiz reaches that balance only through the registered CoinWallet, and only
// while the word game's controller is live in the scene and is that wallet: any other wallet
// (this quiz's own, a shop stand-in) is not the word game's.
//
// A step that cannot be paid, because the balance is short or there is no word-game wallet at
// all (the picture level never holds one), logs "not enough coins" and opens the popup
// "not_enough_coins" of the scene's PopupController (a missing controller is logged).
#include <cstdint>

class CoinWallet;

namespace WordGameCoins {

inline constexpr int32_t kRevealStepPrice = 30;
inline constexpr const char* kNotEnoughCoinsPopup = "not_enough_coins";

// The word game's wallet, or null when its controller is not in the scene.
CoinWallet* Wallet();
// Takes `price` from the word game's balance and shows the new balance; false (logged, popup
// shown, nothing taken) when it cannot.
bool Pay(int32_t price);

} // namespace WordGameCoins
