/*
 * Runs the ad layer from one surviving controller: its start launches the IP lookup, that launches
 * the network choice, and the choice initialises one network. For the first network the
 * initialisation callback requests three ads, whose events call back into the controller to show
 * the banner, replace a closed interstitial or video, and settle a reward. The show methods for
 * the interstitial and the video branch on coun, which stays empty until the choice is made.
 * Reward requests are kept in PlacementFlags, so the end of a video has to grant or clear them
 * there.
 */
#include "monetisation/admob_controller.h"

#include "engine/net/http.h"
#include "engine/util/log.h"
#include "monetisation/country_lookup.h"
#include "monetisation/placement_flags.h"
#include "monetisation/yandex_ads_controller.h"

eng::Ref<AdmobController> AdmobController::instance;
int AdmobController::counter = 0;
std::optional<std::string> AdmobController::CountryName;

namespace {

// The comma expression registers the hook during static initialisation and yields true for the
// constant. On a reset the statics return to their starting values; otherwise an old instance,
// count or country would carry over.
const bool kResetRegistered = (eng::onReset([] {
                                   AdmobController::instance.reset();
                                   AdmobController::counter = 0;
                                   AdmobController::CountryName.reset();
                               }),
                               true);

using AdA = eng::platform::AdNetworkA::Ad;

// Handlers of an ad reach the controller only while it lives.
template <class... A>
auto handler(eng::Ref<AdmobController> self, void (AdmobController::*method)()) {
    // Accepts the arguments the event passes and drops them: the earned event's int and string are
    // named as A, while loaded and closed pass none.
    return [self, method](A...) {
        if (AdmobController* c = self.get()) (c->*method)();
    };
}

void logFailures(const std::shared_ptr<AdA>& ad, const std::string& what) {
    ad->failedToLoad.add([what](std::string m) { eng::log::info("[Ads] " + what + " failed to load: " + m); });
    ad->failedToShow.add([what](std::string m) { eng::log::info("[Ads] " + what + " failed to show: " + m); });
}

} // namespace

void AdmobController::onCreate() {
    AdmobController* live = instance.live() ? instance.get() : nullptr;
    // A copy leaves before registration, so registered_ stays false and its onDestroy skips
    // Unregister.
    if (live && live != this) {
        eng::destroy(&node());
        return;
    }
    instance = this;
    if (!node().parent()) eng::keepAcrossLoads(&node());
    AdService::Register(this, this);
    registered_ = true;
    // A request left at 1 by an earlier run was never watched.
    PlacementFlags::ClearAbandoned();
}

void AdmobController::onStart() {
    // Keeps a copy that is already marked for destruction from starting a second lookup.
    if (instance.get() != this) return;
    startRoutine(SetCountry());
}

void AdmobController::onDestroy() {
    if (registered_) AdService::Unregister(this);
    for (auto* ad : {&bannerView, &interstitial, &rewardedAd})
        if (*ad) (*ad)->destroy();
}

// ---------------------------------------------------------------- country and network

eng::Routine AdmobController::SetCountry() {
    std::optional<std::string> address;
    if (const std::string url = CountryLookup::EchoUrl(); !url.empty()) {
        eng::net::Response echo = co_await eng::net::Http::get(url);
        if (echo.ok()) address = CountryLookup::AddressFromEcho(echo.text());
        if (!address) eng::log::info("[Ads] no public IP address: " + (echo.ok() ? "not an IP literal" : echo.error));
    }
    // Started ahead of the early exits below, since a network must be chosen even without an
    // address. The two seconds therefore cover the geolocation request alone: a reply after 1 s is
    // used, while one after 3 s comes when the choice was already made with CountryName empty,
    // which picks the first network.
    startRoutine(CheckCountry());
    if (!address) co_return;
    const std::string url = CountryLookup::GeolocationUrl(*address);
    if (url.empty()) co_return;
    eng::net::Response geo = co_await eng::net::Http::get(url);
    if (!geo.ok()) {
        eng::log::info("[Ads] no geolocation: " + geo.error);
        co_return;
    }
    if (auto data = IpApiData::CreateFromJSON(geo.text())) {
        CountryName = data->country_name;
        eng::log::info("[Ads] country: " + data->country_name);
    }
}

eng::Routine AdmobController::CheckCountry() {
    co_await eng::wait(2.0);
    if (!coun.empty()) co_return;
    if (CountryLookup::PicksSecondNetwork(CountryName)) {
        StartYandexInit();
        coun = "ru";
    } else {
        StartAdmobInit();
        coun = "en";
    }
    eng::log::info("[Ads] network chosen: " + coun);
}

void AdmobController::StartYandexInit() {
    if (YandexAdsController* y = YandexAdsController::instance.get()) y->LoadYandexAds();
    else eng::log::warning("[Ads] the second network's controller is missing; no ads");
}

