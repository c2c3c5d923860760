// The settings' small scene components that no scene places: the notification badge, the
// development switchboard and the more-games dialog.
#include <gtest/gtest.h>

#include <memory>

#include "engagement/development_only.h"
#include "engagement/notification_alert.h"
#include "engagement/small_dialogs.h"
#include "engine/anim/animator.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "monetisation/currency_controller.h"
#include "shell/level_controller.h"

namespace {

class SmallComponentsTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
};

// The animator's "show" flag and the badge's active state are separate: the timer ends the first,
// while the second waits for OnHideNotification().
TEST_F(SmallComponentsTest, TheBadgeStartsHiddenShowsItsAlertForItsTimeAndHides) {
    eng::Node* host = eng::Node::create("Alert");
    eng::Node* badge = eng::Node::create("Badge", host);
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->boolean("show");
    auto* animator = host->addComponent<eng::Animator>();
    animator->setController(controller);
    auto* alert = host->addComponent<NotificationAlert>();
    alert->notificationObj = badge;
    alert->showAnimationTime = 2;
    // The first frame lets the component start: it picks up the animator beside it, as anim was
    // left unset, and hides the badge.
    runner.step();
    EXPECT_EQ(alert->anim.get(), animator) << "the object's own animator when none is set";
    EXPECT_FALSE(badge->activeSelf());

    alert->OnAlertNotification();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(animator->getBool("show"));
    // The two waits stand on either side of the 2 s set above: at 1.9 s the flag must still be on,
    // at 2.1 s off.
    runner.runSeconds(1.9);
    EXPECT_TRUE(animator->getBool("show"));
    runner.runSeconds(0.2);
    EXPECT_FALSE(animator->getBool("show"));
    EXPECT_TRUE(badge->activeSelf()) << "the animation ends; the badge stays until hidden";

    alert->OnHideNotification();
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(SmallComponentsTest, TheSwitchboardSetsWhatItsFlagsAskInOrder) {
    eng::Node* node = eng::Node::create("Dev");
    // The node is switched off before the component is added, so that the flags can be filled in
    // first. Activating it then lets the component act on them.
    node->setActive(false);
    auto* dev = node->addComponent<DevelopmentOnly>();
    dev->setRuby = true;
    dev->ruby = 777;
    dev->setUnlockLevel = true;
    dev->unlockWorld = 3;
    dev->unlockLevel = 12;
    node->setActive(true);
    runner.step();
    EXPECT_EQ(CurrencyController::GetBalance(), 777);
    EXPECT_EQ(LevelController::GetUnlockLevel(3), 12);

    eng::Prefs::setInt("numberLanguae", 5);
    eng::Node* again = eng::Node::create("Dev2");
    again->setActive(false);
    auto* clear = again->addComponent<DevelopmentOnly>();
    clear->setRuby = true;
    clear->ruby = 5;
    // Balance and deletion are asked for together to show their order. Had the deletion come
    // first, the balance would read 5 and not the default.
    clear->clearAllPrefs = true;
    again->setActive(true);
    runner.step();
    EXPECT_FALSE(eng::Prefs::hasKey("numberLanguae"));
    EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY)
        << "the deletion comes last and takes the new balance too";
    // Level 12 was stored by the first switchboard. Clearing the prefs takes it back to 1.
    EXPECT_EQ(LevelController::GetUnlockLevel(3), 1);
}

TEST_F(SmallComponentsTest, TheMoreGamesDialogsLinksOpenNothing) {
    eng::Node* node = eng::Node::create("MoreGames");
    auto* dialog = node->addComponent<MoreGamesDialog>();
    // The recorder is static and this fixture does not clear it, so URLs from an earlier test are
    // dropped before the calls.
    eng::platform::UrlOpener::reset();
    dialog->Open_Game_1();
    dialog->Open_Game_2();
    dialog->Open_Game_3();
    dialog->Open_Game_4();
    dialog->Open_Game_5();
    dialog->Open_Game_6();
    EXPECT_TRUE(eng::platform::UrlOpener::recorded().empty());
}

} // namespace
