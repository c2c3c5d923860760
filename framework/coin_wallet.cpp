/*
 * Keeps the running game's wallet in one slot behind the static functions, and empties both credit
 * callbacks on an engine reset.
 */
#include "framework/coin_wallet.h"

#include "framework/service_slot.h"

namespace {
ServiceSlot<CoinWallet> gWallet;
// The comma expression runs the registration once, while the file's globals are initialised.
const bool kResetRegistered = (eng::onReset([] {
                                   CoinWallet::creditStored = nullptr;
                                   CoinWallet::creditPictureQuiz = nullptr;
                               }),
                               true);
} // namespace

CoinWallet* CoinWallet::Current() { return gWallet.get(); }
void CoinWallet::Register(eng::Component* owner, CoinWallet* wallet) { gWallet.set(owner, wallet); }
void CoinWallet::Unregister(const CoinWallet* wallet) { gWallet.clear(wallet); }
