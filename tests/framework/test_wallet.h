#pragma once
// A game's coin wallet for tests: registered while it lives, holding a plain balance, so a test
// can see what the shop and the ad rewards credit to the running game.
#include <cstdint>

#include "engine/core/node.h"
#include "framework/coin_wallet.h"

struct TestWallet : eng::Component, CoinWallet {
    ENG_COMPONENT(TestWallet, "Test.Wallet")
public:
    int32_t coins = 0;
    void onCreate() override { CoinWallet::Register(this, this); }
    void onDestroy() override { CoinWallet::Unregister(this); }
    int32_t Balance() const override { return coins; }
    void Credit(int32_t c) override { coins += c; }
};
