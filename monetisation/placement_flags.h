#pragma once
// The rewarded-video placement flags: plain integer preferences, one per screen that can ask
// for a video. 0 idle, 1 a screen asked for a video, 2 the reward was earned and the asking
// screen still has to act on it. A screen writes 1 and asks for a video; when a video of either
// network reports an earned reward, GrantEarnedReward acts on every flag that holds 1, in this
// order, each independently:
//   "fromDaily"       -> 2
//   "fromShop"        -> 2, and 150 coins to the running game's wallet (its counter follows)
//   "fromGame"        -> the running picture-answer level's free letter and 0; with no such
//                        level (the picture quiz asked) -> 2, for its level screen to act on
//   "fromLockedWorld" -> 2
//   "fromBoxGame"     -> 0, and one more gift-box round of the level-complete popup
// A target that is not there (no wallet, no popup) is skipped; the flag is written all the same.
//
// A request that ends without a reward (no video to show, or one closed before its end) puts
// every flag still at 1 back to 0, and so does the ad layer's start: an earned reward only ever
// pays the request that was watched, never one abandoned earlier.
#include <array>
#include <cstdint>

namespace PlacementFlags {

inline constexpr const char* kDaily = "fromDaily";
inline constexpr const char* kShop = "fromShop";
inline constexpr const char* kGame = "fromGame";
inline constexpr const char* kLockedWorld = "fromLockedWorld";
inline constexpr const char* kBoxGame = "fromBoxGame";
inline constexpr std::array<const char*, 5> kAll{kDaily, kShop, kGame, kLockedWorld, kBoxGame};

inline constexpr int32_t kIdle = 0;
inline constexpr int32_t kAsked = 1;
inline constexpr int32_t kEarned = 2;

// What the shop's video pays into the running game's balance.
inline constexpr int32_t kShopVideoCoins = 150;

void GrantEarnedReward();
void ClearAbandoned();

} // namespace PlacementFlags
