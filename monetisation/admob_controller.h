#pragma once
// The ad layer of the game: one controller for the whole run (the first that is created stays,
// across scene loads; later copies remove themselves), registered as the game's AdService.
//
// Country and network, once per run, as two routines started when the controller starts:
//   SetCountry:   IP echo -> (a bare IP literal only) geolocation document -> CountryName;
//   CheckCountry: begins when the IP step has finished (with an address or a failure), waits
//                 2 s, then picks the second network ("ru") for "Russia" or "Russian
//                 Federation", else the first ("en"). A later reply changes nothing.
// Before the choice (`coun` empty) nothing is shown.
//
// First network ("en"): initialised, then a bottom banner (shown once loaded), an interstitial
// (a new one after each closing) and a rewarded video (a new one after each closing); an ad that
// fails to load is not asked for again. Second network ("ru"): YandexAdsController serves the
// interstitial and the video.
//
// Interstitial cadence: Ads_Check counts completed levels of every mode in one counter for the
// run; every third call sets it back to 0 and shows an interstitial of the chosen network, if
// one is loaded.
//
// Rewarded videos: see placement_flags.h. An earned reward runs the placement grant; a video
// that cannot be shown, or that closes without its reward, clears every flag still at 1, as does
// the controller's creation.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/platform/ad_network_a.h"
#include "framework/ad_service.h"

class AdmobController : public eng::Component, public AdService {
    ENG_COMPONENT(AdmobController, "AdmobController")
public:
    static eng::Ref<AdmobController> instance;
    static int counter;
    static std::optional<std::string> CountryName;

    // "en" first network, "ru" second network, empty until chosen.
    std::string coun;
    std::string AndoidBanner = "menagerie-a-banner";
    std::string AndoidInterstitial = "menagerie-a-interstitial";
    std::string AndoidRewarded = "menagerie-a-rewarded";

    std::shared_ptr<eng::platform::AdNetworkA::Ad> bannerView;
    std::shared_ptr<eng::platform::AdNetworkA::Ad> interstitial;
    std::shared_ptr<eng::platform::AdNetworkA::Ad> rewardedAd;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // AdService
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void Ads_Check() override;
    void ShowRewardBasedVideo() override;
    bool IsRewardBasedVideoReady() const override;

    eng::Routine SetCountry();
    eng::Routine CheckCountry();
    void StartAdmobInit();
    void StartYandexInit();
    void RequestBanner();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void HandleOnAdLoaded();
    void HandleInterstitialClosed();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

private:
    bool registered_ = false;
    bool rewardEarned_ = false;
};
