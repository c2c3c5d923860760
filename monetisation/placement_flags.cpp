/*
 * Settles the rewarded-video flags: an earned reward pays or marks the open requests, and an
 * abandoned one returns them to idle.
 */
#include "monetisation/placement_flags.h"

#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/coin_wallet.h"
#include "framework/video_reward_targets.h"

namespace PlacementFlags {

namespace {
// A key that was never written counts as idle. A flag at 2 is not asked either, so a second reward
// does not pay it again and ClearAbandoned does not wipe it.
bool asked(const char* key) { return eng::Prefs::getInt(key, kIdle) == kAsked; }
} // namespace

void GrantEarnedReward() {
    if (asked(kDaily)) eng::Prefs::setInt(kDaily, kEarned);

    if (asked(kShop)) {
        eng::Prefs::setInt(kShop, kEarned);
        if (CoinWallet* wallet = CoinWallet::Current()) wallet->Credit(kShopVideoCoins);
        else eng::log::info("[Ads] no game balance to credit the video coins to");
    }

    if (asked(kGame)) {
        if (auto freeHint = VideoRewardTargets::FreeHint()) {
            freeHint();
            eng::Prefs::setInt(kGame, kIdle);
        } else {
            eng::Prefs::setInt(kGame, kEarned);
        }
    }

    if (asked(kLockedWorld)) {
        eng::Prefs::setInt(kLockedWorld, kEarned);
        eng::log::info("video was viewed from LockedWorld");
    }

    if (asked(kBoxGame)) {
        // Cleared before the callback runs, so if the callback sets the flag to 1 again, that new
        // request is not overwritten.
        eng::Prefs::setInt(kBoxGame, kIdle);
        if (auto secondWave = VideoRewardTargets::SecondWaveBox()) secondWave();
    }
}

void ClearAbandoned() {
    for (const char* key : kAll)
        if (asked(key)) eng::Prefs::setInt(key, kIdle);
}

} // namespace PlacementFlags
