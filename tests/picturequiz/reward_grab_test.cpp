// The reward grab of an achievement item: the balance is paid and saved at once, the reward
// count goes down without going below 0, the labels count by one a frame, a reward pays once,
// and labels that hold no number store nothing.
#include "picturequiz/grab_money_handler.h"

#include <fstream>
#include <sstream>

#include "engine/storage/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/json.h"
#include "engine/util/log.h"
#include "store_fixture.h"

namespace {

// Wires one reward item to a fresh store: the reward label and the button are handed to the
// handler.
class RewardGrabTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        WriteStreaming("English.json", LanguageFile("PLAY"));
        Start();
        store = MakeStore();
        eng::Node* item = eng::Node::createUI("Reward");
        grab = item->addComponent<GrabMoneyHandler>();
        reward = eng::Node::createUI("Amount", item)->addComponent<eng::ui::Text>();
        // The balance label is not handed over; it carries the name kBalanceName so that the
        // handler can find it.
        balance = eng::Node::createUI(GrabMoneyHandler::kBalanceName)->addComponent<eng::ui::Text>();
        eng::Node* button = eng::Node::createUI("GrabButton", item);
        button->addComponent<eng::ui::Button>();
        grab->GrabButton = button;
        grab->scoreAmountText = reward;
        runner->runFrames(1);
    }
    std::string SavedText() const {
        std::ifstream in(PrivateFile("saves.json"));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The private folder starts without a save, so the file's existence tells whether a grab has
    // written one.
    bool Saved() const { return fs::exists(PrivateFile("saves.json")); }

    DataManager* store = nullptr;
    GrabMoneyHandler* grab = nullptr;
    eng::ui::Text* reward = nullptr;
    eng::ui::Text* balance = nullptr;
};

TEST_F(RewardGrabTest, PaysAndSavesAtOnceThenCountsTheLabels) {
    reward->setText("50");
    balance->setText("200");
    eng::Prefs::setInt("NoGrabedAc", 2);
    const int before = store->GetCoinsCount();
    grab->GrabMoney();

    // No frame has run since GrabMoney, so the payment, the lowered count and the save all happen
    // inside the call and do not wait for the animation.
    EXPECT_EQ(store->GetCoinsCount(), before + 50);
    EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc", 0), 1);
    ASSERT_TRUE(Saved());
    std::optional<eng::json::Json> saved = eng::json::parse(SavedText());
    ASSERT_TRUE(saved && saved->is_object());
    EXPECT_EQ((*saved)["coinsCount"].get<int>(), before + 50);
    bool money = false;
    // The entry named "money" holds an amount in currentLevel, not a level; in this new store it
    // equals the 50 just earned.
    for (const auto& e : (*saved)["levelsInfo"])
        if (e["directoryName"] == "money") money = e["currentLevel"].get<int>() == 50;
    EXPECT_TRUE(money) << SavedText();
    EXPECT_FALSE(grab->GrabButton->getComponent<eng::ui::Button>()->interactable());

    // One coin a frame: after 25 frames 50 has dropped to 25 and 200 has risen to 225. The next 30
    // frames are 5 more than needed, which shows the count stops at 0 and 250.
    runner->runFrames(25);
    EXPECT_EQ(reward->text(), "25");
    EXPECT_EQ(balance->text(), "225");
    runner->runFrames(30);
    EXPECT_EQ(reward->text(), "0");
    EXPECT_EQ(balance->text(), "250");
    EXPECT_FALSE(grab->startAnimation);
    EXPECT_TRUE(eng::log::capturedContains("1previousValue is 2"));
    EXPECT_TRUE(eng::log::capturedContains("NoGrabedAc is 1"));

    // A second press of the same reward pays nothing.
    reward->setText("50");
    grab->GrabMoney();
    EXPECT_EQ(store->GetCoinsCount(), before + 50);
    EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc", 0), 1);
}

TEST_F(RewardGrabTest, TheRewardCountStopsAtZero) {
    reward->setText("5");
    balance->setText("0");
    grab->GrabMoney();
    // The count was never stored in this test. The default of -7 tells a written 0 from a missing
    // key.
    EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc", -7), 0);
}

TEST_F(RewardGrabTest, LabelsWithoutANumberStoreNothing) {
    struct Case {
        const char* reward;
        // One label without digits, one empty and one that begins with digits but is no whole
        // number. The second row shows that a bad balance label also stops the payment, though the
        // reward reads as 50.
        const char* balance;
    } cases[] = {{"lots", "200"}, {"50", ""}, {"12.5", "200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reward) + "|" + c.balance);
        // Cleared for each row, so the message found below was logged by this grab.
        eng::log::clearCaptured();
        reward->setText(c.reward);
        balance->setText(c.balance);
        eng::Prefs::setInt("NoGrabedAc", 3);
        const int before = store->GetCoinsCount();
        grab->GrabMoney();
        EXPECT_EQ(store->GetCoinsCount(), before);
        EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc", 0), 3);
        // The rows share one private folder, so a write by any earlier row would fail here too.
        EXPECT_FALSE(Saved());
        EXPECT_FALSE(grab->startAnimation);
        // The button stays usable after a refusal, and the same handler is pressed again in the
        // next row.
        EXPECT_TRUE(grab->GrabButton->getComponent<eng::ui::Button>()->interactable());
        EXPECT_TRUE(eng::log::capturedContains("holds no whole number"));
    }
}

} // namespace
