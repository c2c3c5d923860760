// The rating prompt's controller over sessions: which sessions pass, the internet check that
// takes a session or an event back, the launch delay in game time, the postpone cooldown, the
// event divisor, and the answers that end the prompting for good or until the next version.
#include "engine/core/time.h"
#include "engine/platform/app_info.h"
#include "picturequiz/level_manager.h"
#include "rate_fixture.h"

namespace {

using P = RateBox::Prefs;

// Runs the prompt's controller through whole sessions and checks its stored counters, its live
// object and the views on screen. Session restarts the game on the same folder, so preferences
// carry over while objects do not; its minutes count from the fixed test date, not from the
// session before. Both configure and reachable are read as a session starts and must be set first.
// Many tests start from the settings here and override single fields, and completed levels are
// simulated by invoking LevelManager's event.
void EverySession(RateBox& b) {
    b.displayOnLaunch = true;
    b.delayAfterLaunch = 0.5f;  // 30 s
    b.postponeCooldownInMinutes = 60;
    b.minRatingToPublish = 4;
    b.postponeButton = "Later";
    b.optOutButton = "Never";
}

TEST_F(RateFlowTest, AFirstLaunchRecordsTheVersionAndCountsTheSessionWithoutAPrompt) {
    Session();
    EXPECT_EQ(eng::Prefs::getString(P::APP_VERSION), eng::platform::AppInfo::version());
    EXPECT_EQ(Pref(P::SESSION_COUNT), 1);
    ASSERT_NE(RateBox::Live(), nullptr);
    EXPECT_TRUE(RateBox::Live()->rightSession);
    runner->runSeconds(120);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(http->log().empty()) << "no internet check without the alternate-session rule";
}

TEST_F(RateFlowTest, EveryThirdSessionWithAFailedCheckIsTakenBackAndTriedAgain) {
    configure = [](RateBox& b) {
        EverySession(b);
        b.showOnAlternateSessions = true;
        // Sessions 1 and 2 are not due, session 3 is. The failed check puts the count back from 3
        // to 2, so the next session is number 3 again; otherwise it would be 4 and the next try
        // would wait until 6.
        b.alternateSessionCount = 3;
        b.requireInternetConnection = true;
    };
    Session();
    Session();
    EXPECT_TRUE(http->log().empty()) << "session 2 is not tested";
    EXPECT_FALSE(RateBox::Live()->rightSession);

    reachable = false;
    Session();
    runner->runFrames(3);
    EXPECT_EQ(http->log().size(), 1u);
    EXPECT_EQ(Pref(P::SESSION_COUNT), 2) << "session 3 is taken back";
    EXPECT_FALSE(RateBox::Live()->rightSession);

    reachable = true;
    Session();
    runner->runFrames(3);
    EXPECT_EQ(Pref(P::SESSION_COUNT), 3);
    EXPECT_TRUE(RateBox::Live()->rightSession);
    // 29 and then 31 seconds enclose the 30-second delay from both sides.
    runner->runSeconds(29);
    EXPECT_EQ(Prompts(), 0) << "the launch delay runs first";
    runner->runSeconds(2);
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(RateFlowTest, TheLaunchDelayRunsInGameTime) {
    configure = EverySession;
    Session();
    eng::Time::setTimeScale(0);
    // Twice the delay passes here, so a delay measured in real time would already have shown the
    // prompt.
    runner->runSeconds(60);
    EXPECT_EQ(Prompts(), 0) << "a paused game time holds the prompt back";
    eng::Time::setTimeScale(1);
    runner->runSeconds(31);
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(RateFlowTest, ADivisorOfZeroMatchesNothing) {
    configure = [](RateBox& b) {
        EverySession(b);
        b.showOnAlternateSessions = true;
        // A remainder by zero is undefined in C++, so a zero divisor has to be caught before the
        // division. Here it means that no count is ever due.
        b.alternateSessionCount = 0;
        b.customEventCount = 0;
    };
    for (int i = 0; i < 3; ++i) Session();
    EXPECT_EQ(Pref(P::SESSION_COUNT), 3) << "sessions are still counted";
    EXPECT_FALSE(RateBox::Live()->rightSession);
    // Events are counted too, and never show anything.
    RateBox::Live()->rightSession = true;
    // With rightSession set by hand, the session rule no longer holds the events back, and the
    // zero event divisor is what is tested.
    for (int i = 0; i < 4; ++i) LevelManager::OnLevelCompleted.invoke();
    runner->runFrames(3);
    EXPECT_EQ(Pref(P::EVENT_COUNT), 4);
    EXPECT_EQ(Prompts(), 0);
}

TEST_F(RateFlowTest, LaterHoldsTheLaunchPromptForTheCooldown) {
    configure = EverySession;
    Session();
    runner->runSeconds(31);
    ASSERT_EQ(Prompts(), 1);
    Tap("LaterButton");
    EXPECT_EQ(Pref(P::POSTPONED), 1);
    // Compared right after the tap, since the stored time stands still while the clock moves on.
    EXPECT_EQ(RateBox::StoredPostponeTime(), RateBox::NowInSeconds());
    runner->runSeconds(1);
    EXPECT_EQ(Prompts(), 0) << "the hide clip ends the view";

    // Stored at about minute 0 of the test date (plus the half minute played).
    Session(59);
    // Runs past the 30-second delay, so it is the cooldown that holds the prompt. Later was tapped
    // at about 0:31 and this ends at about 59:40, just over 59 of the 60 minutes.
    runner->runSeconds(40);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(Pref(P::POSTPONED), 1);

    Session(62);
    // 62 minutes less the half minute played is past the cooldown. The flag is cleared as the
    // session starts, but the prompt still waits for the launch delay.
    EXPECT_EQ(Pref(P::POSTPONED), 0);
    runner->runSeconds(31);
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(RateFlowTest, APostponeTimeThatIsNoNumberReadsZero) {
    configure = EverySession;
    // The whole text has to be a plain integer: "12abc" is not read as 12, nor "1e9" as
    // 1000000000.
    for (const char* stored : {"soon", "", "12abc", "1e9"}) {
        SCOPED_TRACE(stored);
        Session();
        // Written into the running session; the Session call below saves the preferences when it
        // quits this one, and the new controller then reads them.
        eng::Prefs::setInt(P::POSTPONED, 1);
        eng::Prefs::setString(P::POSTPONE_TIME, stored);
        EXPECT_EQ(RateBox::StoredPostponeTime(), 0);
        Session();
        EXPECT_EQ(Pref(P::POSTPONED), 0) << "a time of 0 lies far behind every cooldown";
    }
}

TEST_F(RateFlowTest, EveryNthCompletedPictureLevelShowsThePrompt) {
    configure = [](RateBox& b) {
        EverySession(b);
        b.displayOnLaunch = false;
        // With a divisor of 2, events 2 and 4 show a prompt and events 1 and 3 do not.
        b.customEventCount = 2;
    };
    Session();
    RateBox::Later();  // without the internet requirement the event path ignores it
    LevelManager::OnLevelCompleted.invoke();
    EXPECT_EQ(Prompts(), 0);
    LevelManager::OnLevelCompleted.invoke();
    // No frame runs between the event and this check: without the internet check the view is
    // created within the event call.
    EXPECT_EQ(Prompts(), 1);
    EXPECT_EQ(Pref(P::EVENT_COUNT), 2);
    LevelManager::OnLevelCompleted.invoke();
    LevelManager::OnLevelCompleted.invoke();
    EXPECT_EQ(Prompts(), 2) << "nothing stops a second prompt";

    // The count is kept across sessions unless every session starts afresh.
    Session();
    EXPECT_EQ(RateBox::Live()->eventCount, 4);
    configure = [](RateBox& b) {
        b.customEventCount = 2;
        b.refreshCountEverySession = true;
    };
    // Starting the session drops the 4 events kept so far, so the count begins at 0.
    Session();
    EXPECT_EQ(RateBox::Live()->eventCount, 0);
}

TEST_F(RateFlowTest, WithTheInternetRequirementAnEventWaitsForTheCooldownAndTheCheck) {
    configure = [](RateBox& b) {
        EverySession(b);
        b.displayOnLaunch = false;
        // Every event is due, so only the cooldown and the internet check decide here.
        b.customEventCount = 1;
        b.requireInternetConnection = true;
    };
    Session();
    RateBox::Later();
    LevelManager::OnLevelCompleted.invoke();
    runner->runFrames(3);
    EXPECT_TRUE(http->log().empty()) << "the cooldown holds it, Postponed or not";
    EXPECT_EQ(Pref(P::EVENT_COUNT), 1);

    reachable = false;
    Session(61);
    // The first event was counted although the cooldown held it back. This one raises the count to
    // 2, and the failed check returns it to 1.
    LevelManager::OnLevelCompleted.invoke();
    runner->runFrames(3);
    EXPECT_EQ(http->log().size(), 1u);
    EXPECT_EQ(Pref(P::EVENT_COUNT), 1) << "the event is taken back";
    EXPECT_EQ(Prompts(), 0);

    reachable = true;
    Session(62);
    LevelManager::OnLevelCompleted.invoke();
    runner->runFrames(3);
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(RateFlowTest, NeverEndsThePromptingInThisAndEveryLaterRun) {
    configure = EverySession;
    Session();
    runner->runSeconds(31);
    Tap("NeverButton");
    EXPECT_EQ(Pref(P::OPTED_OUT), 1);
    EXPECT_EQ(RateBox::Live(), nullptr);
    // With the controller gone, neither a direct call nor a completed level may bring the prompt
    // back.
    RateBox::Show();
    LevelManager::OnLevelCompleted.invoke();
    runner->runFrames(30);
    EXPECT_EQ(Prompts(), 0);

    Session();
    EXPECT_EQ(RateBox::Live(), nullptr);
    EXPECT_EQ(Pref(P::SESSION_COUNT), 1) << "a removed controller counts nothing";
}

TEST_F(RateFlowTest, ARatingOnThisVersionEndsThePromptingUntilAnUpdate) {
    struct Case {
        const char* storedVersion;
        bool askAfterUpdate;
        bool alive;
    } cases[] = {{nullptr, true, false}, {"0.9", false, false}, {"0.9", true, true}};
    // The first case keeps the current version, so asking after an update changes nothing. The
    // second has an update but does not ask, and only the third has both and gets a live
    // controller.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedVersion ? c.storedVersion : "this") + (c.askAfterUpdate ? " ask" : ""));
        FreshInstall();
        configure = [&c](RateBox& b) { b.showAfterUpdateOnAndroid = c.askAfterUpdate; };
        Session();
        eng::Prefs::setInt(P::RATED, 1);
        // 7 and 9 are far from what one session would count, so kept values are easy to tell from
        // restarted ones.
        eng::Prefs::setInt(P::SESSION_COUNT, 7);
        eng::Prefs::setInt(P::EVENT_COUNT, 9);
        if (c.storedVersion) eng::Prefs::setString(P::APP_VERSION, c.storedVersion);
        Session();
        EXPECT_EQ(RateBox::Live() != nullptr, c.alive);
        // The current version is stored even where the prompting stays off.
        EXPECT_EQ(eng::Prefs::getString(P::APP_VERSION), eng::platform::AppInfo::version());
        if (c.alive) {
            EXPECT_EQ(Pref(P::RATED), 0);
            // The count is reset to 0 and this session is then added, which gives 1.
            EXPECT_EQ(Pref(P::SESSION_COUNT), 1) << "counting starts again";
            EXPECT_EQ(Pref(P::EVENT_COUNT), 0);
        } else {
            EXPECT_EQ(Pref(P::SESSION_COUNT), 7);
        }
    }
}

TEST_F(RateFlowTest, ASecondControllerRemovesItselfAndNeverStarts) {
    Session();
    RateBox* first = RateBox::Live();
    eng::Node* n = eng::Node::create("SecondRateBox");
    auto* second = n->addComponent<RateBox>();
    // Checked before any frame runs: the second controller must give way while it is being added,
    // without replacing the first even briefly.
    EXPECT_EQ(RateBox::Live(), first);
    EXPECT_TRUE(second->isDestroyRequested());
    // Gives the requested removal time to happen, and would also give a wrongly surviving
    // controller time to start and count a session.
    runner->runFrames(2);
    EXPECT_EQ(Pref(P::SESSION_COUNT), 1) << "the second one counted no session";
    EXPECT_EQ(eng::findAll<RateBox>().size(), 1u);
}

} // namespace
