// The general achievement list model: records loaded from JSON, step counters, the stored
// records in the encrypted preferences and their merge after a restart, rewards, and the
// matching of events through a game's own mapping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engagement/achievements.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"

namespace {

// The three records cover different starts: "a" stands at 8 of 10 with a reward, "b" has neither
// steps nor a reward, and "c" is of another type, so a "win" event must pass it by.
const char* kList = R"([
  {"id": "a", "description": "First", "icon": "i1", "isUnlocked": "false", "type": "win",
   "currentStep": "8", "totalStep": "10", "reward_type": "coins", "reward_number": "50", "isRewardReceived": "false"},
  {"id": "b", "description": "Second", "type": "win"},
  {"id": "c", "description": "Third", "type": "lose", "currentStep": "2", "totalStep": "4"}
])";

// A game's mapping: the type is the event name, matched by each achievement's type.
class WinAchievements : public Achievements {
public:
    // The cast throws unless the event holds exactly a std::string, which is why the tests pass
    // std::string("win") and not a bare literal.
    std::string BuildType(const std::any& type, const std::any&) override { return std::any_cast<std::string>(type); }
    // The matches are copies, so advancing them directly would not move the counters in the
    // model's own list; the tests read the counters back from that list.
    std::vector<Achievement> GetMatchAchievement(const std::string& strType) override {
        std::vector<Achievement> out{Achievement{}}; // an empty entry is skipped
        for (const Achievement& a : achievements)
            if (a.type == strType) out.push_back(a);
        return out;
    }
};

class AchievementModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.Load(kList);
        // Both callbacks note ids in the order they fire, so a test can see repeats as well as
        // which achievement was meant.
        model.onAchievementComplete = [this](const Achievement& a) { completed.push_back(a.id); };
        model.onRewardReceived = [this](const Achievement& a) { rewarded.push_back(a.id); };
    }
    // Declared before the model, so it is built first and destroyed last.
    std::unique_ptr<eng::test::Runner> runner = std::make_unique<eng::test::Runner>();
    WinAchievements model;
    std::vector<std::string> completed, rewarded;
};

TEST_F(AchievementModelTest, RecordsLoadInOrderAndAbsentStepsReadZeroOfOne) {
    ASSERT_EQ(model.achievements.size(), 3u);
    const Achievement& a = model.achievements[0];
    EXPECT_EQ(a.icon, "i1");
    EXPECT_EQ(a.currentStep, 8);
    EXPECT_EQ(a.totalStep, 10);
    EXPECT_EQ(a.reward.type, "coins");
    EXPECT_EQ(a.reward.number, 50);
    EXPECT_EQ(model.achievements[1].currentStep, 0);
    EXPECT_EQ(model.achievements[1].totalStep, 1);

    // Starting from 7 shows that the lookup writes the index in both outcomes: 2 when the id is
    // found, -1 when it is not.
    int index = 7;
    EXPECT_EQ(model.GetAchievement("c", index), &model.achievements[2]);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(model.GetAchievement("zz", index), nullptr);
    EXPECT_EQ(index, -1);

    // Loading replaces the list even when the text is unusable: the three records from SetUp are
    // gone afterwards.
    model.Load("{\"id\": \"a\"}");
    EXPECT_TRUE(model.achievements.empty()) << "not an array";
}

