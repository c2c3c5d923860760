/*
 * Counts completed levels, logs where an ad would come up, and passes the settings fetch on to the
 * installed hook. The static instance and hook outlive any scene, so a callback registered during
 * static initialisation clears both on an engine reset.
 */
#include "framework/monetisation_standin.h"

#include "engine/storage/prefs.h"
#include "engine/util/log.h"

eng::Ref<AdmobController> AdmobController::instance;

namespace {
const bool kResetRegistered = (eng::onReset([] {
                                   AdmobController::instance.reset();
                                   GTil::initHook = nullptr;
                               }),
                               true);

bool AdsRemoved() { return eng::Prefs::getInt("removeAds", 0) != 0; }
} // namespace

void AdmobController::onCreate() { instance = this; }

void AdmobController::ShowBanner() {}
void AdmobController::HideBanner() {}

void AdmobController::ShowInterstitial() { eng::log::info("[AdmobController] no interstitial loaded"); }

void AdmobController::Ads_Check() {
    ++completedLevels;
    eng::log::info("[AdmobController] levels since the last interstitial: " + std::to_string(completedLevels));
    if (completedLevels < 3) return;
    // Reset before the purchase check, so the count starts over either way: calls 1 and 2 return
    // early, and call 3 sets 0 and may ask for an interstitial.
    completedLevels = 0;
    if (!AdsRemoved()) ShowInterstitial();
}

void AdmobController::ShowRewardBasedVideo() { eng::log::info("Reward based video ad is not ready yet"); }

void GTil::Init(eng::Component* behaviour) {
    if (behaviour && initHook) initHook(behaviour);
}
