/*
 * Loads and shows the banner, interstitial and rewarded video of one ad network and turns their
 * events into placement grants or clean-ups. A single controller owns the ads through shared
 * pointers; each request destroys the ad held before, creates a new one, attaches its listeners
 * and only then loads it. Listeners hold a reference to the controller or a weak pointer to the ad
 * and check it on each event, because events can arrive after either is gone. The reward flag
 * links a video's reward event to its later dismissal.
 */
#include "monetisation/yandex_ads_controller.h"

#include <string>

#include "engine/core/time.h"
#include "engine/util/log.h"
#include "monetisation/placement_flags.h"

eng::Ref<YandexAdsController> YandexAdsController::instance;

namespace {

// The comma expression registers the reset handler during static initialisation; the bool exists
// only to make that happen. The handler drops the static reference so that it does not outlast an
// engine reset.
const bool kResetRegistered = (eng::onReset([] { YandexAdsController::instance.reset(); }), true);

using AdB = eng::platform::AdNetworkB::Ad;

} // namespace

// The first live controller wins. A later one destroys its own node and returns before it touches
// the instance or requests an ad.
void YandexAdsController::onCreate() {
    YandexAdsController* live = instance.live() ? instance.get() : nullptr;
    if (live && live != this) {
        eng::destroy(&node());
        return;
    }
    instance = this;
    // Only a controller at the root is kept across loads here; one with a parent depends on that
    // parent's lifetime.
    if (!node().parent()) eng::keepAcrossLoads(&node());
}

void YandexAdsController::onDestroy() {
    // Pointers may be empty, as in a duplicate that never requested anything. The interstitial on
    // screen is included because it no longer sits in the interstitial field.
    for (auto* ad : {&banner, &interstitial, &shownInterstitial_, &rewardedAd})
        if (*ad) (*ad)->destroy();
}

void YandexAdsController::LoadYandexAds() {
    RequestBanner();
    RequestInterstitial();
    RequestRewardedAd();
}

int YandexAdsController::GetScreenWidthDp() const {
    // The width is cut to whole pixels before conversion, so 1079.6 becomes 1079.
    const float safeWidth = float(int(eng::Screen::safeArea().width));
    return eng::platform::AdNetworkB::stickyWidthDp(safeWidth, eng::Screen::dpi());
}

void YandexAdsController::RequestBanner() {
    if (banner) banner->destroy();
    banner = eng::platform::AdNetworkB::get().banner(bannerUnitId, GetScreenWidthDp());
    // A weak pointer, since a shared one captured in the ad's own listener would keep the ad alive
    // for ever.
    std::weak_ptr<AdB> weak = banner;
    banner->loaded.add([weak] {
        if (auto b = weak.lock()) b->show();
    });
    banner->failedToLoad.add(
        [](std::string m) { eng::log::info("HandleAdFailedToLoad event received with message: " + m); });
    banner->impression.add([](std::string d) { eng::log::info("HandleImpression event received with data: " + d); });
    banner->load();
}

void YandexAdsController::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = eng::platform::AdNetworkB::get().interstitial(interstitialUnitId);
    eng::Ref<YandexAdsController> self(this);
    std::weak_ptr<AdB> weak = interstitial;
    // The one being shown is set aside rather than destroyed, so its panel stays up until the
    // player dismisses it; the next one loads meanwhile.
    interstitial->shown.add([self, weak] {
        YandexAdsController* c = self.get();
        auto shown = weak.lock();
        // Acts only if the ad reporting shown is still the current one; an event from a replaced
        // ad is ignored.
        if (!c || !shown || c->interstitial != shown) return;
        c->shownInterstitial_ = shown;
        // Must be emptied before the next request, which would otherwise destroy the ad that is on
        // screen.
        c->interstitial.reset();
        c->RequestInterstitial();
    });
    interstitial->dismissed.add([self, weak] {
        YandexAdsController* c = self.get();
        if (c && c->shownInterstitial_ && c->shownInterstitial_ == weak.lock()) {
            c->shownInterstitial_->destroy();
            c->shownInterstitial_.reset();
        }
    });
    // Back from the advertiser's page: the one loaded meanwhile is replaced too.
    interstitial->returned.add([self] {
        // By now the field holds the ad requested when the last one was shown, not the one the
        // player came back from.
        if (YandexAdsController* c = self.get()) c->RequestInterstitial();
    });
    interstitial->failedToLoad.add(
        [](std::string m) { eng::log::info("HandleInterstitialFailedToLoad event received with message: " + m); });
    interstitial->failedToShow.add(
        [](std::string m) { eng::log::info("HandleInterstitialFailedToShow event received with message: " + m); });
    interstitial->load();
}

void YandexAdsController::RequestRewardedAd() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = eng::platform::AdNetworkB::get().rewarded(rewardedUnitId);
    eng::Ref<YandexAdsController> self(this);
    rewardedAd->rewarded.add([self](int amount, std::string type) {
        if (YandexAdsController* c = self.get()) c->HandleRewardedVideo(amount, type);
    });
    rewardedAd->dismissed.add([self] {
        if (YandexAdsController* c = self.get()) c->HandleRewardedDismissed();
    });
    rewardedAd->failedToLoad.add(
        [](std::string m) { eng::log::info("HandleRewardedAdFailedToLoad event received with message: " + m); });
    // No reward can follow a video that did not open, so the placement flags raised for it are
    // dropped here.
    rewardedAd->failedToShow.add([](std::string m) {
        eng::log::info("HandleRewardedAdFailedToShow event received with message: " + m);
        PlacementFlags::ClearAbandoned();
    });
    rewardedAd->load();
}

void YandexAdsController::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
    else eng::log::info("Interstitial is not ready yet");
}

void YandexAdsController::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        // Each showing starts without a reward, so an earlier video cannot count for this one.
        rewardEarned_ = false;
        rewardedAd->show();
        return;
    }
    eng::log::info("Rewarded Ad is not ready yet");
    // The placement asked for a video that will not run; a flag left at 1 could be granted by a
    // later, unrelated video.
    PlacementFlags::ClearAbandoned();
}

bool YandexAdsController::IsRewardedAdReady() const { return rewardedAd && rewardedAd->isLoaded(); }

void YandexAdsController::HandleRewardedVideo(int amount, const std::string& type) {
    // Set so that the dismissal that follows does not treat the video as abandoned.
    rewardEarned_ = true;
    PlacementFlags::GrantEarnedReward();
    eng::log::info("HandleRewarded event received: amout = " + std::to_string(amount) + ", type = " + type);
}

void YandexAdsController::HandleRewardedDismissed() {
    // Closing early clears the flags; closing after the reward leaves them alone. Either way the
    // flag is lowered and the next video is requested.
    if (!rewardEarned_) PlacementFlags::ClearAbandoned();
    rewardEarned_ = false;
    RequestRewardedAd();
}
