/*
 * Plays an in-app store from a script and keeps purchases in a JSON ledger on disk. Requests queue
 * their answers through later; new purchases and restored products both end in deliver, which asks
 * the listener and writes the outcome to the ledger. The ledger is read afresh for each operation
 * instead of being held in a member. A purchase can succeed only after initialize has been
 * answered.
 */
#include "engine/platform/store.h"

#include <algorithm>

#include "engine/platform/later.h"
#include "engine/storage/files.h"
#include "engine/util/json.h"
#include "engine/util/log.h"

namespace eng::platform {

Store& Store::get() {
    static Store s;
    return s;
}

// Assigning a fresh object gives each field its default, so a new field needs no line here.
void Store::reset() { *this = Store(); }

// A missing file is a normal first run and gives an empty ledger silently; unreadable text gives
// the same with a warning. Entries that are not strings are skipped, and a list that is absent or
// not an array stays empty.
Store::Ledger Store::readLedger() const {
    Ledger ledger;
    auto path = files::privateFile(kLedgerFile);
    if (!path || !files::exists(*path)) return ledger;
    auto text = files::readText(*path);
    auto doc = text ? json::parse(*text) : std::nullopt;
    if (!doc || !doc->is_object()) {
        log::warning("store: the ledger cannot be read; starting without owned products");
        return ledger;
    }
    auto read = [&](const char* key, std::set<std::string>& into) {
        if (const json::Json* list = json::find(*doc, key); list && list->is_array())
            for (const auto& v : *list)
                if (v.is_string()) into.insert(v.get<std::string>());
    };
    read("owned", ledger.owned);
    read("pending", ledger.pending);
    return ledger;
}

// Replaces the whole file, so callers pass a ledger they have just read and changed; a partly
// filled one would lose the other entries.
void Store::writeLedger(const Ledger& ledger) const {
    auto path = files::privateFile(kLedgerFile);
    if (!path) return;
    json::Json doc = json::Json::object();
    doc["owned"] = json::Json::array();
    for (const auto& id : ledger.owned) doc["owned"].push_back(id);
    doc["pending"] = json::Json::array();
    for (const auto& id : ledger.pending) doc["pending"].push_back(id);
    if (!files::writeText(*path, json::writeIndented(doc))) log::error("store: cannot write the ledger");
}

std::set<std::string> Store::owned() const { return readLedger().owned; }
std::set<std::string> Store::pending() const { return readLedger().pending; }

void Store::initialize(std::vector<ProductDefinition> definitions, StoreListener listener) {
    calls_.push_back("initialize");
    listener_ = std::move(listener);
    initialized_ = false;
    products_.clear();
    for (auto& d : definitions) {
        // Price and availability are fixed here, so a setPrice made after this call shows only at
        // the next initialize. ready_, by contrast, is read when the answer runs.
        Product p{d.id, d.type, {}, !unavailable_.count(d.id)};
        auto price = prices_.find(d.id);
        p.localizedPriceString = price != prices_.end() ? price->second : "0,99 €";
        products_.push_back(std::move(p));
    }
    later(0, [this] {
        if (!ready_) {
            if (listener_.initializeFailed) listener_.initializeFailed(failureReason_);
            return;
        }
        initialized_ = true;
        if (listener_.initialized) listener_.initialized(products_);
        const Ledger ledger = readLedger();
        for (const auto& p : products_)
            if ((p.type == ProductType::NonConsumable && ledger.owned.count(p.id)) || ledger.pending.count(p.id)) {
                // Copied because another initialize could replace products_ before the delivery
                // runs.
                const Product copy = p;
                later(0, [this, copy] { deliver(copy); });
            }
    });
}

std::optional<Product> Store::product(const std::string& id) const {
    for (const auto& p : products_)
        if (p.id == id) return p;
    return std::nullopt;
}

void Store::initiatePurchase(const std::string& id) {
    calls_.push_back("initiatePurchase " + id);
    // Taken out at once, so the scripted failure is spent even when another reason wins. An
    // uninitialised store or an unavailable product overrides it, but it takes precedence over
    // DuplicateTransaction.
    std::string failure = std::exchange(nextFailure_, {});
    std::optional<Product> p = product(id);
    if (!initialized_) failure = "PurchasingUnavailable";
    else if (!p) failure = "ProductUnavailable";
    else if (!p->availableToPurchase) failure = "ProductUnavailable";
    else if (failure.empty() && p->type == ProductType::NonConsumable && readLedger().owned.count(id)) failure = "DuplicateTransaction";
    Product target;
    if (p) target = *p;
    else target.id = id;
    later(0, [this, target, failure] {
        if (!failure.empty()) {
            if (listener_.purchaseFailed) listener_.purchaseFailed(target, failure);
            return;
        }
        deliver(target);
    });
}

void Store::deliver(const Product& p) {
    calls_.push_back("processPurchase " + p.id);
    PurchaseAnswer answer = listener_.processPurchase ? listener_.processPurchase(p) : PurchaseAnswer::Pending;
    // Read after the listener has answered, so ledger changes it made during the call, such as
    // confirming another product, are not overwritten. Without a processPurchase handler the
    // answer is Pending, and the product comes back at the next initialize. A completed consumable
    // leaves no entry.
    Ledger ledger = readLedger();
    if (answer == PurchaseAnswer::Pending) {
        ledger.pending.insert(p.id);
    } else {
        ledger.pending.erase(p.id);
        if (p.type == ProductType::NonConsumable) ledger.owned.insert(p.id);
    }
    writeLedger(ledger);
}

void Store::confirmPending(const Product& p) {
    calls_.push_back("confirmPending " + p.id);
    Ledger ledger = readLedger();
    // Nothing pending under this id means nothing to do, so a repeated confirmation leaves the
    // file untouched.
    if (!ledger.pending.erase(p.id)) return;
    if (p.type == ProductType::NonConsumable) ledger.owned.insert(p.id);
    writeLedger(ledger);
}

void Store::setReady(bool ready, std::string failureReason) {
    ready_ = ready;
    failureReason_ = std::move(failureReason);
}

void Store::setPrice(const std::string& id, std::string localizedPrice) { prices_[id] = std::move(localizedPrice); }

void Store::setUnavailable(const std::string& id, bool unavailable) {
    if (unavailable) unavailable_.insert(id);
    else unavailable_.erase(id);
}

void Store::failNextPurchase(std::string reason) { nextFailure_ = std::move(reason); }

} // namespace eng::platform
