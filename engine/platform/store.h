#pragma once
// Simulated in-app store. Every call is recorded; every answer reaches the listener in the
// platform phase of a later frame.
//
//   initialize(products, listener) -> initialized(products with localizedPriceString and
//       availableToPurchase) or initializeFailed(reason); then every owned non-consumable of
//       the ledger, and every purchase still pending, is delivered again through
//       processPurchase (restore);
//   initiatePurchase(id) -> processPurchase(product), answered Complete or Pending, or
//       purchaseFailed(product, reason) when the script says so or the id is unknown;
//   confirmPending(product) ends a pending purchase.
// A non-consumable is written to the ledger when its purchase completes; a pending purchase is
// kept in the ledger until confirmed, so one that nothing could credit comes back at the next
// initialise. The ledger is "store_ledger.json" in the private folder.
//
// There are no receipts here. A real store's purchase must be verified by a server from its
// receipt before anything is credited; that check belongs where processPurchase is answered.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng::platform {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string localizedPriceString;
    bool availableToPurchase = true;
};

enum class PurchaseAnswer { Complete, Pending };

struct StoreListener {
    std::function<void(const std::vector<Product>&)> initialized;
    std::function<void(const std::string& reason)> initializeFailed;
    std::function<PurchaseAnswer(const Product&)> processPurchase;
    std::function<void(const Product&, const std::string& reason)> purchaseFailed;
};

class Store {
public:
    static constexpr const char* kLedgerFile = "store_ledger.json";

    static Store& get();
    void reset(); // script, record, state (the ledger file stays)

    void initialize(std::vector<ProductDefinition> products, StoreListener listener);
    bool isInitialized() const { return initialized_; }
    std::optional<Product> product(const std::string& id) const;
    void initiatePurchase(const std::string& id);
    void confirmPending(const Product& product);

    // Owned non-consumables, as the ledger holds them.
    std::set<std::string> owned() const;
    std::set<std::string> pending() const;

    // Script.
    void setReady(bool ready, std::string failureReason = "PurchasingUnavailable");
    void setPrice(const std::string& id, std::string localizedPrice);
    void setUnavailable(const std::string& id, bool unavailable = true);
    // The next purchase fails with this reason (empty: it goes through). Used once.
    void failNextPurchase(std::string reason);

    const std::vector<std::string>& calls() const { return calls_; }
    void clearRecord() { calls_.clear(); }

private:
    struct Ledger {
        std::set<std::string> owned;
        std::set<std::string> pending;
    };
    Ledger readLedger() const;
    void writeLedger(const Ledger& ledger) const;
    void deliver(const Product& product);

    bool ready_ = true;
    std::string failureReason_ = "PurchasingUnavailable";
    std::map<std::string, std::string> prices_;
    std::set<std::string> unavailable_;
    std::string nextFailure_;
    std::vector<Product> products_;
    StoreListener listener_;
    bool initialized_ = false;
    std::vector<std::string> calls_;
};

} // namespace eng::platform
