/*
 * Drives DayAction on a simulated clock and checks on which local calendar days it fires. The
 * fixture's startOne creates a component, runs one frame so that it starts, and reports whether
 * the shared fired counter rose, while jumpClock and toNextLocalMidnight move time between starts.
 * What links one start to the next is the day number stored in SecurePrefs under "day_action_"
 * plus the action name, so each test uses names of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "framework/cutils_prefs.h"
#include "framework/day_action.h"

namespace {

// Runner default clock 2026-01-15 12:00:00 UTC; in UTC+3 that is 15:00 local.
constexpr int kOffset = 10'800;
// Whole days since the epoch in local time: 1768478400 + 10800 = 1768489200, and dividing by 86400
// gives 20468 with 54000 seconds (15 hours) left over, which the integer division drops.
constexpr int64_t kStartLocalDay = (1'768'478'400LL + kOffset) / 86400;

struct DayActionTest : ::testing::Test {
    eng::test::Runner runner{[] {
        eng::test::RunnerConfig c;
        c.clockOffsetSeconds = kOffset;
        return c;
    }()};
    int fired = 0;

    void SetUp() override {
        runner.scenes().add(0, "Empty", [] {});
        ASSERT_TRUE(runner.start());
    }
    // Starts a fresh DayAction in the running scene, as a scene object created on entry would.
    // Returns whether it fired.
    bool startOne(const std::string& name, int interval) {
        int before = fired;
        auto* action = eng::Node::create("day")->addComponent<DayAction>();
        action->actionName = name;
        action->dayInterval = interval;
        action->onActionReached.add([this] { ++fired; });
        // The check happens when the component starts, during this frame, so the name, interval
        // and listener must all be set before it.
        runner.runFrames(1);
        EXPECT_TRUE(action->hasStarted());
        return fired > before;
    }
    // Moves the clock to `minutes` past the next local midnight.
    void toNextLocalMidnight(double minutes = 1) {
        double now = CUtils::GetCurrentTime();
        // Adding 1 after the floor makes the target strictly later than now, even exactly at
        // midnight. From 15:00 the jump is 32400 seconds plus 60 for the default minute.
        double midnight = (std::floor(now / 86400.0) + 1) * 86400.0;
        runner.jumpClock(midnight - now + minutes * 60);
    }
};

TEST_F(DayActionTest, DailyActionFiresOncePerLocalCalendarDay) {
    EXPECT_TRUE(startOne("daily", 1)) << "first start ever";
    EXPECT_EQ(eng::SecurePrefs::getInt("day_action_daily", -1), kStartLocalDay);
    EXPECT_FALSE(startOne("daily", 1));
    runner.jumpClock(8 * 3600 + 50 * 60); // 23:50 local, still the same day
    EXPECT_FALSE(startOne("daily", 1));
    runner.jumpClock(11 * 60); // 00:01 local; the UTC date is still the 15th
    EXPECT_TRUE(startOne("daily", 1));
    EXPECT_EQ(eng::SecurePrefs::getInt("day_action_daily", -1), kStartLocalDay + 1);
    EXPECT_FALSE(startOne("daily", 1));
    EXPECT_EQ(fired, 2);
}

TEST_F(DayActionTest, IntervalCountsLocalDaysSinceTheLastFiring) {
    EXPECT_TRUE(startOne("every3", 3));
    toNextLocalMidnight();
    EXPECT_FALSE(startOne("every3", 3));
    toNextLocalMidnight();
    EXPECT_FALSE(startOne("every3", 3));
    toNextLocalMidnight();
    EXPECT_TRUE(startOne("every3", 3)) << "third local day after the last firing";
    EXPECT_FALSE(startOne("every3", 3));

    // Interval 0 fires on every start.
    EXPECT_TRUE(startOne("always", 0));
    EXPECT_TRUE(startOne("always", 0));
}

TEST_F(DayActionTest, ComponentsSharingANameShareOneRecord) {
    int first = 0, second = 0;
    auto* a = eng::Node::create("a")->addComponent<DayAction>();
    auto* b = eng::Node::create("b")->addComponent<DayAction>();
    a->actionName = b->actionName = "shared";
    a->onActionReached.add([&] { ++first; });
    b->onActionReached.add([&] { ++second; });
    runner.runFrames(1);
    EXPECT_EQ(first, 1);
    // Both start in the same frame on one record: a fires and stores today, so b already finds the
    // day used.
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(startOne("other", 1)) << "another name has its own record";
}

TEST_F(DayActionTest, ChecksOnlyWhenStartingAndRecordsEvenWithoutListeners) {
    auto* silent = eng::Node::create("silent")->addComponent<DayAction>();
    silent->actionName = "quiet";
    runner.runFrames(1);
    EXPECT_EQ(eng::SecurePrefs::getInt("day_action_quiet", -1), kStartLocalDay);

    int late = 0;
    auto* running = eng::Node::create("running")->addComponent<DayAction>();
    running->actionName = "quiet";
    running->onActionReached.add([&] { ++late; });
    runner.runFrames(1);
    toNextLocalMidnight();
    runner.runFrames(120);
    EXPECT_EQ(late, 0) << "a running component does not fire at midnight";
    // Fires because the running component left the record at the previous day; had it stored the
    // new day at midnight, this start would stay silent.
    EXPECT_TRUE(startOne("quiet", 1));
}

TEST_F(DayActionTest, ClockSetBackBeforeTheLastFiringWaitsUntilTheIntervalPassesAgain) {
    EXPECT_TRUE(startOne("back", 1));
    runner.jumpClock(-2 * 86400.0);
    EXPECT_FALSE(startOne("back", 1));
    runner.jumpClock(2 * 86400.0);
    // Back on the day of the firing. This would fire if the refused start two days earlier had
    // overwritten the record with its own, earlier day.
    EXPECT_FALSE(startOne("back", 1));
    toNextLocalMidnight();
    EXPECT_TRUE(startOne("back", 1));
}

TEST(DayActionScenes, EachSceneEntryStartsTheCheckAfresh) {
    eng::test::Runner runner;
    int fired = 0;
    runner.scenes().add(0, "Menu", [&] {
        auto* a = eng::Node::create("daily")->addComponent<DayAction>();
        a->actionName = "menu_gift";
        a->onActionReached.add([&] { ++fired; });
    });
    ASSERT_TRUE(runner.start());
    runner.runFrames(2);
    EXPECT_EQ(fired, 1);
    runner.engine().loadScene(0);
    runner.runFrames(2);
    EXPECT_EQ(fired, 1);
    // Exactly one day's worth of seconds raises the day number by one whatever the time of day.
    runner.jumpClock(86400);
    runner.engine().loadScene(0);
    runner.runFrames(2);
    EXPECT_EQ(fired, 2);
}

} // namespace
