#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/platform/ad_network_a.h"
#include "engine/platform/store.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/coin_wallet.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/ui_build.h"
#include "monetisation/ad_scenes.h"
#include "monetisation/price_handler.h"
#include "monetisation/shop_controller.h"
#include "monetisation/shop_scenes.h"
#include "monetisation/shop_to_open.h"
#include "monetisation/success_buy_dialog.h"
#include "tests/framework/test_wallet.h"

namespace {

using eng::platform::Store;

using Wallet = TestWallet;

constexpr const char* k12000 = "com.lodvenarc.vimek9_12000coins";

class ShopTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    bool withWallet = true;
    int stored = 0;

    void SetUp() override {
        Store::get().reset();
        eng::platform::AdNetworkA::get().reset();
        eng::net::Http::useScripted();
    }
    void start() {
        runner.scenes().add(0, "Shop", [this] {
            AdScenes::PlaceAdControllers();
            DialogTemplates::CreateDialogLayer();
            if (withWallet) eng::Node::create("Wallet")->addComponent<Wallet>();
            ShopScenes::BuildShopCanvas()->setActive(true);
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner.start());
        CoinWallet::creditStored = [this](int32_t c) {
            stored += c;
            return true;
        };
        runner.runFrames(4);
    }
    PriceHandler& prices() { return *eng::findFirst<PriceHandler>(); }
    Wallet* wallet() { return eng::findFirst<Wallet>(); }
    std::string dialogAmount() {
        auto* d = eng::findFirst<SuccessBuyDialog>();
        return d ? d->scoreAmountText->text() : "(no dialog)";
    }
};

TEST_F(ShopTest, ButtonsStayOffUntilTheStoreIsReadyEvenWithPricesFromAnEarlierRun) {
    Store::get().setReady(false);
    eng::Prefs::setString("1000CoinsPrice", "0,99 €");
    start();
    for (auto& b : prices().buyButtons) EXPECT_FALSE(b->interactable());
    EXPECT_TRUE(prices().WatchButton->getComponent<eng::ui::Button>()->interactable());
    EXPECT_EQ(prices().priceTexts[0]->text(), "Buy");
}

TEST_F(ShopTest, AReadyStoreShowsItsPricesAndABoughtPackReachesTheRunningGame) {
    Store::get().setPrice(k12000, "9,99 €");
    start();
    EXPECT_EQ(prices().priceTexts[3]->text(), "9,99 €");
    EXPECT_EQ(eng::Prefs::getString("12000CoinsPrice"), "9,99 €");
    for (auto& b : prices().buyButtons) EXPECT_TRUE(b->interactable());

    prices().buyButtons[3]->onClick.invoke();
    runner.runSeconds(0.5);
    EXPECT_EQ(wallet()->coins, 12000);
    EXPECT_EQ(eng::Prefs::getInt("buyOption"), 4);
    EXPECT_EQ(dialogAmount(), "12 000");
    EXPECT_TRUE(Store::get().pending().empty());

    // A second purchase replaces the dialog that shows.
    prices().buyButtons[0]->onClick.invoke();
    runner.runSeconds(0.5);
    EXPECT_EQ(wallet()->coins, 13000);
    EXPECT_EQ(eng::findAll<SuccessBuyDialog>().size(), 1u);
    EXPECT_EQ(dialogAmount(), "1 000");
}

TEST_F(ShopTest, WithNoGameRunningTheCoinsAreStoredAndAFailedStoreKeepsThePurchasePending) {
    withWallet = false;
    start();
    ShopController::instanse->BuyProductID("com.lodvenarc.vimek9_2500coins");
    runner.runSeconds(0.5);
    EXPECT_EQ(stored, 2500);
    EXPECT_EQ(dialogAmount(), "2 500");

    CoinWallet::creditStored = [](int32_t) { return false; };
    ShopController::instanse->BuyProductID("com.lodvenarc.vimek9_5000coins");
    runner.runSeconds(0.5);
    EXPECT_EQ(Store::get().pending().count("com.lodvenarc.vimek9_5000coins"), 1u);
}

TEST_F(ShopTest, AWatchedShopVideoPaysAtOnceAndOpensTheDialogOnTheNextFrame) {
    int quiz = 0;
    start();
    CoinWallet::creditPictureQuiz = [&quiz](int32_t c) { quiz += c; };
    runner.runSeconds(2.5); // the ad network is chosen
    prices().WatchVideoForCoins();
    runner.runFrames(8);
    EXPECT_EQ(wallet()->coins, 150);
    EXPECT_EQ(eng::Prefs::getInt("fromShop"), 0);
    EXPECT_EQ(eng::Prefs::getInt("buyOption"), 100);
    EXPECT_EQ(prices().TextWatchButton->getComponent<eng::ui::Text>()->text(), "150");
    runner.runSeconds(0.5);
    EXPECT_EQ(dialogAmount(), "150");
    eng::findFirst<SuccessBuyDialog>()->PressOkButton();
    EXPECT_EQ(quiz, 150);
}

} // namespace

namespace {

TEST(ShopToOpenTest, OpensItsPanelAndWithoutOneOnlyLogs) {
    eng::test::Runner runner;
    eng::Node* panel = eng::Node::create("ShopPanel");
    panel->setActive(false);
    auto* opener = eng::Node::create("Opener")->addComponent<ShopToOpen>();
    opener->OpenShop();
    EXPECT_TRUE(eng::log::capturedContains("no shop panel"));
    opener->Shop = panel;
    opener->OpenShop();
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
