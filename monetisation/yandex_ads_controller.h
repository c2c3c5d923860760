#pragma once
// The second ad network, used for the whole run when the country lookup chose it
// (AdmobController). Like the first, one controller survives scene loads; it loads nothing until
// LoadYandexAds: then a sticky banner across the safe area's width at the bottom centre (shown
// once loaded), an interstitial (a new one is requested as soon as one reports shown, the shown
// one is released when dismissed, and the new one is replaced again when the player returns to
// the app from the ad) and a rewarded video, which is loaded anew after each dismissal so
// a second video in the same run can be watched.
//
// An earned reward runs the same placement grant as the first network (placement_flags.h); a
// video that cannot be shown, or is dismissed without its reward, clears every flag still at 1.
#include <memory>

#include "engine/core/node.h"
#include "engine/platform/ad_network_b.h"

class YandexAdsController : public eng::Component {
    ENG_COMPONENT(YandexAdsController, "YandexAdsController")
public:
    static eng::Ref<YandexAdsController> instance;

    std::string bannerUnitId = "menagerie-b-banner";
    std::string interstitialUnitId = "menagerie-b-interstitial";
    std::string rewardedUnitId = "menagerie-b-rewarded";

    std::shared_ptr<eng::platform::AdNetworkB::Ad> banner;
    std::shared_ptr<eng::platform::AdNetworkB::Ad> interstitial;
    std::shared_ptr<eng::platform::AdNetworkB::Ad> rewardedAd;

    void onCreate() override;
    void onDestroy() override;

    void LoadYandexAds();
    void ShowInterstitial();
    void ShowRewardedAd();
    bool IsRewardedAdReady() const;

    int GetScreenWidthDp() const;
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedAd();
    void HandleRewardedVideo(int amount, const std::string& type);
    void HandleRewardedDismissed();

private:
    bool rewardEarned_ = false;
    // The interstitial on screen, kept until it is dismissed.
    std::shared_ptr<eng::platform::AdNetworkB::Ad> shownInterstitial_;
};
