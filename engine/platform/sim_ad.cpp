/*
 * Plays one simulated ad unit from a script. Requests change a few state flags, and most answers
 * reach the network's deliver methods through after, which drops them once the unit is destroyed
 * or gone. Banners only switch visibility on AdScreen, while full-screen ads open its panel and
 * end in finishShow when the panel reports back.
 */
#include "engine/platform/sim_ad.h"

#include <algorithm>

#include "engine/platform/ad_screen.h"
#include "engine/platform/later.h"

namespace eng::platform {

const char* adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

SimAd::SimAd(std::string network, AdKind kind, std::string unitId, const std::array<AdScript, 3>* scripts,
             std::vector<std::string>* calls)
    : network_(std::move(network)), kind_(kind), unitId_(std::move(unitId)), scripts_(scripts), calls_(calls) {}

SimAd::~SimAd() {
    if (kind_ == AdKind::Banner && showRequested_ && loaded_ && !destroyed_) AdScreen::get().setBanner(network_, false);
}

const AdScript& SimAd::script() const { return (*scripts_)[size_t(kind_)]; }

void SimAd::record(const std::string& what) {
    if (calls_) calls_->push_back(what + " " + adKindName(kind_) + " " + unitId_);
}

// The unit must be owned by a shared_ptr; otherwise the weak pointer is empty and fn never runs. A
// queued answer does not keep the unit alive.
void SimAd::after(int frames, std::function<void(SimAd&)> fn) {
    std::weak_ptr<SimAd> weak = weak_from_this();
    later(frames, [weak, fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && !self->destroyed_) fn(*self);
    });
}

void SimAd::syncBanner() {
    if (kind_ != AdKind::Banner) return;
    AdScreen::get().setBanner(network_, bannerVisible());
}

void SimAd::load() {
    record("load");
    if (destroyed_ || loading_) return;
    loading_ = true;
    const AdScript s = script();
    // The delay counts from the next frame, hence the minus one: fillAfterFrames 3 gives after(2),
    // while 0 and 1 both give after(0). The copied script keeps later edits out of this load.
    after(std::max(s.fillAfterFrames, 1) - 1, [s](SimAd& ad) {
        ad.loading_ = false;
        if (!s.loadFailure.empty()) {
            ad.deliverFailedToLoad(s.loadFailure);
            return;
        }
        ad.loaded_ = true;
        ad.syncBanner();
        ad.deliverLoaded();
    });
}

void SimAd::show() {
    record("show");
    if (destroyed_) return;
    if (kind_ == AdKind::Banner) {
        showRequested_ = true;
        syncBanner();
        return;
    }
    const AdScript s = script();
    std::string refusal;
    if (!loaded_) refusal = "the ad is not loaded";
    else if (showing_ || AdScreen::get().panel()) refusal = "another ad is showing";
    else if (s.show == ShowOutcome::FailedToShow) refusal = s.showFailure;
    if (!refusal.empty()) {
        after(0, [refusal](SimAd& ad) { ad.deliverFailedToShow(refusal); });
        return;
    }
    loaded_ = false;
    showing_ = true;
    std::weak_ptr<SimAd> weak = weak_from_this();
    AdScreen& screen = AdScreen::get();
    screen.openPanel(network_, kind_, [weak](bool completed) {
        if (auto self = weak.lock(); self && self->showing_ && !self->destroyed_) self->finishShow(completed);
    });
    after(0, [](SimAd& ad) { ad.deliverOpened(); });
    if (screen.interactive()) return;
    const bool earns = s.show == ShowOutcome::EarnedThenClosed;
    // One frame more than the opened report, so closing cannot overtake it: with openFrames 0 the
    // ad opens on the next frame and closes on the one after.
    after(1 + std::max(s.openFrames, 0), [earns](SimAd&) { AdScreen::get().closePanel(earns); });
}

void SimAd::finishShow(bool completed) {
    const bool earns = completed && kind_ == AdKind::Rewarded;
    const AdScript s = script();
    if (earns) {
        deliverEarned(s.rewardAmount, s.rewardType);
        // showing_ stays true until closed is delivered after the reward, so a show in between is
        // refused.
        after(0, [](SimAd& ad) {
            ad.showing_ = false;
            ad.deliverClosed();
        });
    } else {
        showing_ = false;
        deliverClosed();
    }
}

void SimAd::hide() {
    record("hide");
    if (kind_ != AdKind::Banner) return;
    showRequested_ = false;
    syncBanner();
}

void SimAd::destroy() {
    record("destroy");
    if (destroyed_) return;
    // Taken before destroyed_ is set, because bannerVisible is false from then on.
    const bool wasVisible = bannerVisible();
    destroyed_ = true;
    loaded_ = false;
    if (wasVisible) AdScreen::get().setBanner(network_, false);
    if (showing_) {
        showing_ = false;
        // Both flags have changed by now, so the panel's callback skips finishShow and no closed
        // is delivered.
        AdScreen::get().closePanel(false);
    }
}

} // namespace eng::platform
