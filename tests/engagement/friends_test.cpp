// The friends' layer against scripted friends (no source fills it in the game): the data kept
// in the encrypted preferences with its daily drift, the avatars placed on a level map, the
// friends' pictures loaded through the picture cache, and the invite dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engagement/face_controller.h"
#include "engagement/friend_avatars.h"
#include "engagement/invite_friends_dialog.h"
#include "engagement/photo.h"
#include "engine/net/http.h"
#include "engine/net/scripted_http.h"
#include "engine/render/texture.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/ui_build.h"

namespace {

using eng::net::FakeReply;

// Encodes a real picture of the given size, so the replies go through the same decoding as a
// downloaded file.
std::string pngOf(int w, int h) {
    eng::Texture t(w, h);
    t.fill(eng::Color{0, 0, 1, 1});
    return t.encodePNG();
}

std::string url(int i) { return "https://pics.test/friend/" + std::to_string(i) + ".png"; }

// Joins the addresses with a bar, the separator the friend lists use: a count of 2 gives url(0), a
// bar and url(1), and a count of 0 gives an empty string.
std::string urls(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "|" : "") + url(i);
    return out;
}

class FriendsTest : public ::testing::Test {
protected:
    // A scene with a canvas, a dialog layer and a level map of `mapLevels` nodes one unit apart
    // (level L at x = L - 1).
    void Start(int mapLevels = FaceController::kMapLevels) {
        runner->scenes().add(0, "Map", [mapLevels] {
            DialogTemplates::CreateDialogLayer();
            UiBuild::NewCanvas("Canvas");
            eng::Node* levels = eng::Node::create("Levels");
            for (int l = 1; l <= mapLevels; ++l)
                eng::Node::create("Level" + std::to_string(l), levels)->setPosition({float(l - 1), 2, 0});
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner->start());
        runner->runFrames(2);
        // Fetched again at every Start, so a test that replaces its runner scripts the replies of
        // the new one.
        fake = eng::net::Http::scripted();
    }
    // The map component over the scene's levels, started.
    FriendAvatars* PlaceAvatars() {
        // The fields are filled in before any frame runs, because the component places its avatars
        // once it starts. Friend levels and addresses must therefore be stored before this is
        // called.
        eng::Node* map = eng::Node::create("Map");
        auto* fa = map->addComponent<FriendAvatars>();
        fa->levelsTransform = eng::findByName("Levels");
        fa->friendAvatarTemplate = eng::Template("Avatar", [](eng::Node& root) {
            auto* image = root.addComponent<eng::ui::Image>();
            root.addComponent<FriendAvatar>()->photo = image;
        });
        runner->runFrames(3);
        return fa;
    }
    // Collects the avatars in child order, which the tests rely on when they compare friends by
    // position. Without a map the list is empty.
    static std::vector<FriendAvatar*> Avatars() {
        std::vector<FriendAvatar*> out;
        eng::Node* map = eng::findByName("Map");
        for (size_t i = 0; map && i < map->childCount(); ++i)
            if (auto* a = map->child(i)->getComponent<FriendAvatar>()) out.push_back(a);
        return out;
    }

    std::unique_ptr<eng::test::Runner> runner = std::make_unique<eng::test::Runner>();
    eng::net::ScriptedHttp* fake = nullptr;
};

// Levels count from 1, and a score may replace an existing entry or be added directly behind the
// last. With two scores stored, level 3 is added; level 5 would leave a gap and level 0 does not
// exist, so both are ignored.
TEST_F(FriendsTest, ScoresAreNumberedFromLevelOneAndOnlyGrowByOne) {
    Start();
    FaceController::SetMyScores("10|20");
    EXPECT_EQ(FaceController::GetMyScore(2), 20);
    EXPECT_EQ(FaceController::GetMyScore(3), 0);
    EXPECT_EQ(FaceController::GetMyScore(0), 0);
    FaceController::SetMyScore(3, 30);
    FaceController::SetMyScore(5, 50);
    FaceController::SetMyScore(0, 99);
    FaceController::SetMyScore(1, 11);
    EXPECT_EQ(FaceController::GetMyScores(), (std::vector<int>{11, 20, 30}));

    // Scores are kept apart for each friend, and the level again counts from 1: level 2 of "7|8"
    // is 8.
    FaceController::SetFriendScores(4, "7|8");
    EXPECT_EQ(FaceController::GetFriendScore(4, 2), 8);
    EXPECT_EQ(FaceController::GetFriendScore(3, 1), 0) << "a friend without scores";

    FaceController::SetFriendLevels("3|8|x");
    EXPECT_TRUE(FaceController::GetFriendLevels().empty()) << "a list that does not read is empty";
    FaceController::SetFriendLevels("3|8|12|7");
    // Passed means strictly beyond the level. Of 3, 8, 12 and 7 only friends 1 and 2 are past 7;
    // friend 3, standing on it, is not.
    EXPECT_EQ(FaceController::GetFriendIndexesPassed(7), (std::vector<int>{1, 2}));
    FaceController::SetFriendAvatarUrls(urls(2));
    EXPECT_EQ(FaceController::GetFriendAvatarUrl(1), url(1));
    // Friends are indexed from 0, unlike levels. Past the end or below zero the address is empty
    // instead of an error.
    EXPECT_EQ(FaceController::GetFriendAvatarUrl(2), "");
    EXPECT_EQ(FaceController::GetFriendAvatarUrl(-1), "");

    FaceController::SetPermissions("email,publish_actions");
    EXPECT_TRUE(FaceController::HasPublishActions());
    FaceController::SetPermissions("email");
    EXPECT_FALSE(FaceController::HasPublishActions());
    FaceController::IncreaseInvitableOffset();
    FaceController::IncreaseInvitableOffset();
    EXPECT_EQ(FaceController::GetInvitableOffset(), 2);
}

TEST_F(FriendsTest, LevelsDriftOncePerDayOfTheYearAndStopAt50) {
    Start();
    FaceController::ChangeFriendLevels();
    // The day mark is not written while there are no friends, so a call with an empty list does
    // not use up the day.
    EXPECT_FALSE(eng::SecurePrefs::hasKey("facebook_daychange_level")) << "no friends, no drift";

    // The three levels stand for one step below the limit, the limit itself, and plenty of room to
    // move.
    FaceController::SetFriendLevels("49|50|10");
    std::vector<int> before = FaceController::GetFriendLevels();
    for (int day = 0; day < 6; ++day) {
        SCOPED_TRACE(day);
        FaceController::ChangeFriendLevels();
        const std::vector<int> after = FaceController::GetFriendLevels();
        ASSERT_EQ(after.size(), 3u);
        // A day moves a friend by 0, 1 or 2 levels and never back, cut off at 50: a friend on 49
        // can only stay or reach 50.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(after[i], before[i]);
            EXPECT_LE(after[i], std::min(before[i] + 2, 50));
        }
        // The second call finds today's number already stored and returns the levels untouched.
        FaceController::ChangeFriendLevels();
        EXPECT_EQ(FaceController::GetFriendLevels(), after) << "the same day again changes nothing";
        before = after;
        runner->jumpClock(24 * 3600);
    }
    EXPECT_EQ(before[1], 50);
    // A single day may add nothing, so movement is expected over the six days together and not on
    // each one.
    EXPECT_GT(before[2], 10) << "six days of drift moved the friend on";

