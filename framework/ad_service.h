#pragma once
// What the game asks of the ad layer: banners, the interstitial check after a completed level,
// and rewarded videos. A video's reward does not come back through this interface: the caller
// sets its placement flag ("fromShop", "fromGame", "fromLockedWorld", "fromBoxGame",
// "fromDaily") to 1 before asking, the ad layer sets it to 2 when the video was watched to the
// end, and the caller's screen polls the flag and grants its own reward.
//
// The ad layer registers its implementation while it lives (`Register` in its onCreate,
// `Unregister` in its onDestroy). Until then, and after, `Current()` is the stand-in: it has no
// network, so it shows no banner, no interstitial and no video and never sets a flag, but it
// counts completed levels as the real check does, so a game's calls behave the same either way.
#include <functional>

#include "engine/core/node.h"

class AdService {
public:
    virtual ~AdService() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    // Called once per completed level; every third shows an interstitial (the stand-in, which has
    // none, also skips it after the ad-free upgrade "removeAds", which nothing sells now).
    virtual void Ads_Check() = 0;
    virtual void ShowRewardBasedVideo() = 0;
    virtual bool IsRewardBasedVideoReady() const = 0;

    // The registered ad layer, else the stand-in; never null.
    static AdService& Current();
    static void Register(eng::Component* owner, AdService* service);
    static void Unregister(const AdService* service);
};

// The default implementation: no ad network here.
class AdServiceStandIn : public AdService {
public:
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial() override;
    void Ads_Check() override;
    void ShowRewardBasedVideo() override;
    bool IsRewardBasedVideoReady() const override { return false; }

    // Levels counted since the last interstitial was due.
    int CompletedLevels() const { return completedLevels_; }

    // The stand-in of the running engine (fresh in each engine).
    static AdServiceStandIn& Instance();

private:
    int completedLevels_ = 0;
};

// The remote ad-settings fetch, started on every scene load by the virtual camera.
struct GTil {
    // The fetch the ad layer installs: starts its download routine on `behaviour`.
    using InitHook = std::function<void(eng::Component* behaviour)>;
    static inline InitHook initHook;

    // Starts the fetch on `behaviour` and returns at once; without an installed fetch (or
    // without a component) nothing happens.
    static void Init(eng::Component* behaviour);
};
