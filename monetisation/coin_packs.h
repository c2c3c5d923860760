#pragma once
// The five coin packs the shop sells: consumable store products with the same id on every
// store. The pack's number (1 to 5) is what "buyOption" holds while the success dialog shows it.
#include <array>
#include <cstdint>
#include <string_view>

struct CoinPack {
    int32_t option;        // 1..5, the value of "buyOption"
    const char* productId; // the same on every store
    int32_t coins;
    const char* priceKey;   // plain preference holding the store's localised price
    const char* amountText; // as the success dialog shows it
};

namespace CoinPacks {

inline constexpr std::array<CoinPack, 5> kAll{{
    {1, "com.lodvenarc.vimek9_1000coins", 1000, "1000CoinsPrice", "1 000"},
    {2, "com.lodvenarc.vimek9_2500coins", 2500, "2500CoinsPrice", "2 500"},
    {3, "com.lodvenarc.vimek9_5000coins", 5000, "5000CoinsPrice", "5 000"},
    {4, "com.lodvenarc.vimek9_12000coins", 12000, "12000CoinsPrice", "12 000"},
    {5, "com.lodvenarc.vimek9_30000coins", 30000, "30000CoinsPrice", "30 000"},
}};

// "buyOption" after a watched shop video.
inline constexpr int32_t kVideoRewardOption = 100;

// The pack of that product id (ordinal comparison), or null.
inline const CoinPack* ByProductId(std::string_view id) {
    for (const CoinPack& p : kAll)
        if (id == p.productId) return &p;
    return nullptr;
}

// The pack of that "buyOption" value, or null.
inline const CoinPack* ByOption(int32_t option) {
    for (const CoinPack& p : kAll)
        if (p.option == option) return &p;
    return nullptr;
}

} // namespace CoinPacks
