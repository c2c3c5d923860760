#pragma once
// Simulated ad network B: the same three kinds of ad as network A with B's own events —
// loaded, failedToLoad(msg), failedToShow(msg), shown, impression(data), clicked, left,
// returned, dismissed and, for rewarded ads, rewarded(amount, type). Its banner is a sticky
// banner for a width in dp, at the bottom centre. When shown, an ad reports shown then
// impression in the same frame (and clicked, left, returned when the script says the player
// tapped it); dismissed takes the place of A's closed.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/sim_ad.h"
#include "engine/platform/sim_network.h"

namespace eng::platform {

class AdNetworkB : public SimNetwork {
public:
    class Ad : public SimAd {
    public:
        Ad(std::string unitId, AdKind kind, int widthDp, const std::array<AdScript, 3>* scripts, std::vector<std::string>* calls)
            : SimAd("B", kind, std::move(unitId), scripts, calls), scripts_(scripts), widthDp_(widthDp) {}
        Event<> loaded;
        Event<std::string> failedToLoad;
        Event<std::string> failedToShow;
        Event<> shown;
        Event<std::string> impression;
        Event<> clicked;
        Event<> left;
        Event<> returned;
        Event<> dismissed;
        Event<int, std::string> rewarded;

        // The sticky banner's width in dp (0 for other kinds).
        int widthDp() const { return widthDp_; }

    protected:
        void deliverLoaded() override { loaded.invoke(); }
        void deliverFailedToLoad(const std::string& m) override { failedToLoad.invoke(m); }
        void deliverFailedToShow(const std::string& m) override { failedToShow.invoke(m); }
        void deliverOpened() override;
        void deliverEarned(int amount, const std::string& type) override { rewarded.invoke(amount, type); }
        void deliverClosed() override { dismissed.invoke(); }

    private:
        const std::array<AdScript, 3>* scripts_;
        int widthDp_ = 0;
    };

    static AdNetworkB& get();

    // The dp width of a sticky banner across the safe area: px / (dpi / 160), truncated.
    static int stickyWidthDp(float safeAreaWidthPx, float dpi);

    std::shared_ptr<Ad> banner(std::string unitId, int widthDp);
    std::shared_ptr<Ad> interstitial(std::string unitId);
    std::shared_ptr<Ad> rewarded(std::string unitId);
};

} // namespace eng::platform
