/*
 * Starts the store once per run and turns completed purchases into coins. The state lives in
 * gStore rather than in the component, so a later ShopController finds the store starting or ready
 * and does not start it again. BuyProductID only sends the request; the outcome arrives through
 * the listener, where ProcessPurchase credits the pack, opens the success dialog and answers
 * whether the purchase is finished.
 */
#include "monetisation/shop_controller.h"

#include <vector>

#include "engine/platform/store.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/coin_wallet.h"
#include "framework/dialog_controller.h"
#include "framework/per_engine.h"
#include "monetisation/coin_packs.h"
#include "monetisation/success_buy_dialog.h"

eng::Ref<ShopController> ShopController::instanse;

namespace {

const bool kResetRegistered = (eng::onReset([] { ShopController::instanse.reset(); }), true);

// The store's state for this run: asked to start, and ready.
struct StoreState {
    // Stays true after a successful start. Only a failure clears it, which lets the next
    // ShopController that starts try again.
    bool starting = false;
    bool ready = false;
};
PerEngine<StoreState> gStore;

// Called at start and again at each purchase, since the dialog manager of that moment may not have
// the template yet. A valid template already in the slot is kept.
void InstallSuccessDialog() {
    DialogController* dc = DialogController::instance.get();
    if (!dc) return;
    const size_t slot = size_t(DialogType::SuccessBuy);
    // The slot number is an index, so the list needs at least slot + 1 entries before it is used.
    if (dc->baseDialogs.size() <= slot) dc->baseDialogs.resize(slot + 1);
    if (!dc->baseDialogs[slot].valid()) dc->baseDialogs[slot] = SuccessBuyDialog::Template();
}

bool CreditPack(const CoinPack& pack) {
    if (CoinWallet* wallet = CoinWallet::Current()) {
        wallet->Credit(pack.coins);
        return true;
    }
    // Reached only without a running wallet. An unset creditStored hook counts as a failure, which
    // makes the caller leave the purchase pending.
    return CoinWallet::creditStored && CoinWallet::creditStored(pack.coins);
}

eng::platform::PurchaseAnswer ProcessPurchase(const eng::platform::Product& product) {
    // This store is simulated and has no receipts. A real store's purchase must be verified by a
    // server from its receipt here, before anything is credited.
    const CoinPack* pack = CoinPacks::ByProductId(product.id);
    if (!pack) {
        eng::log::warning("[ShopController] unknown product " + product.id + ": nothing credited");
        return eng::platform::PurchaseAnswer::Complete;
    }
    // Crediting comes before everything else: Complete may be answered for a pack only once its
    // coins are in place, and a failed credit must neither set the option nor open the dialog.
    if (!CreditPack(*pack)) {
        eng::log::warning("[ShopController] the coins of " + product.id +
                          " could not be stored; the purchase stays pending");
        return eng::platform::PurchaseAnswer::Pending;
    }
    // Written before the dialog is shown, so the dialog does not open on the option of an earlier
    // purchase.
    eng::Prefs::setInt(SuccessBuyDialog::kBuyOptionKey, pack->option);
    InstallSuccessDialog();
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(DialogType::SuccessBuy, DialogShow::REPLACE_CURRENT);
    return eng::platform::PurchaseAnswer::Complete;
}

void StartStore() {
    StoreState& state = gStore.get();
    // Set before initialize is called. If the failure callback ran within that call, setting it
    // afterwards would undo its reset and block another attempt.
    state.starting = true;
    std::vector<eng::platform::ProductDefinition> products;
    for (const CoinPack& p : CoinPacks::kAll) products.push_back({p.productId, eng::platform::ProductType::Consumable});
    // The callbacks capture nothing and look the state up again when they run, so they do not
    // depend on the ShopController that started the store.
    eng::platform::StoreListener listener;
    listener.initialized = [](const std::vector<eng::platform::Product>& listed) {
        gStore.get().ready = true;
        // Prices are matched by product id, not by position, so the store may list products in any
        // order or leave some out; a pack that is not listed keeps its earlier price text.
        for (const eng::platform::Product& p : listed)
            if (const CoinPack* pack = CoinPacks::ByProductId(p.id))
                eng::Prefs::setString(pack->priceKey, p.localizedPriceString);
    };
    listener.initializeFailed = [](const std::string& reason) {
        gStore.get().starting = false;
        eng::log::warning("[ShopController] the store did not start: " + reason);
    };
    listener.processPurchase = ProcessPurchase;
    listener.purchaseFailed = [](const eng::platform::Product& p, const std::string& reason) {
        eng::log::info("[ShopController] purchase of " + p.id + " failed: " + reason);
    };
    eng::platform::Store::get().initialize(std::move(products), std::move(listener));
}

} // namespace

void ShopController::onStart() {
    const StoreState& state = gStore.get();
    if (!state.ready && !state.starting) StartStore();
    // The newest controller replaces the previous one, whether or not it had to start the store.
    instanse = this;
    InstallSuccessDialog();
}

bool ShopController::IsInitialized() { return gStore.get().ready; }

void ShopController::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        eng::log::info("[ShopController] BuyProductID FAIL. Not initialized.");
        return;
    }
    auto product = eng::platform::Store::get().product(productId);
    // The store may be ready and still not offer this product, so both its presence and its
    // availability are checked before the request.
    if (!product || !product->availableToPurchase) {
        eng::log::info("[ShopController] BuyProductID: FAIL. " + productId +
                       " is not found or not available for purchase");
        return;
    }
    eng::platform::Store::get().initiatePurchase(productId);
}
