/*
 * Checks the values CUtils keeps between sessions and the clock arithmetic built on them. A Runner
 * supplies an empty store and a fake clock, which the tests move with jumpClock or by running
 * frames. Flags, versions and action start times go through SecurePrefs, stored counts through
 * plain Prefs. A timed action compares the local time now with the start saved under its name plus
 * "_time", so moving the clock or writing that key directly is enough to steer it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/app_info.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "framework/cutils_prefs.h"

using eng::SecurePrefs;

namespace {

// Runner default: 2026-01-15 12:00:00 UTC.
constexpr double kStartUtcSeconds = 1'768'478'400.0;

eng::test::RunnerConfig withOffset(int offsetSeconds) {
    eng::test::RunnerConfig c;
    c.clockOffsetSeconds = offsetSeconds;
    return c;
}

TEST(CUtilsFlags, EachFlagIsFalseUntilItsSetterRunsAndLivesUnderItsSecureKey) {
    eng::test::Runner runner;
    struct Flag {
        const char* key;
        std::function<void()> set;
        std::function<bool()> get;
    };
    const std::vector<Flag> flags = {
        {"init_game", CUtils::SetInitGame, CUtils::IsGameInitialzied},
        {"remove_ads", [] { CUtils::SetRemoveAds(true); }, CUtils::IsAdsRemoved},
        {"buy_item", CUtils::SetBuyItem, CUtils::IsBuyItem},
        {"logged_in_fb", CUtils::SetLoggedInFb, CUtils::IsLoggedInFb},
        {"rate_game", CUtils::SetRateGame, CUtils::IsGameRated},
        {"like_page_menagerie", [] { CUtils::SetLikeFbPage("menagerie"); }, [] { return CUtils::IsLikedFbPage("menagerie"); }},
        {"like_page_", [] { CUtils::SetLikeFbPage(""); }, [] { return CUtils::IsLikedFbPage(""); }},
    };
    // The getters are all asked before the first setter runs, so a flag that starts out true
    // cannot hide behind an earlier one.
    for (const Flag& f : flags) EXPECT_FALSE(f.get()) << f.key;
    for (const Flag& f : flags) {
        f.set();
        EXPECT_TRUE(f.get()) << f.key;
        EXPECT_TRUE(SecurePrefs::hasKey(f.key)) << f.key;
        EXPECT_FALSE(eng::Prefs::hasKey(f.key)) << f.key << " must not sit in the plain layer";
    }
    EXPECT_FALSE(CUtils::IsLikedFbPage("other"));
    CUtils::SetRemoveAds(false);
    EXPECT_FALSE(CUtils::IsAdsRemoved());
}

TEST(CUtilsFlags, VersionsAndCountersHaveTheirDefaultsAndOverwrite) {
    eng::test::Runner runner;
    EXPECT_EQ(CUtils::GetAndroidVersion(), "1.0");
    EXPECT_EQ(CUtils::GetIOSVersion(), "1.0");
    EXPECT_EQ(CUtils::GetWindowsPhoneVersion(), "1.0");
    EXPECT_EQ(CUtils::GetVersionCode(), 0);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 0);
    EXPECT_EQ(CUtils::GetAutoSigninGPS(), 0);

    CUtils::SetAndroidVersion("1.0.0");
    CUtils::SetIOSVersion("1.0");
    CUtils::SetWindowsPhoneVersion(eng::platform::AppInfo::version());
    EXPECT_EQ(CUtils::GetAndroidVersion(), "1.0.0");
    EXPECT_EQ(CUtils::GetIOSVersion(), "1.0");
    EXPECT_EQ(CUtils::GetWindowsPhoneVersion(), eng::platform::AppInfo::version());
    EXPECT_EQ(SecurePrefs::getString("android_version"), "1.0.0");
    EXPECT_TRUE(SecurePrefs::hasKey("wp_version"));
    CUtils::SetAndroidVersion("2.3.1");
    EXPECT_EQ(CUtils::GetAndroidVersion(), "2.3.1");
    CUtils::SetAndroidVersion("");
    EXPECT_EQ(CUtils::GetAndroidVersion(), "") << "an empty version is a stored value, not an absent one";

    CUtils::SetVersionCode(42);
    // The setter overwrites and does not add, so the caller reads the old score first: 0 + 250 is
    // 250, then 250 + 50 is 300.
    CUtils::SetLeaderboardScore(CUtils::GetLeaderboardScore() + 250);
    CUtils::SetLeaderboardScore(CUtils::GetLeaderboardScore() + 50);
    CUtils::SetAutoSigninGPS(-1);
    EXPECT_EQ(SecurePrefs::getInt("game_version_code"), 42);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 300);
    EXPECT_EQ(SecurePrefs::getInt("leaderboard_score"), 300);
    EXPECT_EQ(CUtils::GetAutoSigninGPS(), -1);
    EXPECT_EQ(SecurePrefs::getInt("auto_sign_in_gps"), -1);
}

TEST(CUtilsFlags, NothingIsFlushedUntilTheStoreIsSavedAndSavedValuesSurviveAReopen) {
    eng::test::Runner runner;
    const std::string file = eng::Prefs::filePath();
    ASSERT_FALSE(file.empty());
    const auto before = eng::files::readBytes(file);
    CUtils::SetInitGame();
    CUtils::SetAndroidVersion("1.0.0");
    CUtils::SetActionTime("show_ads");
    EXPECT_EQ(eng::files::readBytes(file), before);

    ASSERT_TRUE(eng::Prefs::save());
    // Closing and reopening the store makes the checks below read what was written to the file,
    // not values still held in memory.
    eng::Prefs::close();
    eng::Prefs::open(runner.privateFolder());
    EXPECT_TRUE(CUtils::IsGameInitialzied());
    EXPECT_EQ(CUtils::GetAndroidVersion(), "1.0.0");
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("show_ads"), kStartUtcSeconds);
}

TEST(CUtilsClock, CountsLocalTimeSince1970InEveryUnit) {
    for (int offset : {0, 10'800, -18'000, 19'800}) {
        eng::test::Runner runner(withOffset(offset));
        // Local time is the UTC count plus the offset: for 10,800 seconds, 1,768,478,400 becomes
        // 1,768,489,200. The other units are this number scaled, with fractions kept.
        const double local = kStartUtcSeconds + offset;
        EXPECT_DOUBLE_EQ(CUtils::GetCurrentTime(), local) << offset;
        EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInMills(), local * 1000.0) << offset;
        EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInMins(), local / 60.0) << offset;
        EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInDays(), local / 86400.0) << offset;
        runner.jumpClock(0.25);
        EXPECT_NEAR(CUtils::GetCurrentTime(), local + 0.25, 1e-6) << "fractions of a second are kept";
    }
}

TEST(CUtilsClock, DayNumberTurnsAtLocalMidnightAndFollowsOffsetChanges) {
    // UTC+3: 12:00 UTC is 15:00 local; local midnight is 21:00 UTC, when the UTC date is unchanged.
    eng::test::Runner runner(withOffset(10'800));
    // 1,768,478,400 / 86,400 is 20,468.5, so the UTC day number is 20468 and the clock stands at
    // noon UTC.
    const int64_t utcDay = int64_t(kStartUtcSeconds) / 86400;
    EXPECT_EQ(int64_t(CUtils::GetCurrentTimeInDays()), utcDay);
    // Nine hours less one second takes 15:00 local to 23:59:59, the last second of the day. The
    // next jump of one second must turn the day number.
    runner.jumpClock(9 * 3600 - 1);
    EXPECT_EQ(int64_t(CUtils::GetCurrentTimeInDays()), utcDay);
    runner.jumpClock(1);
    EXPECT_EQ(int64_t(CUtils::GetCurrentTimeInDays()), utcDay + 1);

    // The same instant read under another offset moves the clock by exactly that offset.
    const int64_t ticks = eng::WallClock::utcTicks();
    const double plus3 = CUtils::GetCurrentTime();
    eng::WallClock::setFake(ticks, 0);
    EXPECT_DOUBLE_EQ(plus3 - CUtils::GetCurrentTime(), 10'800.0);
    EXPECT_EQ(int64_t(CUtils::GetCurrentTimeInDays()), utcDay);
}

TEST(CUtilsTimedActions, WaitingPeriodStartsOnFirstAskAndCountsWholeSeconds) {
    eng::test::Runner runner;
    EXPECT_FALSE(SecurePrefs::hasKey("bonus_time"));
    // With no start stored, this call saves the current time as the start and answers false, so
    // merely asking begins the wait.
    EXPECT_FALSE(CUtils::IsActionAvailable("bonus", 60, false));
    EXPECT_TRUE(SecurePrefs::hasKey("bonus_time"));
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("bonus"), kStartUtcSeconds);

    runner.jumpClock(59.9);
    EXPECT_FALSE(CUtils::IsActionAvailable("bonus", 60, false)) << "59 whole seconds < 60";
    EXPECT_NEAR(CUtils::GetActionDeltaTime("bonus"), 59.9, 1e-6);
    // The elapsed time is now 60.1 seconds, which truncates to 60 and meets the period.
    runner.jumpClock(0.2);
    EXPECT_TRUE(CUtils::IsActionAvailable("bonus", 60, false));
    runner.jumpClock(3600);
    EXPECT_TRUE(CUtils::IsActionAvailable("bonus", 60, false)) << "availability never resets itself";
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("bonus"), kStartUtcSeconds) << "asking never moves the start";

    CUtils::SetActionTime("bonus");
    EXPECT_FALSE(CUtils::IsActionAvailable("bonus", 60, false)) << "an explicit restart begins a new period";
    runner.jumpClock(60);
    EXPECT_TRUE(CUtils::IsActionAvailable("bonus", 60, false)) << "exactly 60 s is enough";
}

TEST(CUtilsTimedActions, AvailableFirstTimeStoresNothingAndNeverStartedReadsZero) {
    eng::test::Runner runner;
    // With the last argument true, an action that was never started is available and the call
    // stores no start. The answer therefore stays true on repeated calls until the caller runs
    // SetActionTime itself.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(CUtils::IsActionAvailable("show_ads", 90, true));
    EXPECT_FALSE(SecurePrefs::hasKey("show_ads_time"));
    EXPECT_EQ(CUtils::GetActionTime("show_ads"), 0.0);
    // Without a stored start the elapsed time reads 0, not the whole span since 1970.
    EXPECT_EQ(CUtils::GetActionDeltaTime("show_ads"), 0.0);

    // An empty action name is a valid key of its own.
    EXPECT_FALSE(CUtils::IsActionAvailable("", 1, false));
    EXPECT_TRUE(SecurePrefs::hasKey("_time"));
}

TEST(CUtilsTimedActions, ClockSetBackMakesElapsedNegativeUntilItPassesTheStartAgain) {
    eng::test::Runner runner;
    CUtils::SetActionTime("gift");
    runner.jumpClock(-120);
    EXPECT_NEAR(CUtils::GetActionDeltaTime("gift"), -120.0, 1e-6);
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 1, false));
    // The comparison is "at least": an elapsed time of -120 satisfies a period of -120, while it
    // fell short of the period of 1 above.
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", -120, false));
    // Going 150 seconds forward from 120 before the start leaves the clock 30 seconds after it.
    // The stored start did not move while the clock was behind.
    runner.jumpClock(120 + 30);
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 31, false));
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 30, false));
}

TEST(CUtilsTimedActions, ElapsedTimesBeyondTheIntegerRangeSaturateInsteadOfWrapping) {
    eng::test::Runner runner;
    // A start far in the past (a tampered store, or a clock that was years off) must read as
    // "long ago", not wrap into a negative count that locks the action forever.
    SecurePrefs::setDouble("old_time", -1e12);
    // About 1.0018e12 seconds have passed, far above the int32 maximum. The count is held at
    // 2,147,483,647, which just meets the longest period that can be asked for.
    EXPECT_TRUE(CUtils::IsActionAvailable("old", std::numeric_limits<int32_t>::max(), false));
    // A start this far ahead gives an elapsed time near -1e12, held at the int32 minimum. The
    // period is one above that minimum, because the minimum itself would be met.
    SecurePrefs::setDouble("future_time", 1e12);
    EXPECT_FALSE(CUtils::IsActionAvailable("future", std::numeric_limits<int32_t>::min() + 1, false));

    // Fractions are cut towards zero on both sides. Converting a double outside the int32 range,
    // or NaN, straight to int32_t is undefined in C++, so those inputs need fixed results. NaN
    // maps to the minimum and so reads as not yet available for longer periods.
    struct Case {
        double in;
        int32_t out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{59.99, 59},
                                           {-59.99, -59},
                                           {2147483647.5, 2147483647},
                                           {1e300, std::numeric_limits<int32_t>::max()},
                                           {-1e300, std::numeric_limits<int32_t>::min()},
                                           {nan, std::numeric_limits<int32_t>::min()}})
        EXPECT_EQ(CUtils::TruncateToInt32(c.in), c.out) << c.in;
}

TEST(CUtilsTimedActions, FrameLoopClockMakesTheActionAvailableAfterSixtySecondsOfFrames) {
    eng::test::Runner runner;
    runner.scenes().add(0, "Empty", [] {});
    ASSERT_TRUE(runner.start());
    ASSERT_FALSE(CUtils::IsActionAvailable("spin", 60, false));
    int frames = 0;
    ASSERT_TRUE(runner.runUntil(
        [&] {
            // The count goes up on refusals, so 3600 of them cover 0 to 3599 elapsed frames. After
            // 3599 frames about 59.98 seconds have passed, which truncates to 59; after 3600 it is
            // 60.0000012 seconds and the action opens.
            if (CUtils::IsActionAvailable("spin", 60, false)) return true;
            ++frames;
            return false;
        },
        5000));
    // 3600 frames of 16,666,667 ns are just over 60 s; 3599 are not.
    EXPECT_EQ(frames, 3600);
}

TEST(CUtilsStoredCounts, CountsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The sum is held at an end of the range when it would pass it: -5 plus the minimum stays at
    // the minimum. Large operands alone do not trigger this, as the minimum plus the maximum is an
    // ordinary -1.
    struct Case {
        int32_t value, delta, sum;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 1},
                                           {41, -1, 40},
                                           {kMax - 1, 1, kMax},
                                           {kMax, 1, kMax},
                                           {kMax, kMax, kMax},
                                           {kMin, -1, kMin},
                                           {kMin, kMax, -1},
                                           {-5, kMin, kMin}})
        EXPECT_EQ(CUtils::SaturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta;

    eng::test::Runner runner;
    EXPECT_EQ(CUtils::IncreaseStoredCount("count"), 1);  // absent reads as 0
    EXPECT_EQ(CUtils::IncreaseStoredCount("count", 4), 5);
    // Counts live in the plain Prefs layer under the bare name, unlike the flags. At the maximum a
    // further increase must both return and store the maximum, since a wrapped value would turn
    // the count negative.
    eng::Prefs::setInt("count", kMax);
    EXPECT_EQ(CUtils::IncreaseStoredCount("count"), kMax);
    EXPECT_EQ(eng::Prefs::getInt("count"), kMax);
}

} // namespace
