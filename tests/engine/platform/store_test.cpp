/*
 * Plays purchases through the simulated store and checks the order in which its listener is
 * called. The fixture's listener turns each callback into a line of text in `log`, and the tests
 * compare those lines. Answers arrive on later frames, so a test has to step the runner between a
 * purchase and its check. What has to survive a new run of the game goes through the ledger file,
 * which restart() leaves in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/store.h"
#include "engine/storage/files.h"
#include "engine/test/runner.h"

using namespace eng;
using namespace eng::platform;

namespace {

class StoreSim : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "store", [] {});
        runner.start();
        runner.step();
    }
    // Initialises as the game does and answers every purchase with `answer`.
    void init(PurchaseAnswer answer = PurchaseAnswer::Complete) {
        // The callback below reads this member when it is called, so a test can change the answer
        // after init() without registering a new listener.
        answer_ = answer;
        StoreListener l;
        l.initialized = [this](const std::vector<Product>& ps) {
            for (const auto& p : ps) log.push_back("initialized " + p.id + " " + p.localizedPriceString + (p.availableToPurchase ? "" : " (unavailable)"));
        };
        l.initializeFailed = [this](const std::string& r) { log.push_back("initializeFailed " + r); };
        l.processPurchase = [this](const Product& p) {
            log.push_back("process " + p.id);
            return answer_;
        };
        l.purchaseFailed = [this](const Product& p, const std::string& r) { log.push_back("failed " + p.id + " " + r); };
        // The catalogue holds one product of each kind because they end differently: a completed
        // consumable is not kept as owned, a non-consumable is.
        Store::get().initialize({{"coins_2500", ProductType::Consumable}, {"no_ads", ProductType::NonConsumable}}, l);
        runner.runFrames(3);
    }
    // A new run of the game: the simulator forgets everything but its ledger file.
    void restart() {
        Store::get().reset();
        log.clear();
    }
    test::Runner runner;
    std::vector<std::string> log;
    PurchaseAnswer answer_ = PurchaseAnswer::Complete;
};

using Log = std::vector<std::string>;

TEST_F(StoreSim, ReadyWithLocalizedPricesOrFailed) {
    // Price and availability are set before init(), since the listener is told about them while
    // the store initialises. A product that is unavailable is still reported, only marked as such.
    Store::get().setPrice("coins_2500", "4,99 €");
    Store::get().setUnavailable("no_ads");
    init();
    EXPECT_EQ(log, (Log{"initialized coins_2500 4,99 €", "initialized no_ads 0,99 € (unavailable)"}));
    EXPECT_EQ(Store::get().product("coins_2500")->localizedPriceString, "4,99 €");

    restart();
    Store::get().setReady(false, "NoProductsAvailable");
    init();
    EXPECT_EQ(log, (Log{"initializeFailed NoProductsAvailable"}));
    // After a failed initialisation a purchase is still answered through purchaseFailed, with the
    // id that was asked for.
    Store::get().initiatePurchase("coins_2500");
    runner.step();
    EXPECT_EQ(log.back(), "failed coins_2500 PurchasingUnavailable");
}

TEST_F(StoreSim, PurchasesCompleteFailOrStayPendingUntilConfirmed) {
    init();
    log.clear();
    Store& store = Store::get();
    store.initiatePurchase("coins_2500");
    EXPECT_TRUE(log.empty()) << "answers come on a later frame";
    runner.step();
    // The forced failure is used up by one purchase: the later purchase of the same product gets
    // through to processPurchase again.
    store.failNextPurchase("UserCancelled");
    store.initiatePurchase("coins_2500");
    runner.step();
    store.initiatePurchase("unknown");
    runner.step();
    EXPECT_EQ(log, (Log{"process coins_2500", "failed coins_2500 UserCancelled", "failed unknown ProductUnavailable"}));
    EXPECT_TRUE(store.pending().empty());
    EXPECT_TRUE(store.owned().empty()) << "consumables are never owned";

    log.clear();
    answer_ = PurchaseAnswer::Pending;
    store.initiatePurchase("coins_2500");
    runner.step();
    EXPECT_EQ(store.pending(), (std::set<std::string>{"coins_2500"}));

    // Nothing credited it in this run: the next run gets it again.
    restart();
    init(PurchaseAnswer::Complete);
    // The unfinished purchase is delivered during init(), without a new initiatePurchase. The
    // answer Complete then takes it off the pending set.
    EXPECT_EQ(log.back(), "process coins_2500");
    EXPECT_TRUE(store.pending().empty());

    answer_ = PurchaseAnswer::Pending;
    store.initiatePurchase("no_ads");
    runner.step();
    // Confirming settles a pending purchase without asking the listener again, and a
    // non-consumable becomes owned at that point.
    store.confirmPending(*store.product("no_ads"));
    EXPECT_TRUE(store.pending().empty());
    EXPECT_EQ(store.owned(), (std::set<std::string>{"no_ads"}));
}

TEST_F(StoreSim, OwnedNonConsumablesAreRestoredFromTheLedger) {
    init();
    Store::get().initiatePurchase("no_ads");
    runner.step();
    Store::get().initiatePurchase("no_ads");
    runner.step();
    EXPECT_EQ(log.back(), "failed no_ads DuplicateTransaction");
    ASSERT_TRUE(files::exists(*files::privateFile(Store::kLedgerFile)));

    restart();
    init();
    // An owned product comes back through the same processPurchase callback as a new purchase,
    // after the products were reported. A listener therefore has to cope with being given it again
    // in each run.
    EXPECT_EQ(log, (Log{"initialized coins_2500 0,99 €", "initialized no_ads 0,99 €", "process no_ads"}));

    // A ledger that is not JSON is read as empty, never as a crash.
    files::writeText(*files::privateFile(Store::kLedgerFile), "{\"owned\":[");
    restart();
    init();
    // Just the two "initialized" lines: with the ledger unreadable, no_ads is not restored.
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
