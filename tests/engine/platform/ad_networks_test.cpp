/*
 * Plays scripted ads from two simulated networks and checks which events arrive and on which
 * frame. A script is set per ad kind, an ad is created, loaded and shown, and the runner's frames
 * then deliver the outcome. Handlers write into `events` with frames counted from the last
 * `mark()`, so a test marks just before the call it measures. The networks and the ad screen are
 * reached through shared instances, so what one test sets there is not tied to a single ad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_network_a.h"
#include "engine/platform/ad_network_b.h"
#include "engine/platform/ad_screen.h"
#include "engine/test/runner.h"

using namespace eng;
using namespace eng::platform;

namespace {

// Events of one ad as "<frame> <event>", frames counted from the fixture's mark.
class AdNetworks : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "ads", [] {});
        runner.start();
        runner.step();
    }
    void mark() { mark_ = runner.engine().frameCount(); }
    // The frame number is worked out when the event fires, not when the handler is made. The text
    // is captured by value, but the fixture by pointer, so a handler must not run after the
    // fixture is gone.
    std::function<void()> note(std::string what) {
        return [this, what] { events.push_back(std::to_string(runner.engine().frameCount() - mark_) + " " + what); };
    }
    std::function<void(std::string)> noteMsg(std::string what) {
        return [this, what](std::string m) { events.push_back(std::to_string(runner.engine().frameCount() - mark_) + " " + what + "(" + m + ")"); };
    }
    std::shared_ptr<AdNetworkA::Ad> listenA(std::shared_ptr<AdNetworkA::Ad> ad) {
        ad->loaded.add(note("loaded"));
        ad->failedToLoad.add(noteMsg("failedToLoad"));
        ad->failedToShow.add(noteMsg("failedToShow"));
        ad->opening.add(note("opening"));
        ad->closed.add(note("closed"));
        // The text depends on the event's arguments, so the note is built and called on the spot,
        // giving for example "2 earned(1 reward)".
        ad->earned.add([this](int n, std::string type) { note("earned(" + std::to_string(n) + " " + type + ")")(); });
        return ad;
    }
    // The "loaded" entry is cleared here, so a test sees just what follows its own `show()`. The
    // caller must keep the returned pointer, since a released ad goes silent.
    std::shared_ptr<AdNetworkA::Ad> loadedRewardedA() {
        auto ad = listenA(AdNetworkA::get().rewarded("unit-r"));
        ad->load();
        runner.step();
        events.clear();
        return ad;
    }
    test::Runner runner;
    std::vector<std::string> events;
    int64_t mark_ = 0;
};

using Events = std::vector<std::string>;

// The runs share one fixture, so the script is set before each ad is made and `events` is emptied
// after each run.
TEST_F(AdNetworks, RewardedShowOutcomesOnSuccessiveFrames) {
    struct Case {
        ShowOutcome outcome;
        Events expected;
    } cases[] = {
        {ShowOutcome::EarnedThenClosed, {"1 opening", "2 earned(1 reward)", "3 closed"}},
        {ShowOutcome::ClosedWithoutReward, {"1 opening", "2 closed"}},
        {ShowOutcome::FailedToShow, {"1 failedToShow(the ad could not be shown)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        AdNetworkA::get().script(AdKind::Rewarded).show = c.outcome;
        auto ad = loadedRewardedA();
        mark();
        ad->show();
        EXPECT_TRUE(events.empty()) << "nothing inside the call";
        // A failed show is the one outcome that leaves the ad loaded.
        EXPECT_EQ(ad->isLoaded(), c.outcome == ShowOutcome::FailedToShow) << "showing uses the ad up";
        // The last expected event comes on frame 3; the extra frames would reveal a stray one.
        runner.runFrames(6);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(AdScreen::get().panel());
        events.clear();
    }
}

TEST_F(AdNetworks, NotReadyAdsFailInsteadOfShowing) {
    auto& script = AdNetworkA::get().script(AdKind::Interstitial);
    script.fillAfterFrames = 3;
    auto ad = listenA(AdNetworkA::get().interstitial("unit-i"));
    mark();
    ad->show(); // never loaded
    // Called in the same frame as the failed show, which does not disturb it: the failure arrives
    // on frame 1 and the load on frame 3.
    ad->load();
    runner.runFrames(1);
    EXPECT_FALSE(ad->isLoaded());
    runner.runFrames(3);
    EXPECT_EQ(events, (Events{"1 failedToShow(the ad is not loaded)", "3 loaded"}));
    EXPECT_TRUE(ad->isLoaded());

    events.clear();
    // `script` is a reference into the network, so this applies to the next load. The failure
    // takes the same three frames as a fill.
    script.loadFailure = "No fill";
    auto empty = listenA(AdNetworkA::get().interstitial("unit-empty"));
    mark();
    empty->load();
    runner.runFrames(4);
    EXPECT_EQ(events, (Events{"3 failedToLoad(No fill)"}));
    EXPECT_FALSE(empty->isLoaded());
}

TEST_F(AdNetworks, DestroyedOrReleasedAdsDeliverNothing) {
    auto ad = loadedRewardedA();
    mark();
    ad->show();
    runner.step();
    // Frame 1 brought the opening; the earned and closed events due on frames 2 and 3 are dropped.
    ad->destroy();
    auto other = listenA(AdNetworkA::get().rewarded("unit-2"));
    other->load();
    // The handlers capture the fixture and not the ad, so this gives up the test's last reference
    // while the load is still pending.
    other.reset();
    runner.runFrames(5);
    EXPECT_EQ(events, (Events{"1 opening"})) << "opening came before the destroy";
    EXPECT_FALSE(AdScreen::get().panel()) << "the destroyed ad's panel is gone";
}

TEST_F(AdNetworks, NetworkBSpeaksItsOwnEventsAndSizesItsStickyBanner) {
    AdNetworkB& b = AdNetworkB::get();
    // Adds clicked, left and returned, expected in the same frame as shown.
    b.script(AdKind::Rewarded).clickedWhileOpen = true;
    bool ready = false;
    b.initialize([&] { ready = true; });
    EXPECT_FALSE(ready);
    runner.step();
    EXPECT_TRUE(ready);

    auto ad = b.rewarded("R-M-1");
    ad->loaded.add(note("loaded"));
    ad->shown.add(note("shown"));
    ad->impression.add([this](std::string data) { note(data.find("R-M-1") != std::string::npos ? "impression" : "impression?")(); });
    ad->clicked.add(note("clicked"));
    ad->left.add(note("left"));
    ad->returned.add(note("returned"));
    ad->rewarded.add([this](int, std::string) { note("rewarded")(); });
    ad->dismissed.add(note("dismissed"));
    mark();
    ad->load();
    runner.step();
    // Shown one frame after the mark, so shown falls on 2, rewarded on 3 and dismissed on 4.
    ad->show();
    runner.runFrames(5);
    EXPECT_EQ(events, (Events{"1 loaded", "2 shown", "2 impression", "2 clicked", "2 left", "2 returned", "3 rewarded", "4 dismissed"}));

    struct Width {
        float px, dpi;
        int dp;
    } widths[] = {{1080, 160, 1080}, {1080, 420, 411}, {1080, 480, 360}, {720, 320, 360}, {1080, 0, 0}};
    // Width in dp is px * 160 / dpi, rounded down: 1080 * 160 / 420 = 411.4 gives 411. A dpi of 0
    // gives 0 instead of a division by zero.
    for (const auto& w : widths) EXPECT_EQ(AdNetworkB::stickyWidthDp(w.px, w.dpi), w.dp) << w.px << " at " << w.dpi;

    auto banner = b.banner("R-M-B", AdNetworkB::stickyWidthDp(1080, 420));
    // The request is remembered: the banner appears once the load completes, with no second
    // `show()`.
    banner->show();
    EXPECT_FALSE(AdScreen::get().bannerVisible()) << "not before it loaded";
    banner->load();
    runner.step();
    EXPECT_EQ(AdScreen::get().bannerNetwork(), "B");
    banner->hide();
    EXPECT_FALSE(AdScreen::get().bannerVisible());
    EXPECT_EQ(b.calls().back(), "hide banner R-M-B");
    EXPECT_EQ(b.calls()[1], "create rewarded R-M-1");
}

TEST_F(AdNetworks, InteractivePanelPaysOnlyAfterItsCountdown) {
    AdScreen& screen = AdScreen::get();
    // The panel now waits for a press or for its countdown instead of playing the script on
    // successive frames.
    screen.setInteractive(true);
    const int w = 1080, h = 1920;
    const Vector2 closeAt = AdScreen::closeButton(w, h).center();

    auto early = loadedRewardedA();
    mark();
    early->show();
    runner.step();
    EXPECT_EQ(screen.secondsLeft(), 2);
    EXPECT_TRUE(screen.press({540, 960}, w, h)) << "the panel takes every press";
    runner.step();
    EXPECT_TRUE(screen.panel()) << "only the close button closes it";
    // Pressed before the two seconds are over, so the ad closes and no earned event is written.
    screen.press(closeAt, w, h);
    runner.runFrames(3);
    EXPECT_EQ(events, (Events{"1 opening", "3 closed"}));

    events.clear();
    auto watched = loadedRewardedA();
    mark();
    watched->show();
    runner.runSeconds(1.0);
    EXPECT_EQ(screen.secondsLeft(), 1);
    // Together with the second above this makes 2.1 seconds, just past the countdown of two.
    runner.runSeconds(1.1);
    EXPECT_FALSE(screen.panel()) << "closes itself when the countdown runs out";
    runner.step();
    ASSERT_EQ(events.size(), 3u);
    // Cuts off the frame number, which depends on how many frames the seconds took: "3 closed"
    // becomes " closed".
    EXPECT_EQ(events[1].substr(events[1].find(' ')), " earned(1 reward)");
    EXPECT_EQ(events[2].substr(events[2].find(' ')), " closed");
}

} // namespace
