/*
 * Checks which of two ad networks serves a run and what the game gets from its ads, using scripted
 * HTTP replies and scripted network behaviour. A scene places the ad controllers; about two
 * seconds in, a country lookup settles on "ru" for the second network or "en" for the first, and
 * the tests then act through AdService::Current(). A request for a reward travels as a preference
 * flag: 1 is pending, 2 is paid and 0 is dropped. The networks are singletons that keep their
 * calls and scripts, so tests reset those they use before the run starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/net/scripted_http.h"
#include "engine/platform/ad_network_a.h"
#include "engine/platform/ad_network_b.h"
#include "engine/platform/ad_screen.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "framework/coin_wallet.h"
#include "monetisation/ad_scenes.h"
#include "monetisation/admob_controller.h"
#include "monetisation/network_hosts.h"
#include "monetisation/yandex_ads_controller.h"
#include "tests/framework/test_wallet.h"

namespace {

using eng::net::FakeReply;
using eng::platform::AdKind;
using eng::platform::AdNetworkA;
using eng::platform::AdNetworkB;
using eng::platform::ShowOutcome;

using Wallet = TestWallet;

size_t count(const std::vector<std::string>& calls, const std::string& what) {
    // Compares whole strings, so the text has to include the ad unit id exactly as the network
    // logs it.
    return size_t(std::count(calls.begin(), calls.end(), what));
}

class AdControllersTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    eng::net::ScriptedHttp* http = nullptr;

    void SetUp() override {
        AdNetworkA::get().reset();
        AdNetworkB::get().reset();
        http = &eng::net::Http::useScripted();
        runner.scenes().add(0, "Start", [] { AdScenes::PlaceAdControllers(); });
        // The second scene places the controllers as well, so that loading it shows whether a
        // duplicate would stay.
        runner.scenes().add(1, "Other", [] { AdScenes::PlaceAdControllers(); });
    }
    // Left out of SetUp because a run without hosts is a case of its own. It has to be called
    // before startAndChoose(), by which time the lookup is over.
    void hosts() {
        eng::net::Hosts::set(NetworkHosts::kIpEcho, "https://ip.test");
        eng::net::Hosts::set(NetworkHosts::kGeolocation, "https://geo.test");
    }
    // Starts the run and lets the network choice happen.
    void startAndChoose() {
        ASSERT_TRUE(runner.start());
        runner.runSeconds(2.5);
    }
    AdmobController& ads() { return *AdmobController::instance; }
    // Marks a reward request as pending, as the game does before it shows a video. The flag is
    // read again afterwards to see whether the request was paid or dropped.
    void ask(const char* flag) { eng::Prefs::setInt(flag, 1); }
};

// Each case is a run of its own, so these two make their runners themselves.
TEST(AdCountryChoice, TheCountryPicksTheNetworkAndEveryFailurePicksTheFirst) {
    struct Case {
        const char* what;
        FakeReply echo;
        FakeReply geo;
        const char* network;
    };
    const Case cases[] = {
        {"Russia", FakeReply::ok("5.6.7.8\n"), FakeReply::ok(R"({"country_name":"Russia"})"), "ru"},
        {"Russian Federation", FakeReply::ok("5.6.7.8"), FakeReply::ok(R"({"country_name":"Russian Federation"})"), "ru"},
        {"lower case", FakeReply::ok("5.6.7.8"), FakeReply::ok(R"({"country_name":"russia"})"), "en"},
        {"another country", FakeReply::ok("5.6.7.8"), FakeReply::ok(R"({"country_name":"Germany"})"), "en"},
        {"echo fails", FakeReply::failure("reset"), FakeReply::ok(R"({"country_name":"Russia"})"), "en"},
        {"geo error", FakeReply::ok("5.6.7.8"), FakeReply::withStatus(500, R"({"country_name":"Russia"})"), "en"},
        {"geo not json", FakeReply::ok("5.6.7.8"), FakeReply::ok("Russia"), "en"},
        {"late answer", FakeReply::ok("5.6.7.8"),
         [] {
             FakeReply r = FakeReply::ok(R"({"country_name":"Russia"})");
             // The choice is made by 2.2 seconds, so this answer misses it. The run goes on to 4.2
             // seconds, by when the answer has come and must not switch the network.
             r.delaySeconds = 3;
             return r;
         }(),
         "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::Runner run;
        AdNetworkA::get().reset();
        AdNetworkB::get().reset();
        eng::net::ScriptedHttp& fake = eng::net::Http::useScripted();
        fake.on("https://ip.test/", c.echo);
        fake.on("https://geo.test/5.6.7.8/json/", c.geo);
        run.scenes().add(0, "Start", [] { AdScenes::PlaceAdControllers(); });
        eng::net::Hosts::set(NetworkHosts::kIpEcho, "https://ip.test");
        eng::net::Hosts::set(NetworkHosts::kGeolocation, "https://geo.test");
        ASSERT_TRUE(run.start());
        // The two checks put the choice between 1.9 and 2.2 seconds, even where both replies come
        // at once.
        run.runSeconds(1.9);
        EXPECT_EQ(AdmobController::instance->coun, "");
        run.runSeconds(0.3);
        EXPECT_EQ(AdmobController::instance->coun, c.network);
        const bool second = std::string(c.network) == "ru";
        // Just one network may be started: the second must have no calls unless it was picked, and
        // the first must not be initialised when it was not.
        EXPECT_EQ(AdNetworkB::get().calls().empty(), !second);
        EXPECT_EQ(AdNetworkA::get().initialized(), !second);
        run.runSeconds(2);
        EXPECT_EQ(AdmobController::instance->coun, c.network); // chosen once
    }
}

TEST_F(AdControllersTest, AnEchoThatIsNotAnAddressNeverReachesTheGeolocationUrl) {
    hosts();
    // Starts with a proper address, so looking at the beginning is not enough: the whole reply has
    // to be an address before it may become part of the geolocation path.
    http->on("https://ip.test/", FakeReply::ok("1.2.3.4/../../admin?x="));
    startAndChoose();
    EXPECT_EQ(ads().coun, "en");
    for (const std::string& url : http->urls()) EXPECT_EQ(url.find("geo.test"), std::string::npos) << url;
}

TEST_F(AdControllersTest, WithoutHostsNothingIsAskedAndTheFirstNetworkServes) {
    startAndChoose();
    EXPECT_TRUE(http->urls().empty());
    EXPECT_EQ(ads().coun, "en");
    runner.runFrames(5);
    EXPECT_TRUE(eng::platform::AdScreen::get().bannerVisible());
}

TEST_F(AdControllersTest, EveryThirdCompletedLevelShowsAnInterstitialCountingFromTheRunStart) {
    ASSERT_TRUE(runner.start());
    // Three levels before the choice: nothing shown, and the count starts again.
    for (int i = 0; i < 3; ++i) AdService::Current().Ads_Check();
    EXPECT_EQ(AdmobController::counter, 0);
    runner.runSeconds(2.5);
    const std::string show = "show interstitial " + ads().AndoidInterstitial;
    for (int level = 1; level <= 6; ++level) {
        AdService::Current().Ads_Check();
        runner.runSeconds(0.5); // the panel closes; a new interstitial loads
        // Integer division gives the expected total: 0 for levels 1 and 2, 1 for levels 3 to 5,
        // and 2 for level 6.
        EXPECT_EQ(count(AdNetworkA::get().calls(), show), size_t(level / 3)) << "level " << level;
    }
}

TEST_F(AdControllersTest, AWatchedVideoPaysAndOneClosedEarlyPaysNothingAndLeavesNoFlagAtOne) {
    Wallet* wallet = nullptr;
    startAndChoose();
    wallet = eng::Node::create("Wallet")->addComponent<Wallet>();
    runner.runFrames(3);

    // Scripts the next showing to close early; the flag must then go from 1 to 0, so that a later
    // reward cannot pay for it.
    AdNetworkA::get().script(AdKind::Rewarded).show = ShowOutcome::ClosedWithoutReward;
    ask("fromGame");
    AdService::Current().ShowRewardBasedVideo();
    runner.runFrames(6);
    EXPECT_EQ(eng::Prefs::getInt("fromGame"), 0);

    AdNetworkA::get().script(AdKind::Rewarded).show = ShowOutcome::EarnedThenClosed;
    ask("fromShop");
    ASSERT_TRUE(AdService::Current().IsRewardBasedVideoReady()); // a new one after the closing
    AdService::Current().ShowRewardBasedVideo();
    runner.runFrames(6);
    EXPECT_EQ(wallet->coins, 150);
    // 2 says that the reward was given, so the game can tell a paid request from a pending one.
    EXPECT_EQ(eng::Prefs::getInt("fromShop"), 2);
    EXPECT_EQ(eng::Prefs::getInt("fromGame"), 0); // the abandoned hint was not paid
}

TEST(AdVideoRequest, AVideoThatCannotBeShownClearsItsRequest) {
    struct Case {
        const char* what;
        bool chooseFirst;
        bool failLoad;
        bool failShow;
    };
    for (const Case& c : {Case{"before the choice", false, false, false}, Case{"not loaded", true, true, false},
                          Case{"failed to show", true, false, true}}) {
        SCOPED_TRACE(c.what);
        eng::test::Runner run;
        AdNetworkA::get().reset();
        eng::net::Http::useScripted();
        // Has to be scripted before the run starts, since the video is loaded once the network is
        // chosen, before it is asked for.
        if (c.failLoad) AdNetworkA::get().script(AdKind::Rewarded).loadFailure = "no fill";
        if (c.failShow) AdNetworkA::get().script(AdKind::Rewarded).show = ShowOutcome::FailedToShow;
        run.scenes().add(0, "Start", [] { AdScenes::PlaceAdControllers(); });
        ASSERT_TRUE(run.start());
        if (c.chooseFirst) run.runSeconds(2.5);
        // Set after the start on purpose: a flag of 1 left from before is cleared when the
        // controllers start, which would hide what the failed video does.
        eng::Prefs::setInt("fromLockedWorld", 1);
        AdService::Current().ShowRewardBasedVideo();
        run.runFrames(4);
        EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 0);
    }
}

TEST_F(AdControllersTest, OneControllerForTheRunAndStaleRequestsClearedAtItsStart) {
    eng::Prefs::setInt("fromBoxGame", 1);
    eng::Prefs::setInt("fromLockedWorld", 2);
    startAndChoose();
    EXPECT_EQ(eng::Prefs::getInt("fromBoxGame"), 0);
    // Only pending requests are stale. A 2 stands for a reward that was already earned, so the
    // start must not wipe it.
    EXPECT_EQ(eng::Prefs::getInt("fromLockedWorld"), 2);
    AdmobController* first = AdmobController::instance.get();
    YandexAdsController* second = YandexAdsController::instance.get();
    runner.engine().loadScene(1);
    runner.runFrames(3);
    EXPECT_EQ(AdmobController::instance.get(), first);
    EXPECT_EQ(YandexAdsController::instance.get(), second);
    EXPECT_EQ(eng::findAll<AdmobController>().size(), 1u);
    // The cast makes both sides AdService addresses, which need not equal the address of the whole
    // controller.
    EXPECT_EQ(&AdService::Current(), static_cast<AdService*>(first));
}

class SecondNetworkTest : public AdControllersTest {
protected:
    void SetUp() override {
        AdControllersTest::SetUp();
        // The hosts and both replies have to be in place before startAndChoose(), or the lookup
        // would fail and the first network would serve.
        hosts();
        http->on("https://ip.test/", FakeReply::ok("5.6.7.8"));
        http->on("https://geo.test/5.6.7.8/json/", FakeReply::ok(R"({"country_name":"Russia"})"));
        startAndChoose();
        // Stops the test body from running against the wrong network if the lookup went another
        // way.
        ASSERT_EQ(ads().coun, "ru");
        runner.runFrames(3);
    }
    YandexAdsController& yandex() { return *YandexAdsController::instance; }
};

TEST_F(SecondNetworkTest, ServesTheVideosAndLoadsANewOneAfterEachDismissal) {
    Wallet* wallet = eng::Node::create("Wallet")->addComponent<Wallet>();
    runner.step();
    // The second round can pay only if a new video was loaded after the first was dismissed: 150
    // coins, then 300.
    for (int round = 1; round <= 2; ++round) {
        ask("fromShop");
        AdService::Current().ShowRewardBasedVideo();
        runner.runFrames(6);
        EXPECT_EQ(wallet->coins, 150 * round);
        eng::Prefs::setInt("fromShop", 0);
    }
    AdNetworkB::get().script(AdKind::Rewarded).show = ShowOutcome::ClosedWithoutReward;
    ask("fromGame");
    AdService::Current().ShowRewardBasedVideo();
    runner.runFrames(6);
    EXPECT_EQ(eng::Prefs::getInt("fromGame"), 0);
    EXPECT_EQ(wallet->coins, 300);
    EXPECT_EQ(AdNetworkA::get().calls().size(), 0u);
}

TEST_F(SecondNetworkTest, TheInterstitialIsReplacedWhenShownAndAgainAfterAVisitToTheAdvertiser) {
    const std::string load = "load interstitial " + yandex().interstitialUnitId;
    const std::string destroy = "destroy interstitial " + yandex().interstitialUnitId;
    // A reference to the network's own list, so later counts include the calls made in between.
    const auto& calls = AdNetworkB::get().calls();
    ASSERT_EQ(count(calls, load), 1u);
    // Keeps the ad on screen for five frames, long enough to see that the replacement is loaded
    // before the shown one is dismissed and destroyed.
    AdNetworkB::get().script(AdKind::Interstitial).openFrames = 5;
    for (int i = 0; i < 3; ++i) AdService::Current().Ads_Check();
    runner.step();
    runner.step();
    EXPECT_EQ(count(calls, load), 2u); // at once, while the first is still on screen
    EXPECT_TRUE(eng::platform::AdScreen::get().panel().has_value());
    EXPECT_EQ(count(calls, destroy), 0u);
    runner.runFrames(8);
    EXPECT_EQ(count(calls, destroy), 1u); // the shown one, once dismissed

    AdNetworkB::get().script(AdKind::Interstitial).clickedWhileOpen = true;
    for (int i = 0; i < 3; ++i) AdService::Current().Ads_Check();
    runner.runFrames(10);
    EXPECT_EQ(count(calls, load), 4u); // shown: one more; returned: that one replaced
}

TEST_F(SecondNetworkTest, TheBannerSpansTheSafeArea) {
    // The area starts at 40 and is 1000 wide. It is set before the banner is requested, and the
    // width must follow these 1000 pixels, converted with the screen's dpi.
    runner.engine().setSafeArea({40, 0, 1000, 1920});
    yandex().RequestBanner();
    EXPECT_EQ(yandex().banner->widthDp(), AdNetworkB::stickyWidthDp(1000, eng::Screen::dpi()));
}

} // namespace
