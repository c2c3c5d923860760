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

    static int LogLines(const std::string& part) {
        int n = 0;
        for (const auto& line : eng::log::captured())
            if (line.text.find(part) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<eng::test::Runner> runner;
};
