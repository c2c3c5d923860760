/*
 * Drives a CoinController through a real scene at a fixed frame rate and checks the counter text
 * and the flying coins frame by frame. The fixture builds a canvas with a gift icon and the
 * controller, and the tests start flights from that icon with AnimateCoins. Text is sampled once
 * per stepped frame, so the expected values depend on the two timings set in the scene: a 30-frame
 * flight and a 6-frame gap between coins.
 */
#include "wordgame/coin_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/runner.h"
#include "framework/ui_build.h"
#include "framework/wordgame_utils.h"

namespace {

class CoinControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder keeps no pointers to what it makes. SetUp looks the controller and the icon
        // up again once the scene has run a frame.
        runner.scenes().add(0, "Game", [] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            eng::Node* source = eng::Node::createUI("GiftIcon", canvas);
            UiBuild::Place(source, {-200, -500}, {120, 120});
            // With this scale the icon covers 180 x 180 canvas units although its size is 120 x
            // 120, so a coin that copied the size alone would miss the corner check below.
            source->setLocalScale({1.5f, 1.5f, 1});
            CoinController* c = CoinControllerBuilder::Build(canvas);
            c->animationDuration = 0.5f; // 30 frames
            c->delayBetweenCoins = 0.1f; // 6 frames
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        counter = CoinController::Instance();
        ASSERT_NE(counter, nullptr);
        source = eng::findByName("GiftIcon");
        ASSERT_NE(source, nullptr);
    }

    std::string shown() const { return counter->coinsText->text(); }

    // The texts the counter shows, one entry per change, over `frames` frames.
    std::vector<std::string> changesOver(int frames) {
        std::vector<std::string> seen;
        std::string last = shown();
        for (int f = 0; f < frames; ++f) {
            runner.step();
            // Assigning inside push_back moves the baseline along, so a value that stays up for
            // several frames is recorded once.
            if (shown() != last) seen.push_back(last = shown());
        }
        return seen;
    }

    eng::test::Runner runner;
    CoinController* counter = nullptr;
    eng::Node* source = nullptr;
};

TEST_F(CoinControllerTest, TenCoinsStepTheTextAsEachLandsAndLandOnTheIcon) {
    counter->SetCoinsText(500);
    // The step is (700 - 500) / 10 = 20. Coin i lands on frame 30 + 6 * i, so the first shows 520
    // on frame 30 and the last shows 700 on frame 84, inside the 30 + 60 frames run here.
    counter->AnimateCoins(500, 700, std::vector<eng::Node*>(10, source));

    // Coin 0 lands after the flight time, each later one a gap after the one before.
    runner.runFrames(29);
    EXPECT_EQ(shown(), "500");
    runner.step();
    EXPECT_EQ(shown(), "520");
    const std::vector<std::string> rest = changesOver(60);
    EXPECT_EQ(rest, (std::vector<std::string>{"540", "560", "580", "600", "620", "640", "660", "680", "700"}));

    // Every coin went back to the pool, having reached the icon at the icon's size.
    const auto& copies = counter->coinPool->instantiatedObjects();
    EXPECT_EQ(copies.size(), 10u);
    const eng::Vector2 target = WordGame::Utilities::SwitchToRect(counter->animateTo.get(), counter->animationContainer.get());
    for (const auto& ref : copies) {
        eng::Node* coin = ref.get();
        ASSERT_NE(coin, nullptr);
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(coin->parent(), counter->animationContainer.get());
        EXPECT_NEAR(coin->anchoredPosition().x, target.x, 0.5f);
        EXPECT_NEAR(coin->anchoredPosition().y, target.y, 0.5f);
        EXPECT_NEAR(coin->sizeDelta().x, counter->animateTo->sizeDelta().x, 0.01f);
        EXPECT_NEAR(coin->localScale().x, 1, 1e-4f);
    }

    // A second flight reuses the copies.
    counter->AnimateCoins(700, 900, std::vector<eng::Node*>(10, source));
    runner.runFrames(100);
    EXPECT_EQ(counter->coinPool->instantiatedObjects().size(), 10u);
    EXPECT_EQ(shown(), "900");
}

TEST_F(CoinControllerTest, CoinTakesOffFromTheSourcesPlaceOnScreen) {
    counter->AnimateCoins(0, 1, {source});
    eng::Node* coin = nullptr;
    // No frame has run since AnimateCoins, so the active copy is still at its starting place.
    // Inactive copies are idle ones in the pool.
    for (const auto& ref : counter->coinPool->instantiatedObjects())
        if (ref.get() && ref->activeSelf()) coin = ref.get();
    ASSERT_NE(coin, nullptr);
    eng::Vector3 a[4], b[4];
    coin->worldCorners(a);
    source->worldCorners(b);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 0.5f);
        EXPECT_NEAR(a[i].y, b[i].y, 0.5f);
    }
}

TEST_F(CoinControllerTest, OneCoinShowsItsValueAfterTheFlightTimeOverAnyTextSetMeanwhile) {
    counter->SetCoinsText(500);
    counter->AnimateCoins(500, 500, {});
    runner.runFrames(40);
    EXPECT_EQ(shown(), "500") << "an empty list does nothing";

    counter->AnimateCoins(500, 575, {source});
    runner.runFrames(15);
    // Set on frame 15 of the flight. The landing on frame 30 must show the flight's own 575, not a
    // value worked out from this text.
    counter->SetCoinsText(1234);
    runner.runFrames(14);
    EXPECT_EQ(shown(), "1234");
    runner.step();
    EXPECT_EQ(shown(), "575");
}

TEST_F(CoinControllerTest, TruncatesTowardZeroAndTheLastCoinCarriesTheTarget) {
    struct Case {
        int from, to, coins;
        std::vector<std::string> expected;
    };
    // From -5 to 5 with four coins the exact values are -2.5, 0, 2.5 and 5. Truncation gives -2
    // where rounding down would give -3. From 0 to 10 with three coins, 3.33 and 6.67 become 3 and
    // 6, and the last coin shows exactly 10.
    const std::vector<Case> cases = {
        {0, 10, 3, {"3", "6", "10"}},
        {10, 0, 3, {"6", "3", "0"}},
        {-5, 5, 4, {"-2", "0", "2", "5"}},
    };
    for (const Case& c : cases) {
        counter->SetCoinsText(c.from);
        counter->AnimateCoins(c.from, c.to, std::vector<eng::Node*>(size_t(c.coins), source));
        EXPECT_EQ(changesOver(60), c.expected) << c.from << " -> " << c.to;
    }
}

} // namespace
