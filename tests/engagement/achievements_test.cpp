// The achievements as a player meets them: first solves reported by the modes reach the
// achievements, the journal's tab counts them out of 25 and shows each one's state, and a
// reached achievement's reward goes once into the picture quiz's balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/achievement_list.h"
#include "engine/core/input.h"
#include "framework/progress_events.h"
#include "journal_fixture.h"

namespace {

using M = ProgressEvents::Milestone;

constexpr const char* kScreen = "JournalCanvas/Journal/Achievements/AcScreen";
// Rows are numbered from 1 like the flags, so row n shows the state kept under "ac" plus n.
std::string RowPath(int n) { return std::string(kScreen) + "/Scroll/Viewport/AchievementList/Achievement" + std::to_string(n); }

// The counter is a static hook between the modes' reports and the achievement list. It is
// installed for each test and taken out again, so that reports made by other tests in the same
// program are not counted.
class AchievementsTest : public JournalFixture {
protected:
    void SetUp() override {
        JournalFixture::SetUp();
        ProgressEvents::counter = AchievementList::Count;
    }
    void TearDown() override {
        ProgressEvents::counter = nullptr;
        JournalFixture::TearDown();
    }
    void OpenJournal() {
        Tap("JournalButton");
        runner->runFrames(10);
    }
};

// Each row reports a number of first solves and reads back the flags, the rewards owed and the
// total. Three word levels reach numbers 1 and 2 and so owe two rewards; picture levels start at
// number 9 and hexa levels at 17.
TEST_F(AchievementsTest, FirstSolvesReachEachAchievementOnceAndOweOneRewardEach) {
    struct Case {
        const char* what;
        std::vector<int> alreadyReached;
        M milestone;
        int solves;
        std::vector<int> reached;
        int owed;
    } cases[] = {
        {"one word level", {}, M::WordLevelSolved, 1, {1}, 1},
        {"three word levels", {}, M::WordLevelSolved, 3, {1, 2}, 2},
        {"five picture levels", {}, M::PictureLevelSolved, 5, {9, 10, 11}, 3},
        {"one hexa level", {}, M::HexaLevelSolved, 1, {17}, 1},
        {"a flag set before owes nothing again", {1}, M::WordLevelSolved, 1, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preferences outlast a launch, so each case first deletes the flags, totals and owed
        // count left by the one before; otherwise flags already set would owe nothing.
        Launch([&] {
            for (int n = 1; n <= AchievementList::kCount; ++n) eng::Prefs::deleteKey(AchievementList::FlagKey(n));
            for (int n : c.alreadyReached) eng::Prefs::setInt(AchievementList::FlagKey(n), 1);
            for (M m : {M::WordLevelSolved, M::PictureLevelSolved, M::HexaLevelSolved})
                eng::Prefs::deleteKey(AchievementList::TotalKey(m));
            eng::Prefs::deleteKey("NoGrabedAc");
        });
        for (int i = 0; i < c.solves; ++i) ProgressEvents::Report(c.milestone);
        std::vector<int> reached;
        for (int n = 1; n <= AchievementList::kCount; ++n)
            if (eng::Prefs::getInt(AchievementList::FlagKey(n)) == 1) reached.push_back(n);
        EXPECT_EQ(reached, c.reached);
        // The owed count rises only when a flag changes. In the last case the solve is counted in
        // the total, but flag 1 was already set, so nothing is owed.
        EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc"), c.owed);
        EXPECT_EQ(AchievementList::Total(c.milestone), c.solves);
    }

    // The total of 1 is left from the last case above; with the hook empty a report is accepted
    // and simply has no effect.
    ProgressEvents::counter = nullptr;
    ProgressEvents::Report(M::WordLevelSolved);
    EXPECT_EQ(AchievementList::Total(M::WordLevelSolved), 1) << "no counter installed: nothing counts";
}

// Flags 1 and 3 count. Flag 2 holds 2, which is not exactly one, and 25 lies outside the range
// counted, so the text reads 2/25.
TEST_F(AchievementsTest, TheJournalCountsTheFlagsThatAreExactlyOneOutOf25) {
    Launch([] {
        eng::Prefs::setInt("ac1", 1);
        eng::Prefs::setInt("ac2", 2);
        eng::Prefs::setInt("ac3", 1);
        eng::Prefs::setInt("ac25", 1); // not one of the 24
    });
    OpenJournal();
    EXPECT_EQ(Text(std::string(kScreen) + "/DoneCount"), "2/25");
    EXPECT_FALSE(Active("JournalCanvas/Journal/Achievements/Note"));

    // This overwrites the 2 in "ac2". With all 24 flags set the text stops at 24/25, because the
    // number after the slash does not follow the number of rows.
    Launch([] {
        for (int n = 1; n <= 24; ++n) eng::Prefs::setInt("ac" + std::to_string(n), 1);
    });
    OpenJournal();
    EXPECT_EQ(Text(std::string(kScreen) + "/DoneCount"), "24/25");
}

// A row's state comes from two keys: the flag says reached, the grabbed key says collected. Row 1
// has only the flag and offers its reward, row 2 has both, and row 3 has neither and shows
// progress.
TEST_F(AchievementsTest, EachRowShowsLockedProgressAReachedRewardOrCollected) {
    Launch([] {
        eng::Prefs::setInt("acWordLevels", 4);
        eng::Prefs::setInt("ac1", 1);
        eng::Prefs::setInt("ac2", 1);
        eng::Prefs::setInt("acGrabed2", 1);
    });
    OpenJournal();
    EXPECT_EQ(Text(RowPath(1) + "/Title"), "Solve word levels: 1");
    EXPECT_TRUE(Active(RowPath(1) + "/Reward/CollectButton"));
    EXPECT_EQ(Text(RowPath(1) + "/Reward/Amount"), "50");
    EXPECT_FALSE(Active(RowPath(1) + "/Progress"));

    EXPECT_TRUE(Active(RowPath(2) + "/Collected"));
    EXPECT_FALSE(Active(RowPath(2) + "/Reward"));

    // The four solves stored above are measured against this row's own goal of five.
    EXPECT_EQ(Text(RowPath(3) + "/Progress"), "4/5");
    EXPECT_FALSE(Active(RowPath(3) + "/Reward"));
    EXPECT_EQ(Text(RowPath(9) + "/Title"), "Solve picture levels: 1");
    EXPECT_EQ(Text(RowPath(9) + "/Progress"), "0/1");
    EXPECT_EQ(Text(RowPath(24) + "/Title"), "Solve hexa puzzles: 120");

    // Reached while the scene lives (a flag written behind the screen): the next opening shows it.
    Tap("JournalCanvas/Journal/CloseButton");
    // Written straight to the preferences, with no report and no new launch, so only a screen that
    // reads the flags again at each opening can show it.
    eng::Prefs::setInt("ac3", 1);
    OpenJournal();
    EXPECT_TRUE(Active(RowPath(3) + "/Reward/CollectButton"));
    EXPECT_EQ(Text(std::string(kScreen) + "/DoneCount"), "3/25");
}

TEST_F(AchievementsTest, AReachedRewardIsCollectedOnceIntoThePictureQuizBalance) {
    Launch([] {
        eng::Prefs::setInt("ac1", 1);
        eng::Prefs::setInt("NoGrabedAc", 1);
    });
    // The rewards are checked against this starting balance, so the test does not depend on how
    // many coins a new game has.
    const int before = Coins();
    ASSERT_GE(before, 0);
    OpenJournal();
    // The badge on the tab stands for rewards reached but not yet taken, here the single one in
    // "NoGrabedAc".
    EXPECT_TRUE(Active("JournalCanvas/Journal/AchievementsTab/Addition"));
    EXPECT_EQ(Text(std::string(kScreen) + "/HintBalance"), std::to_string(before));

    Tap(RowPath(1) + "/Reward/CollectButton");
    // The balance is credited within the tap, ahead of the counting texts, so it does not depend
    // on the animation being watched to its end.
    EXPECT_EQ(Coins(), before + 50) << "credited at the grab";
    EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc"), 0);
    EXPECT_EQ(eng::Prefs::getInt("acGrabed1"), 1);
    EXPECT_FALSE(Active("JournalCanvas/Journal/AchievementsTab/Addition")) << "the badge follows the grab";
    // This mark lies inside the Reward group and appears at the grab. The row's own Collected mark
    // is a different node, which replaces the whole group at the next visit.
    EXPECT_TRUE(Active(RowPath(1) + "/Reward/Collected"));
    // By now the texts have caught up with the balance: the amount has run down to 0 and the shown
    // balance has gained the 50.
    runner->runFrames(60);
    EXPECT_EQ(Text(RowPath(1) + "/Reward/Amount"), "0");
    EXPECT_EQ(Text(std::string(kScreen) + "/HintBalance"), std::to_string(before + 50));

    // A second press (the button is gone, so the press comes from code) pays nothing.
    Find(RowPath(1) + "/Reward/CollectButton")->getComponent<eng::ui::Button>()->onClick.invoke();
    runner->runFrames(3);
    EXPECT_EQ(Coins(), before + 50);

    // The next visit: the balance kept, the reward shown as collected and not offered again.
    Launch();
    EXPECT_EQ(Coins(), before + 50);
    OpenJournal();
    EXPECT_TRUE(Active(RowPath(1) + "/Collected"));
    EXPECT_FALSE(Active(RowPath(1) + "/Reward"));
    EXPECT_EQ(eng::Prefs::getInt("NoGrabedAc"), 0);
}

TEST_F(AchievementsTest, TheScoreIconOpensTheAvatarChooserWhichTheBackKeyLeavesOpen) {
    Launch();
    OpenJournal();
    Tap("LeaderboardTabOff");
    const std::string icon = "JournalCanvas/Journal/Leaderboard/myScoreZone/icon";
    Tap(icon);
    runner->runFrames(20);
    ASSERT_EQ(DialogType(), int(DialogType::AvatarList));

    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runFrames(30);
    EXPECT_EQ(DialogType(), int(DialogType::AvatarList)) << "the back key does not close it";

    Tap("AvatarListDialog(Clone)/Panel/Avatar2");
    // Compares pictures by their encoded content, so two sprites count as equal even when they are
    // separate objects. A node without a picture gives an empty string.
    auto pixels = [](const std::string& path) {
        auto* image = Find(path)->getComponent<eng::ui::Image>();
        return image && image->sprite() ? image->sprite()->texture->encodePNG() : std::string();
    };
    EXPECT_EQ(pixels(icon), pixels("AvatarListDialog(Clone)/Panel/Avatar2"));
    // Guards the comparison above: equal pictures would prove little if every avatar looked the
    // same.
    EXPECT_NE(pixels(icon), pixels("AvatarListDialog(Clone)/Panel/Avatar0"));

    Tap("AvatarListDialog(Clone)/Panel/CloseButton");
    runner->runFrames(30);
    // -1 means that no dialog is current, so the close button succeeds where the back key did not.
    EXPECT_EQ(DialogType(), -1);
}

} // namespace