// The rows share one model and build on each other. 8 + 5 is held at 10 and completes "a"; one
// more step leaves it at 10 but reports completion again. 2 - 3 is held at 0 for "c" and reports
// nothing.
TEST_F(AchievementModelTest, CountersStayWithinTheirStepsAndUnlockAtTheTopEveryTime) {
    struct Case {
        const char* id;
        int step;
        int expected;
        bool unlocked;
        std::vector<std::string> completed;
    } cases[] = {
        {"a", 5, 10, true, {"a"}},
        {"a", 1, 10, true, {"a", "a"}},
        {"c", -3, 0, false, {"a", "a"}},
        {"zz", 4, -1, false, {"a", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.step));
        model.Increasement(c.id, c.step);
        EXPECT_EQ(completed, c.completed);
        // A negative expectation marks an id that is not in the list; there is no record to
        // compare, only the absence of a stored one.
        if (c.expected < 0) {
            EXPECT_FALSE(model.GetAchievementFromPref(c.id)) << "an unknown id writes nothing";
            continue;
        }
        EXPECT_EQ(model.GetAchievement(c.id)->currentStep, c.expected);
        EXPECT_EQ(model.GetAchievement(c.id)->isUnlocked, c.unlocked);
        // Increasement saves by itself: the stored record already agrees with the one in memory
        // without a call to SaveAchievement.
        std::optional<Achievement> stored = model.GetAchievementFromPref(c.id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->currentStep, c.expected);
    }
    // The whole record is stored, with numbers and flags as strings. Reaching the top sets
    // isUnlocked but leaves isRewardReceived false, as taking the reward is a separate step.
    EXPECT_EQ(eng::SecurePrefs::getString("achievement_a"),
              R"({"id":"a", "description":"First", "icon":"i1", "isUnlocked":"true", "type":"win", )"
              R"("currentStep":"10", "totalStep":"10", "reward_type":"coins", "reward_number":"50", )"
              R"("isRewardReceived":"false"})");
}

TEST_F(AchievementModelTest, ARewardTakenWithoutASaveIsNotTakenAfterARestart) {
    // 8 + 2 reaches 10, so "a" is unlocked and stored before its reward is taken.
    model.Increasement("a", 2);
    model.ReceiveReward("a");
    model.ReceiveReward("zz");
    EXPECT_EQ(rewarded, std::vector<std::string>{"a"});
    EXPECT_TRUE(model.achievements[0].reward.received);
    // "a" drops out of the list to show once its reward is received, which leaves "b" and "c".
    EXPECT_EQ(model.GetAchievementsToShow().size(), 2u);

    // A second model reading the same preferences plays the part of the restarted game.
    WinAchievements restarted;
    restarted.Load(kList);
    restarted.achievements[0].description = "Renamed";
    restarted.UpdateData();
    EXPECT_TRUE(restarted.achievements[0].isUnlocked);
    EXPECT_EQ(restarted.achievements[0].currentStep, 10);
    EXPECT_FALSE(restarted.achievements[0].reward.received) << "ReceiveReward wrote nothing";
    EXPECT_EQ(restarted.achievements[0].description, "Renamed") << "only three fields merge";
    EXPECT_EQ(restarted.achievements[2].currentStep, 2) << "no record: as loaded";

    // The first model still holds the received flag in memory; saving it lets the other model pick
    // it up at its next UpdateData.
    model.SaveAchievement("a");
    restarted.UpdateData();
    EXPECT_TRUE(restarted.achievements[0].reward.received);

    // Collected achievements are dropped before the limit is applied. Were the limit applied
    // first, "a" would use up the only place and the list would be empty.
    restarted.maxShown = 1;
    std::vector<Achievement> shown = restarted.GetAchievementsToShow();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, "b");
}

TEST_F(AchievementModelTest, CheckAdvancesEveryAchievementOfTheEventsType) {
    // The event passes through BuildType and GetMatchAchievement. "a" goes from 8 to 9 of 10,
    // while "b" goes from 0 to 1 of 1 and is therefore the only one completed.
    model.Check(std::string("win"), 1, {});
    EXPECT_EQ(model.GetAchievement("a")->currentStep, 9);
    EXPECT_EQ(model.GetAchievement("b")->currentStep, 1);
    EXPECT_EQ(model.GetAchievement("c")->currentStep, 2);
    EXPECT_EQ(completed, std::vector<std::string>{"b"});

    Achievements plain; // the defaults match nothing
    plain.Load(kList);
    plain.Check(std::string("win"), 1, {});
    EXPECT_EQ(plain.GetAchievement("a")->currentStep, 8);
}

} // namespace