void AdmobController::StartAdmobInit() {
    // Initialisation may finish after this controller is gone, so the callback holds a Ref and
    // checks it instead of capturing this.
    eng::Ref<AdmobController> self(this);
    eng::platform::AdNetworkA::get().initialize([self] {
        if (AdmobController* c = self.get()) {
            c->RequestBanner();
            c->RequestInterstitial();
            c->CreateAndLoadRewardedAd();
        }
    });
}

// ---------------------------------------------------------------- first network's ads

void AdmobController::RequestBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = eng::platform::AdNetworkA::get().banner(AndoidBanner);
    eng::Ref<AdmobController> self(this);
    // Handlers are attached before load so that a quick result cannot be missed.
    bannerView->loaded.add(handler(self, &AdmobController::HandleOnAdLoaded));
    logFailures(bannerView, "banner");
    bannerView->load();
}

void AdmobController::RequestInterstitial() {
    interstitial = eng::platform::AdNetworkA::get().interstitial(AndoidInterstitial);
    eng::Ref<AdmobController> self(this);
    interstitial->closed.add(handler(self, &AdmobController::HandleInterstitialClosed));
    logFailures(interstitial, "interstitial");
    interstitial->load();
}

void AdmobController::CreateAndLoadRewardedAd() {
    rewardedAd = eng::platform::AdNetworkA::get().rewarded(AndoidRewarded);
    eng::Ref<AdmobController> self(this);
    rewardedAd->earned.add(handler<int, std::string>(self, &AdmobController::HandleUserEarnedReward));
    rewardedAd->closed.add(handler(self, &AdmobController::HandleRewardedAdClosed));
    rewardedAd->failedToLoad.add([](std::string m) { eng::log::info("[Ads] rewarded video failed to load: " + m); });
    // A video that cannot be shown pays nothing, and the request that asked for it is over.
    rewardedAd->failedToShow.add([](std::string m) {
        eng::log::info("[Ads] rewarded video failed to show: " + m);
        PlacementFlags::ClearAbandoned();
    });
    rewardedAd->load();
}

void AdmobController::HandleOnAdLoaded() { ShowBanner(); }

void AdmobController::HandleInterstitialClosed() {
    if (interstitial) interstitial->destroy();
    RequestInterstitial();
}

void AdmobController::HandleUserEarnedReward() {
    rewardEarned_ = true;
    PlacementFlags::GrantEarnedReward();
}

void AdmobController::HandleRewardedAdClosed() {
    // Relies on the earned event arriving before closed: the grant has then already run and the
    // flags are left alone, while a close with rewardEarned_ still false drops the request.
    if (!rewardEarned_) PlacementFlags::ClearAbandoned();
    rewardEarned_ = false;
    if (rewardedAd) rewardedAd->destroy();
    CreateAndLoadRewardedAd();
}

// ---------------------------------------------------------------- AdService

void AdmobController::ShowBanner() {
    if (bannerView) bannerView->show();
}

void AdmobController::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdmobController::ShowInterstitial() {
    if (coun == "en") {
        if (interstitial && interstitial->isLoaded()) interstitial->show();
        else eng::log::info("[Ads] interstitial is not ready yet");
    } else if (coun == "ru") {
        if (YandexAdsController* y = YandexAdsController::instance.get()) y->ShowInterstitial();
    }
}

void AdmobController::Ads_Check() {
    ++counter;
    eng::log::info("[Ads] levels since the last interstitial: " + std::to_string(counter));
    // Calls one and two return here. The third resets the count before trying to show, so if no
    // interstitial is loaded that turn is spent and the next attempt comes at call six.
    if (counter != 3) return;
    counter = 0;
    ShowInterstitial();
}

void AdmobController::ShowRewardBasedVideo() {
    if (coun == "en") {
        if (rewardedAd && rewardedAd->isLoaded()) {
            rewardEarned_ = false;
            rewardedAd->show();
            return;
        }
        eng::log::info("Reward based video ad is not ready yet");
    } else if (coun == "ru") {
        if (YandexAdsController* y = YandexAdsController::instance.get()) {
            y->ShowRewardedAd();
            return;
        }
    } else {
        eng::log::info("[Ads] no ad network chosen yet");
    }
    // Reached when no video was started: none loaded, the second controller absent, or no network
    // chosen. No ad event will follow to settle the request, so it is cleared here; the returns
    // above leave that to the video.
    PlacementFlags::ClearAbandoned();
}

bool AdmobController::IsRewardBasedVideoReady() const {
    if (coun == "en") return rewardedAd && rewardedAd->isLoaded();
    if (coun == "ru")
        if (const YandexAdsController* y = YandexAdsController::instance.get()) return y->IsRewardedAdReady();
    return false;
}
