#pragma once
// How a simulated ad network answers, set by tests per kind of ad. The defaults: every ad
// loads one frame after `load`, and a shown ad opens on the next frame, pays its reward (a
// rewarded ad) on the one after, and closes on the one after that.
#include <string>

namespace eng::platform {

enum class AdKind { Banner, Interstitial, Rewarded };

const char* adKindName(AdKind kind);

enum class ShowOutcome {
    EarnedThenClosed,    // a rewarded ad pays, then closes; any other kind just closes
    ClosedWithoutReward, // the player closed it early
    FailedToShow,
};

struct AdScript {
    int fillAfterFrames = 1;
    std::string loadFailure;          // non-empty: the load fails with this message
    ShowOutcome show = ShowOutcome::EarnedThenClosed;
    std::string showFailure = "the ad could not be shown";
    int openFrames = 0;               // frames the ad stays open before it pays or closes
    bool clickedWhileOpen = false;    // network B then reports clicked, left and returned
    int rewardAmount = 1;
    std::string rewardType = "reward";
};

} // namespace eng::platform
