#pragma once
// What the framework needs of the ad code until that code exists: an ad controller that has no
// network, so it shows no banner, no interstitial and no rewarded video (callers work, and the
// rewarded-video placement flags are never set), and the entry point of the remote ad-settings
// fetch, which does nothing until the ad code installs its fetch through GTil::initHook.
#include <cstdint>
#include <functional>

#include "engine/core/node.h"

class AdmobController : public eng::Component {
    ENG_COMPONENT(AdmobController, "AdmobController")
public:
    static eng::Ref<AdmobController> instance;

    void onCreate() override;

    // No banner view is ever created here.
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    // Counts completed levels; every third would show an interstitial.
    void Ads_Check();
    // No network is chosen, so no video is ready: nothing is shown and no flag changes.
    void ShowRewardBasedVideo();
    bool IsRewardBasedVideoReady() const { return false; }
    int CompletedLevels() const { return completedLevels; }

private:
    int completedLevels = 0;
};

struct GTil {
    // The fetch the ad code installs: starts its download routine on `behaviour`.
    using InitHook = std::function<void(eng::Component* behaviour)>;
    static inline InitHook initHook;

    // Starts the remote ad-settings fetch on `behaviour` and returns at once; without an
    // installed fetch (or without a component) nothing happens.
    static void Init(eng::Component* behaviour);
};
