#pragma once
// One simulated ad unit, the part both ad networks share: loading, showing and the order of
// its callbacks, which each network turns into its own events.
//
// Rules:
//   - load answers `fillAfterFrames` frames later (at least one) with loaded, or with a
//     failure when the script says so; a load while one is under way is ignored;
//   - an interstitial or rewarded ad is used up by showing it: isLoaded is false from `show`
//     on, until the next load;
//   - show of an ad that is not loaded, or while another full-screen ad is open, answers
//     failedToShow on the next frame;
//   - a shown full-screen ad opens the panel of AdScreen and reports opened on the next frame;
//     then the script decides (headless), or the panel does (interactive: a reward once the
//     countdown ran out, none when the close button came first);
//   - a banner is visible from show (once loaded) to hide or destroy;
//   - nothing is delivered after destroy, nor once the unit is released.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_script.h"

namespace eng::platform {

class SimAd : public std::enable_shared_from_this<SimAd> {
public:
    SimAd(std::string network, AdKind kind, std::string unitId, const std::array<AdScript, 3>* scripts, std::vector<std::string>* calls);
    virtual ~SimAd();

    void load();
    bool isLoaded() const { return loaded_; }
    void show();
    void hide();
    void destroy();

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    bool bannerVisible() const { return kind_ == AdKind::Banner && showRequested_ && loaded_ && !destroyed_; }

protected:
    virtual void deliverLoaded() = 0;
    virtual void deliverFailedToLoad(const std::string& message) = 0;
    virtual void deliverFailedToShow(const std::string& message) = 0;
    virtual void deliverOpened() = 0;
    virtual void deliverEarned(int amount, const std::string& type) = 0;
    virtual void deliverClosed() = 0;

private:
    const AdScript& script() const;
    void record(const std::string& what);
    // Runs fn `frames` frames after the next one, unless the unit is destroyed or gone by then.
    void after(int frames, std::function<void(SimAd&)> fn);
    void finishShow(bool earned);
    void syncBanner();

    std::string network_;
    AdKind kind_;
    std::string unitId_;
    const std::array<AdScript, 3>* scripts_; // by kind, owned by the network
    std::vector<std::string>* calls_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool showRequested_ = false;
    bool destroyed_ = false;
};

} // namespace eng::platform
