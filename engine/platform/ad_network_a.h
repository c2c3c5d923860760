#pragma once
// Simulated ad network A. `initialize(onComplete)` answers on a later frame; then banners
// (standard size, at the bottom), interstitials and rewarded ads are made by unit id, each
// with its own events: loaded, failedToLoad(msg), failedToShow(msg), opening, closed and, for
// rewarded ads, earned(amount, type). Order and timing follow SimAd and the network's scripts.
// Every call is recorded as "<call> <kind> <unit id>" (and "initialize").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/sim_ad.h"
#include "engine/platform/sim_network.h"

namespace eng::platform {

class AdNetworkA : public SimNetwork {
public:
    class Ad : public SimAd {
    public:
        using SimAd::SimAd;
        Event<> loaded;
        Event<std::string> failedToLoad;
        Event<std::string> failedToShow;
        Event<> opening;
        Event<> closed;
        Event<int, std::string> earned;

    protected:
        void deliverLoaded() override { loaded.invoke(); }
        void deliverFailedToLoad(const std::string& m) override { failedToLoad.invoke(m); }
        void deliverFailedToShow(const std::string& m) override { failedToShow.invoke(m); }
        void deliverOpened() override { opening.invoke(); }
        void deliverEarned(int amount, const std::string& type) override { earned.invoke(amount, type); }
        void deliverClosed() override { closed.invoke(); }
    };

    static AdNetworkA& get();

    std::shared_ptr<Ad> banner(std::string unitId);
    std::shared_ptr<Ad> interstitial(std::string unitId);
    std::shared_ptr<Ad> rewarded(std::string unitId);

private:
    std::shared_ptr<Ad> make(AdKind kind, std::string unitId);
};

} // namespace eng::platform
