#pragma once
// One headless engine per test with a scene the test builds, captured logs, and a stand-in for
// the word game's controller: a CoinWallet registered under the word game's type name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/coin_wallet.h"
#include "tests/framework/captured_logs.h"

// What the pixelate and zoom steps see of the word game: its balance, taken through Spend.
class FakeWordGame : public eng::Component, public CoinWallet {
    ENG_COMPONENT(FakeWordGame, "WordGame.GameController")
public:
    int32_t coins = 0;
    int32_t Balance() const override { return coins; }
    void Credit(int32_t c) override { coins += c; }
    bool Spend(int32_t c) override {
        if (c < 0 || coins < c) return false;
        coins -= c;
        return true;
    }
    void onCreate() override { CoinWallet::Register(this, this); }
    void onDestroy() override { CoinWallet::Unregister(this); }
};

// Any other game's wallet (this quiz's own store, say): not the word game's.
class OtherWallet : public eng::Component, public CoinWallet {
    ENG_COMPONENT(OtherWallet, "Test.OtherWallet")
public:
    int32_t coins = 1000;
    int32_t Balance() const override { return coins; }
    void Credit(int32_t c) override { coins += c; }
    bool Spend(int32_t c) override {
        coins -= c;
        return true;
    }
    void onCreate() override { CoinWallet::Register(this, this); }
};

class RevealTest : public ::testing::Test {
protected:
    // The builder runs as the first scene's builder; the scene is live after this returns.
    void Start(std::function<void()> build) {
        runner.reset();
        runner = std::make_unique<eng::test::Runner>();
        runner->scenes().add(0, "Main", std::move(build));
        ASSERT_TRUE(runner->start());
        runner->step();
        eng::log::clearCaptured();
    }
    void Frames(int n) { runner->runFrames(n); }

    static int LogLines(const std::string& part) { return CapturedLogs::Lines(part); }

    std::unique_ptr<eng::test::Runner> runner;
};

#include <any>
#include <vector>

#include "letterboard/board_host.h"
#include "picturequiz/ui_manager.h"

// The picture quiz's balance and prices as the board operations see them, paid the way the
// data store pays: every hint event takes its price.
class FakeQuizStore : public LetterBoardHost {
public:
    int coins = 0;
    int price = 10;
    struct Raised {
        int hint;
        std::any value;
    };
    std::vector<Raised> raised;

    FakeQuizStore() {
        LetterBoardHost::Install(this);
        UIManager::OnHintUsed.add([this](int hint, const std::any& value) {
            coins -= price;
            raised.push_back({hint, value});
        });
    }
    ~FakeQuizStore() override {
        LetterBoardHost::Uninstall(this);
        UIManager::OnHintUsed.removeAll();
    }
    std::optional<int> Coins() const override { return coins; }
    std::optional<int> HintCost(int) const override { return price; }
};
