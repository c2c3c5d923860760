#include "monetisation/currency_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "framework/persistent.h"
#include "framework/ui_build.h"

namespace {

class CurrencyControllerTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    std::vector<std::string> events;
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            UiBuild::Label(canvas, "Balance", "", {0, 0}, {400, 100}, 40, eng::Color::white())
                ->node()
                .addComponent<CurrencyBallance>();
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        CurrencyController::onBalanceChanged().add([this] { events.push_back("changed"); });
        CurrencyBalanceIncreased().add([this](int32_t v) { events.push_back("increased " + std::to_string(v)); });
    }
    std::string shown() { return eng::findByName("Balance")->getComponent<eng::ui::Text>()->text(); }
};

TEST_F(CurrencyControllerTest, CreditsAndDebitsKeepTheBalanceAndTheTextFollows) {
    EXPECT_EQ(shown(), "1000");
    CurrencyController::CreditBalance(250);
    EXPECT_EQ(CurrencyController::GetBalance(), 1250);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "increased 250"}));
    EXPECT_EQ(shown(), "1250");

    events.clear();
    EXPECT_FALSE(CurrencyController::DebitBalance(1251));
    EXPECT_EQ(CurrencyController::GetBalance(), 1250);
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(CurrencyController::DebitBalance(1250));
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(shown(), "0");
}

} // namespace
