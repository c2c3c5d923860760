#include "monetisation/shop_scenes.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/interface_terms.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "monetisation/coin_packs.h"
#include "monetisation/placement_flags.h"
#include "monetisation/price_handler.h"
#include "monetisation/shop_controller.h"

namespace ShopScenes {

namespace {

using eng::Node;

void coinPicture(Node* parent, eng::Vector2 pos, float size) {
    Node* coin = Node::createUI("Coin", parent);
    UiBuild::Place(coin, pos, {size, size});
    auto* disc = coin->addComponent<eng::ui::Image>();
    disc->setSprite(Theme::Circle());
    disc->setColor(Theme::kCoin);
    disc->raycastTarget = false;
}

// The shop's content on `parent` (a screen or a panel): a title unless the scene's top bar shows
// one, one row per pack with its price and buy button, and the free-coins button, with the
// PriceHandler on `parent`.
void buildShopContent(Node* parent, float top, bool withTitle) {
    auto* prices = parent->addComponent<PriceHandler>();
    if (withTitle)
        UiBuild::TermLabel(parent, "Title", "shop_title", "Shop", {0, top}, {900, 110}, Theme::kFontTitle,
                           Theme::kTextOnColour)
            ->setFontStyle(eng::ui::FontStyle::Bold);
    for (size_t i = 0; i < CoinPacks::kAll.size(); ++i) {
        const CoinPack& pack = CoinPacks::kAll[i];
        const float y = top - 200 - float(i) * 200;
        Node* row = UiBuild::Panel(parent, "Pack" + std::to_string(pack.coins), {0, y}, {940, 170}, Theme::kPanel);
        row->getComponent<eng::ui::Image>()->raycastTarget = false;
        coinPicture(row, {-390, 0}, 90);
        UiBuild::Label(row, "Amount", pack.amountText, {-170, 0}, {300, 100}, Theme::kFontHeading, Theme::kText)
            ->setFontStyle(eng::ui::FontStyle::Bold);
        std::string productId = pack.productId;
        // Until the store is ready (the button is off meanwhile) the caption says what it is for;
        // not a followed term, so a language change never replaces a price shown later.
        auto* buy = UiBuild::Button(row, "Buy" + std::to_string(pack.coins), InterfaceTerms::Term("button_buy", "Buy"),
                                    {270, 0}, {340, 130}, Theme::kPrimary);
        buy->onClick.add([productId] {
            if (ShopController* shop = ShopController::instanse.get()) shop->BuyProductID(productId);
        });
        // The price is the button's caption: the store's localised price once it is ready.
        if (Node* label = buy->node().find("Label")) prices->priceTexts[i] = label->getComponent<eng::ui::Text>();
        prices->buyButtons[i] = buy;
    }
    const float videoY = top - 200 - 5 * 200 - 20;
    auto* watch = UiBuild::TermButton(parent, "WatchButton", "shop_free_coins", "Free coins", {-120, videoY},
                                      {560, 150}, Theme::kPositive);
    Node* reward = Node::createUI("WatchReward", parent);
    UiBuild::Place(reward, {290, videoY}, {220, 120});
    coinPicture(reward, {-60, 0}, 70);
    UiBuild::Label(reward, "Amount", std::to_string(PlacementFlags::kShopVideoCoins), {40, 0}, {140, 100},
                   Theme::kFontHeading, Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    prices->WatchButton = eng::Ref<Node>(&watch->node());
    prices->TextWatchButton = eng::Ref<Node>(reward->find("Amount"));
    eng::Ref<PriceHandler> pricesRef(prices);
    watch->onClick.add(eng::bind(pricesRef, &PriceHandler::WatchVideoForCoins));
}

} // namespace

void AddShopScreen(Node* canvas, ScreenController& screens) {
    Node* shop = ScreenBuild::NewScreen(canvas, "ShopScreen", ScreenController::ShopScreenId);
    // On the canvas, so the store starts with the scene rather than when the shop is first shown.
    canvas->addComponent<ShopController>();
    Node* content = Node::createUI("ShopContent", shop);
    UiBuild::Stretch(content);
    buildShopContent(content, 640, false);
    screens.screens.push_back(eng::Ref<Screen>(shop->getComponent<Screen>()));

    // The way in: a coin-coloured "Shop" pill on the main screen, across from the coin counter.
    Node* main = canvas->find("MainScreen");
    if (!main) return;
    auto* open = UiBuild::TermButton(main, "ShopButton", "shop_title", "Shop", {0, 0}, {300, 110}, Theme::kCoin);
    UiBuild::Pin(&open->node(), {0, 1}, {Theme::kMargin, -Theme::kMargin}, {300, 110});
    if (Node* label = open->node().find("Label")) label->getComponent<eng::ui::Text>()->setColor(Theme::kText);
    open->onClick.add([] {
        if (ScreenController* sc = ScreenController::Instance()) sc->Show(ScreenController::ShopScreenId);
    });
}

Node* BuildShopCanvas() {
    // The store starts with the scene, not when the shop is first opened.
    Node::create("CoinShop")->addComponent<ShopController>();
    Node* canvas = UiBuild::NewCanvas("ShopCanvas", 50);
    Node* panel = Node::createUI("ShopPanel", canvas);
    UiBuild::Stretch(panel);
    UiBuild::AddImage(panel, Theme::kBackground);
    buildShopContent(panel, 760, true);
    // Above the strip a banner takes at the bottom.
    auto* close = UiBuild::TermButton(panel, "CloseShopButton", "button_close", "Close", {0, -720},
                                      {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kSecondary);
    eng::Ref<Node> canvasRef(canvas);
    close->onClick.add([canvasRef] {
        if (Node* c = canvasRef.get()) c->setActive(false);
    });
    canvas->setActive(false);
    return canvas;
}

} // namespace ShopScenes