    // A year later the day of the year is the same as a day already done.
    FaceController::ChangeFriendLevels();
    before = FaceController::GetFriendLevels();
    // The stored mark is a day number without a year, so a jump of 365 days can land on the number
    // just stored, and the levels then stay as they are.
    runner->jumpClock(365 * 24 * 3600);
    FaceController::ChangeFriendLevels();
    EXPECT_EQ(FaceController::GetFriendLevels(), before);
}

// Friends sharing a level are spread 0.1 apart around its node. Level 7 lies at x = 6, so three
// friends stand at 5.9, 6.0 and 6.1, and two at 5.95 and 6.05. Levels 0, -1 and 51 have no node
// and are skipped.
TEST_F(FriendsTest, AvatarsSitBesideTheirLevelNodesAndFriendsOffTheMapAreSkipped) {
    struct Case {
        const char* what;
        int mapLevels;
        int pictures;
        std::string levels;
        std::vector<std::pair<int, float>> placed; // friend index, x
    } cases[] = {
        {"three on level 7, one on 3", 50, 6, "7|7|0|7|51|3", {{0, 5.9f}, {1, 6.0f}, {3, 6.1f}, {5, 2.0f}}},
        {"more levels than pictures", 50, 2, "7|7|4|4", {{0, 5.95f}, {1, 6.05f}}},
        {"more pictures than levels", 50, 5, "-1|2", {{1, 1.0f}}},
        {"a map of 5 levels", 5, 3, "7|5|6", {{1, 4.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own runner, so that map nodes and avatars from the last one cannot be
        // counted again.
        runner = std::make_unique<eng::test::Runner>();
        Start(c.mapLevels);
        FaceController::SetFriendAvatarUrls(urls(c.pictures));
        FaceController::SetFriendLevels(c.levels);
        // Marks today as already done, since placing the avatars could otherwise move the friends
        // off the levels the case names.
        eng::SecurePrefs::setInt("facebook_daychange_level", eng::WallClock::localDayOfYear()); // no drift today
        PlaceAvatars();
        std::vector<std::pair<int, float>> got;
        for (FriendAvatar* a : Avatars()) {
            got.push_back({a->index, a->node().position().x});
            // The index is the friend's place in the stored lists and not among the avatars
            // placed, so the address stays right when friends in between were skipped.
            EXPECT_EQ(a->url, url(a->index));
            EXPECT_FLOAT_EQ(a->node().position().y, 2);
        }
        ASSERT_EQ(got.size(), c.placed.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.placed[i].first);
            EXPECT_NEAR(got[i].second, c.placed[i].second, 1e-5);
        }
    }
}

TEST_F(FriendsTest, APictureIsCutFromItsTextureShownAndKeptForTheRun) {
    Start();
    // Wider than the 100 x 100 cut but lower than it, so one side is cut and the other is limited
    // by the texture: the result is 100 x 80.
    fake->on(url(0), FakeReply::ok(pngOf(120, 80)));
    fake->on(url(1), FakeReply::failure("unreachable"));
    FaceController::SetFriendAvatarUrls(url(0) + "|" + url(1) + "|" + url(0));
    FaceController::SetFriendLevels("1|2|3");
    eng::SecurePrefs::setInt("facebook_daychange_level", eng::WallClock::localDayOfYear());
    PlaceAvatars();
    runner->runFrames(30);

    std::vector<FriendAvatar*> avatars = Avatars();
    ASSERT_EQ(avatars.size(), 3u);
    eng::ui::Image* shown = avatars[0]->photo.get();
    ASSERT_TRUE(shown->sprite());
    EXPECT_EQ(shown->sprite()->rect, (eng::Rect{0, 0, 100, 80})) << "the 100 x 100 cut clamped to the texture";
    EXPECT_EQ(shown->color(), (eng::Color{1, 1, 1, 1}));
    // The image keeps its square size even though the cut is only 80 high; the size does not
    // follow the sprite.
    EXPECT_EQ(shown->node().sizeDelta(), (eng::Vector2{100, 100}));
    // The loaded sprite is also kept under the friend's index, which is what lets a later avatar
    // show it without loading.
    EXPECT_EQ(CGameState::friendAvatars()[0], shown->sprite());

    EXPECT_FALSE(avatars[1]->photo->sprite()) << "no picture: the image stays as it was";
    // Runs on well past the failure to give a repeated request time to appear before the requests
    // are counted.
    runner->runFrames(120);
    size_t asked = 0;
    for (const std::string& u : fake->urls()) asked += u == url(1);
    EXPECT_EQ(asked, 1u) << "a missing picture is not asked for again";

    // A later avatar of friend 0 shows the kept picture without a request.
    fake->clearLog();
    eng::Node* again = eng::Node::create("Again");
    auto* image = again->addComponent<eng::ui::Image>();
    auto* avatar = again->addComponent<FriendAvatar>();
    avatar->photo = image;
    avatar->url = url(0);
    avatar->index = 0;
    runner->runFrames(5);
    EXPECT_EQ(image->sprite(), CGameState::friendAvatars()[0]);
    EXPECT_TRUE(fake->log().empty());
}

TEST_F(FriendsTest, InviteSendsTheTickedIdsOnlyWithFortyTickedAndThenCloses) {
    Start();
    // Opens a dialog with the given number of friends. The rows are built before it is shown, and
    // the returned reference reads as null once the dialog has been destroyed, which the tests use
    // to see it close.
    auto open = [&](int friends) {
        eng::Node* root = eng::instantiate(InviteFriendsDialog::Template());
        auto* d = root->getComponent<InviteFriendsDialog>();
        std::vector<InvitableFriend> data;
        for (int i = 0; i < friends; ++i) data.emplace_back("id" + std::to_string(i), "Friend " + std::to_string(i), url(i));
        d->Build(std::move(data));
        DialogController::instance->ShowDialog(d, DialogShow::STACK);
        runner->runFrames(30);
        return eng::Ref<InviteFriendsDialog>(d);
    };
    // Goes through the row's own toggle instead of the data, so the link from the tick to the
    // friend's entry is tested as well.
    auto tick = [](InviteFriendsDialog* d, int row, bool on) {
        d->contentTransform->child(size_t(row))->getComponent<RowInviteFriends>()->toggleCheck->setIsOn(on);
    };
    auto pressInvite = [&](InviteFriendsDialog* d) {
        eng::Node* button = d->node().find("Panel/InviteButton");
        ASSERT_TRUE(eng::ui::tapNode(*button));
        runner->runFrames(30);
    };
    // Shared by both dialogs below, so the expected sizes count the sendings of the whole test.
    std::vector<std::string> sent;

    eng::Ref<InviteFriendsDialog> d = open(45);
    d->onInviteProcessed.add([&](std::string ids) { sent.push_back(ids); });
    ASSERT_EQ(d->contentTransform->childCount(), 45u);
    // Each row takes 110 units downwards: 45 rows need 4950, and row 2 begins at -220.
    EXPECT_EQ(d->contentTransform->sizeDelta().y, 45 * 110.f);
    EXPECT_EQ(d->contentTransform->child(2)->anchoredPosition().y, -220.f);
    EXPECT_EQ(d->contentTransform->child(2)->find("Name")->getComponent<eng::ui::Text>()->text(), "Friend 2");
    // Rows start out ticked, so unticking six of 45 leaves 39, one short of what the button needs.
    for (int row : {0, 5, 10, 20, 30, 44}) tick(d.get(), row, false);
    pressInvite(d.get());
    EXPECT_TRUE(sent.empty()) << "39 ticked";
    ASSERT_TRUE(d.get() && d->IsShowing());
    // Changing the tick has already written through to the friend's entry, before anything is
    // sent.
    EXPECT_FALSE(d->data[5].shouldInvite);

    // Brings the count to exactly 40, which shows that the limit itself is enough.
    tick(d.get(), 44, true);
    pressInvite(d.get());
    ASSERT_EQ(sent.size(), 1u);
    std::string expected;
    // Leaves out friend 0 by starting at 1 and skips the other four unticked rows. The 40 ids are
    // joined by commas in row order, with none at either end.
    for (int i = 1; i < 45; ++i)
        if (i != 5 && i != 10 && i != 20 && i != 30) expected += (expected.empty() ? "" : ",") + ("id" + std::to_string(i));
    EXPECT_EQ(sent[0], expected);
    EXPECT_FALSE(d.get()) << "closed after sending";

    // Rows and data disagree: only the friends that have both a row and data count.
    eng::Ref<InviteFriendsDialog> e = open(41);
    e->onInviteProcessed.add([&](std::string ids) { sent.push_back(ids); });
    // Shortens the data beneath 41 ticked rows. Only 39 pairs of row and entry remain, so the
    // count stays under 40 and the dialog stays open for the second half.
    e->data.resize(39, InvitableFriend("", "", ""));
    pressInvite(e.get());
    EXPECT_EQ(sent.size(), 1u) << "41 rows ticked but data for 39";
    // Now the data is longer than the rows. Entries 39 and 40 have a row again and count, while
    // the four from 41 on have none; 41 ids are sent, which makes 40 commas.
    e->data.resize(45, InvitableFriend("extra", "Extra", ""));
    pressInvite(e.get());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(std::count(sent[1].begin(), sent[1].end(), ','), 40) << "41 rows, the data past them unread";
}

} // namespace
