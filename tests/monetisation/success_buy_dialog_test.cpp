#include "monetisation/success_buy_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "framework/coin_wallet.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/ui_build.h"

namespace {

class SuccessBuyDialogTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    int quizCoins = 0;
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {
            std::vector<eng::Template> slots = DialogTemplates::Standard();
            slots[size_t(DialogType::SuccessBuy)] = SuccessBuyDialog::Template();
            DialogTemplates::CreateDialogLayer(std::move(slots));
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner.start());
        CoinWallet::creditPictureQuiz = [this](int32_t c) { quizCoins += c; };
        runner.step();
    }
    SuccessBuyDialog* open(int option) {
        eng::Prefs::setInt("buyOption", option);
        DialogController::instance->ShowDialog(DialogType::SuccessBuy, DialogShow::REPLACE_CURRENT);
        runner.runSeconds(0.5);
        return eng::findFirst<SuccessBuyDialog>();
    }
    static std::string text(const eng::Ref<eng::Node>& n) {
        return n.get() ? n->getComponentInChildren<eng::ui::Text>(true)->text() : "?";
    }
};

TEST_F(SuccessBuyDialogTest, ShowsThePackAndItsOkAddsNothing) {
    SuccessBuyDialog* d = open(4);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->coinsBuyZone->activeSelf());
    EXPECT_EQ(text(d->coinsAmount), "12 000");
    EXPECT_EQ(text(d->textDialog), "");
    d->PressOkButton();
    EXPECT_EQ(quizCoins, 0);
}

TEST_F(SuccessBuyDialogTest, AVideoRewardIsCollectedOnceOnOk) {
    eng::Prefs::setInt("amountToReward", 150);
    SuccessBuyDialog* d = open(100);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d->coinsAmount), "150");
    d->PressOkButton();
    d->PressOkButton(); // a second tap while it hides
    EXPECT_EQ(quizCoins, 150);
}

TEST_F(SuccessBuyDialogTest, AnOptionOutsideTheTableKeepsTheTemplateAndGrantsNothing) {
    SuccessBuyDialog* d = open(7);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->coinsBuyZone->activeSelf());
    EXPECT_EQ(text(d->titleDialog), "Thank you!");
    d->PressOkButton();
    EXPECT_EQ(quizCoins, 0);
}

} // namespace
