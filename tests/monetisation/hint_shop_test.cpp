#include "monetisation/hint_shop.h"

#include <gtest/gtest.h>

#include "engine/test/runner.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/dialogs.h"
#include "framework/ui_build.h"
#include "monetisation/hint_shop_markers.h"

namespace {

class HintShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogServices::hint = &hint;
        runner.scenes().add(0, "Shop", [this] {
            std::vector<eng::Template> slots = DialogTemplates::Standard();
            slots[size_t(DialogType::Shop)] = HintShop::ShopTemplate();
            DialogTemplates::CreateDialogLayer(std::move(slots));
            purchaser = eng::Node::create("Purchaser")->addComponent<Purchaser>();
            purchaser->iapItems = {{"five", IAPItem::PType::Consumable, 0.99f, 5},
                                   {"twelve", IAPItem::PType::Consumable, 2.5f, 12}};
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
    }
    void TearDown() override { DialogServices::hint = nullptr; }

    ShopDialog* OpenShop() {
        DialogController::instance->ShowDialog(DialogType::Shop, DialogShow::REPLACE_CURRENT);
        runner.runSeconds(0.5);
        return dynamic_cast<ShopDialog*>(DialogController::instance->current.get());
    }

    eng::test::Runner runner;
    StoredValue<int32_t> hint{"hint", 5};
    Purchaser* purchaser = nullptr;
};

} // namespace

TEST_F(HintShopTest, RowsShowTheOffersAndABuyCreditsItsHintsAtOnce) {
    ShopDialog* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->numHintTexts.size(), 3u);
    EXPECT_EQ(shop->numHintTexts[0]->text(), "5 hints");
    EXPECT_EQ(shop->priceTexts[0]->text(), "0.99$");
    EXPECT_EQ(shop->numHintTexts[1]->text(), "12 hints");
    EXPECT_EQ(shop->priceTexts[1]->text(), "2.5$");
    // The third row has no offer in this table and keeps its text.
    EXPECT_EQ(shop->numHintTexts[2]->text(), "");

    hint.SetValue(0);
    ASSERT_TRUE(eng::ui::tapNode(*shop->node().find("Panel/Offer1/BuyButton")));
    runner.runSeconds(0.5);
    EXPECT_EQ(hint.GetValue(), 12);
    EXPECT_EQ(DialogController::instance->CurrentDialogType(), -1);

    shop = OpenShop();
    shop->OnBuyProduct(2);
    shop->OnBuyProduct(-1);
    EXPECT_EQ(hint.GetValue(), 12);
    EXPECT_TRUE(shop->IsShowing());
    // An offer never takes hints away, and a balance below zero is mended first.
    purchaser->iapItems[0].value = -3;
    hint.SetValue(-2);
    shop->OnBuyProduct(0);
    EXPECT_EQ(hint.GetValue(), 0);
}

TEST_F(HintShopTest, PurchaseMarkersHideTheirObjectOrLockTheirButton) {
    eng::Node* hidden = eng::Node::createUI("Hidden");
    hidden->addComponent<IAPObject>();
    eng::ui::Button* button = UiBuild::Button(nullptr, "Buy", "Buy", {0, 0}, {100, 100}, {1, 1, 1, 1});
    button->node().addComponent<IAPProductButton>();
    runner.runFrames(2);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(button->interactable());
}
