#include "framework/ad_service.h"

#include <string>

#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/per_engine.h"
#include "framework/service_slot.h"

namespace {
ServiceSlot<AdService> gRegistered;
PerEngine<AdServiceStandIn> gStandIn;

// The comma expression registers the callback during static initialisation; the reset drops a
// fetch hook that would otherwise stay in the static.
const bool kResetRegistered = (eng::onReset([] { GTil::initHook = nullptr; }), true);

bool AdsRemoved() { return eng::Prefs::getInt("removeAds", 0) != 0; }
} // namespace

AdService& AdService::Current() {
    if (AdService* s = gRegistered.get()) return *s;
    return AdServiceStandIn::Instance();
}

void AdService::Register(eng::Component* owner, AdService* service) { gRegistered.set(owner, service); }
void AdService::Unregister(const AdService* service) { gRegistered.clear(service); }

AdServiceStandIn& AdServiceStandIn::Instance() { return gStandIn.get(); }

void AdServiceStandIn::ShowInterstitial() { eng::log::info("[Ads] no interstitial loaded"); }

void AdServiceStandIn::Ads_Check() {
    ++completedLevels_;
    eng::log::info("[Ads] levels since the last interstitial: " + std::to_string(completedLevels_));
    // Calls one and two stop here; the third restarts the count at 0, even when "removeAds" then
    // suppresses the interstitial.
    if (completedLevels_ < 3) return;
    completedLevels_ = 0;
    if (!AdsRemoved()) ShowInterstitial();
}

void AdServiceStandIn::ShowRewardBasedVideo() { eng::log::info("Reward based video ad is not ready yet"); }

void GTil::Init(eng::Component* behaviour) {
    if (behaviour && initHook) initHook(behaviour);
}
