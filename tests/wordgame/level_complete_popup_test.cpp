/*
 * Plays the level-complete popup in a small game scene and checks its texts, progress bar, box
 * game, payout and closing. SetUp builds the scene and fetches the controllers through their
 * static instances; a test then shows the popup through PopupController with the values from Data,
 * lets an exact number of frames pass and reads the widgets, the preferences and the balance.
 * Progress lives in preferences under a key chosen by the static world number, so the order of
 * openings within a test matters. The popup object is reused from one opening to the next, and
 * several tests check that it leaves nothing behind.
 */
#include "wordgame/level_complete_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "shell/game_state.h"
#include "wordgame/catalogue.h"
#include "wordgame/coin_controller.h"
#include "wordgame/game_controller.h"

namespace {

// Turns the popup's times into frame counts, so a test can stop on the frame just before a change.
constexpr int kFramesPerSecond = 60;

class LevelCompletePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Game", [] {
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            UiBuild::NewEventSystem();
            auto* game = eng::Node::create("GameController")->addComponent<GameController>();
            game->saveFileName = "popup_test";
            game->lettersBoard = eng::Node::createUI("LettersBoard", canvas);
            game->lettersFields = eng::Node::createUI("LettersFields", canvas);
            CoinController* coins = CoinControllerBuilder::Build(canvas);
            // Short times for the coin flight; the wait for the counter further down relies on
            // them.
            coins->animationDuration = 0.5f;
            coins->delayBetweenCoins = 0.1f;
            LevelCompletePopup* popup = LevelCompletePopupBuilder::Build(canvas);
            auto* popups = eng::Node::create("Popups")->addComponent<PopupController>();
            popups->popupInfos = {{LevelCompletePopup::kPopupId, popup}};
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        game = GameController::Instance();
        counter = CoinController::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(counter, nullptr);
        // The popup is registered under its constant but fetched by the literal name, so the
        // lookup fails if the constant's value changes.
        popup = static_cast<LevelCompletePopup*>(PopupController::Instance()->GetPopupById("level_complete"));
        ASSERT_NE(popup, nullptr);

        // The balance and the number on the counter are separate values, so both are set to 500 to
        // start in step.
        game->Coins = 500;
        counter->SetCoinsText(500);
        game->word = "sea lion";
        game->CompleteWasShown = true;
        // This is static state that some tests change, so it is set again before each test.
        GameState::chosenWorld = 1;
        pack.color = eng::Color{0.2f, 0.4f, 0.9f, 1};
    }

    // The completion's 11 values for the level with that number in its category.
    PopupData Data(int categoryLevel, bool replay, int pointsBefore = 100, int awarded = 30, int extraWords = 0) {
        // The level belongs to the fixture because ActiveLevel keeps a plain pointer to it. The
        // next call destroys the previous level, so a popup should be closed before new data is
        // made.
        level = std::make_unique<LevelData>(std::string("{}"));
        level->CategoryLevelNumber = categoryLevel;
        ActiveLevel active{&pack, &category, level.get(), nullptr};
        // Values are passed by position, and std::any gives a value back only as the exact type it
        // was stored with, hence the explicit casts.
        return PopupData{active, replay, int32_t(pointsBefore), int32_t(awarded), int32_t(0), int32_t(0), int32_t(0),
                         int32_t(extraWords), int32_t(0), int32_t(0), false};
    }

    void Show(const PopupData& data) {
        PopupController::Instance()->Show("level_complete", data, [this](bool cancelled, const std::optional<PopupData>& out) {
            // Expects exactly one string as the result. A cancelled close or another number of
            // values is recorded as a question mark, so it shows up as a mismatch in the
            // comparison.
            results.push_back(!cancelled && out && out->size() == 1 ? std::any_cast<std::string>(out->front()) : "?");
        });
    }

    // Rounds to the nearest frame: 0.98 s is 58.8 frames, plus 0.5 is 59.3, cut to 59.
    void Seconds(double s) { runner.runFrames(int(s * kFramesPerSecond + 0.5)); }

    // Closes through the Back button and lets the fade-out finish.
    void CloseWithBack() {
        popup->OnBackClicked();
        Seconds(0.5);
        ASSERT_FALSE(popup->node().activeSelf());
    }

    // Looks at the whole chain of parents, so a control inside a hidden zone counts as not shown,
    // and so does a null one.
    static bool shown(eng::Node* n) { return n && n->activeInHierarchy(); }
    template <class C>
    static bool shown(const eng::Ref<C>& c) { return c.get() && c->node().activeInHierarchy(); }
    static std::string state(const eng::Ref<eng::ui::Button>& box) {
        return box->node().getComponent<eng::Animator>()->currentStateName();
    }
    std::array<int, 3> amounts() const {
        // std::stoi throws on a text that does not start with a number, so this is for use once a
        // box game has filled in the amounts.
        return {std::stoi(popup->money1->text()), std::stoi(popup->money2->text()), std::stoi(popup->money3->text())};
    }
    bool boxesClickable() const {
        // One locked box is enough to make this false.
        return popup->Box1->interactable() && popup->Box2->interactable() && popup->Box3->interactable();
    }

    // Taps a control as the player does; the click arrives two frames later.
    void Tap(eng::Node& n) {
        ASSERT_TRUE(eng::ui::tapNode(n));
        runner.runFrames(2);
    }

    eng::test::Runner runner;
    GameController* game = nullptr;
    CoinController* counter = nullptr;
    LevelCompletePopup* popup = nullptr;
    PackInfo pack;
    CategoryInfo category;
    std::unique_ptr<LevelData> level;
    std::vector<std::string> results;
};

TEST_F(LevelCompletePopupTest, ShowsTheTitleAndTheWordAndCountsThePointsUpOnTheWallClock) {
    struct Case {
        int awarded;
        std::string first, last;
    };
    // With 100 points and 30 awarded the text runs from 101 to 130. With nothing awarded 101 still
    // appears first, and the text then settles on 100.
    for (const Case& c : {Case{30, "101", "130"}, Case{0, "101", "100"}}) {
        Show(Data(1, false, 100, c.awarded));
        EXPECT_FALSE(popup->packNameText->text().empty());
        EXPECT_EQ(popup->levelText->text(), "SEA LION");
        const std::string before = popup->gamePointsText->text();

        // Nothing counts before the fade-in (0.25 s) and a quarter second more.
        runner.runFrames(29);
        EXPECT_EQ(popup->gamePointsText->text(), before);
        std::vector<std::string> seen;
        for (int f = 0; f < 60; ++f) {
            runner.step();
            // Records a text only when it changes, so the list holds the numbers shown and not the
            // frames.
            if (seen.empty() || seen.back() != popup->gamePointsText->text()) seen.push_back(popup->gamePointsText->text());
        }
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen.front(), c.first);
        EXPECT_EQ(seen.back(), c.last);
        EXPECT_EQ(popup->categoryProgressBar->color(), pack.color);
        CloseWithBack();
    }
}

TEST_F(LevelCompletePopupTest, ProgressStepsToFortyThenWrapsToOne) {
    struct Case {
        float stored;
        float value, from, to;
    };
    // Only the first case starts from this value. The second continues from the 40 that the first
    // one stored, so the cases depend on their order.
    eng::Prefs::setFloat("valueSlider1", 39);
    for (const Case& c : {Case{39, 40, 0.977375f, 1}, Case{40, 1, 0.095f, 0.117625f}}) {
        Show(Data(1, false));
        EXPECT_EQ(eng::Prefs::getFloat("valueSlider1"), c.value) << "after " << c.stored;
        // The bar shows 0.095 + 0.022625 for each step. That gives 0.977375 at 39 and 1 at 40;
        // after the wrap it starts from 0.095, for zero steps, and ends at 0.117625.
        EXPECT_NEAR(popup->categoryProgressSlider->value(), c.from, 1e-5f);
        Seconds(1.6);
        EXPECT_NEAR(popup->categoryProgressSlider->value(), c.to, 1e-5f);
        // The bar has arrived, but the animation as a whole is still running.
        EXPECT_TRUE(popup->animationEnumerator.has_value());
        Seconds(0.45);
        EXPECT_FALSE(popup->animationEnumerator.has_value()) << "the count-up ends half a second later";
        CloseWithBack();
    }

    // The world number names the key; a world outside 1..6 keeps the last one.
    GameState::chosenWorld = 3;
    Show(Data(1, false));
    EXPECT_EQ(eng::Prefs::getFloat("valueSlider3"), 1);
    CloseWithBack();
    GameState::chosenWorld = 9;
    Show(Data(1, false));
    // World 9 falls back on the key of world 3, which the opening before it left at 1, so it now
    // reads 2.
    EXPECT_EQ(eng::Prefs::getFloat("valueSlider3"), 2);
    EXPECT_FALSE(eng::Prefs::hasKey("valueSlider9"));
}

TEST_F(LevelCompletePopupTest, ReplayShowsTextsOnlyAndChangesNoPreference) {
    eng::Prefs::setFloat("valueSlider1", 7);
    // Level 4 would open the box game on a first completion, so this also shows that a replay
    // suppresses it.
    Show(Data(4, true));
    EXPECT_EQ(popup->levelText->text(), "SEA LION");
    EXPECT_FALSE(shown(popup->categoryText));
    EXPECT_FALSE(shown(popup->extraWordsText));
    EXPECT_FALSE(shown(popup->categoryProgressSlider));
    // Longer than the roughly two seconds the count-up takes, so one started by mistake would have
    // changed the text.
    Seconds(3);
    EXPECT_EQ(eng::Prefs::getFloat("valueSlider1"), 7);
    EXPECT_EQ(popup->gamePointsText->text(), "0") << "no count-up";
    EXPECT_FALSE(shown(popup->BoxGameZone.get())) << "no box game even on a box level";
    CloseWithBack();

    // The next first completion brings the progress texts back.
    Show(Data(2, false, 100, 30, 2));
    EXPECT_TRUE(shown(popup->categoryText));
    EXPECT_TRUE(shown(popup->extraWordsText));
    EXPECT_TRUE(shown(popup->categoryProgressSlider));
}

TEST_F(LevelCompletePopupTest, EveryEighthLevelFromTheFourthOpensTheBoxGameInThePicturesPlace) {
    // Placed beside the fields rather than inside them, because closing the popup removes the
    // children of the fields and the picture has to last through forty rounds.
    auto* task = eng::Node::createUI("TaskImage", game->lettersFields->parent())->addComponent<eng::ui::Image>();
    task->setSprite(Theme::Circle());
    game->taskImage = eng::Ref<eng::ui::Image>(task);
    for (int k = 1; k <= 40; ++k) {
        Show(Data(k, false));
        // These are the levels that leave 4 when divided by 8, for example 12 = 8 + 4 and 36 = 32
        // + 4.
        const bool box = k == 4 || k == 12 || k == 20 || k == 28 || k == 36;
        EXPECT_EQ(shown(popup->BoxGameZone.get()), box) << "level " << k;
        EXPECT_EQ(shown(popup->solvedPicture), !box) << "level " << k;
        if (!box) {
            EXPECT_EQ(popup->solvedPicture->sprite(), task->sprite());
        }
        CloseWithBack();
    }
    // Without a picture to show the middle stays empty rather than showing a blank square.
    task->setSprite(nullptr);
    Show(Data(1, false));
    EXPECT_FALSE(shown(popup->solvedPicture));
}

TEST_F(LevelCompletePopupTest, TappedBoxPaysItsCoinsThreePointSevenSecondsLater) {
    const std::vector<std::array<int, 3>> table = {
        {75, 75, 75}, {75, 125, 200}, {200, 75, 125}, {125, 200, 75}, {100, 150, 175}};
    Show(Data(12, false));
    EXPECT_FALSE(shown(popup->PlayNextButton));
    EXPECT_FALSE(shown(popup->WatchVideoButton));
    // Whichever row is drawn, the three amounts must come from the same row and in its order.
    EXPECT_NE(std::find(table.begin(), table.end(), amounts()), table.end());
    EXPECT_EQ(state(popup->Box1), "FadeIn");

    // The boxes shake one after another and become clickable with the third.
    Seconds(0.5);
    EXPECT_EQ(state(popup->Box1), "GB_IdleShake");
    EXPECT_EQ(state(popup->Box2), "FadeIn");
    // Now 89 frames in, about 1.48 s, just before the third box starts to shake at 1.5 s. The next
    // wait passes that point.
    Seconds(0.98);
    EXPECT_FALSE(boxesClickable());
    Seconds(0.05);
    EXPECT_EQ(state(popup->Box3), "GB_IdleShake");
    EXPECT_TRUE(boxesClickable());

    // Read from the popup because the row is not known in advance; index 1 belongs to the second
    // box.
    const int gift = amounts()[1];
    Tap(popup->Box2->node());
    EXPECT_EQ(popup->boxToBoom, 2);
    EXPECT_EQ(state(popup->Box2), "Box_2_toCenter");
    EXPECT_EQ(state(popup->Box1), "Fade_out");
    EXPECT_EQ(state(popup->Box3), "Fade_out");
    EXPECT_FALSE(boxesClickable());

    // Frames from the click: the opening after 1.2 s, the gift 2.5 s after that.
    runner.runFrames(71);
    EXPECT_EQ(state(popup->Box2), "Box_2_toCenter");
    runner.step();
    EXPECT_EQ(state(popup->Box2), "GiftBox2");
    EXPECT_FALSE(shown(popup->fullBox2.get()));
    EXPECT_TRUE(shown(popup->topBox2.get()));
    EXPECT_TRUE(shown(popup->boomEffect2.get()));
    EXPECT_TRUE(popup->boomEffect2->getComponent<eng::ParticleSystem>()->isPlaying());
    // The gift is set aside when the box opens, but the balance does not change until the second
    // wait is over.
    EXPECT_EQ(popup->tip_coins, gift);

    // 149 and 1 make 150 frames, or 2.5 s, so the payout comes 222 frames or 3.7 s after the
    // click.
    runner.runFrames(149);
    EXPECT_EQ(game->Coins, 500);
    EXPECT_FALSE(shown(popup->PlayNextButton));
    runner.step();
    EXPECT_EQ(game->Coins, 500 + gift);
    EXPECT_TRUE(shown(popup->PlayNextButton));
    EXPECT_TRUE(popup->PlayNextButton->interactable());
    EXPECT_TRUE(shown(popup->WatchVideoButton));
    EXPECT_FALSE(shown(popup->categoryCoinPrizeIcon.get()));

    // The counter still shows the old balance until the coins land, the last one with the new.
    EXPECT_EQ(counter->coinsText->text(), "500");
    Seconds(1.5);
    EXPECT_EQ(counter->coinsText->text(), std::to_string(500 + gift));
    EXPECT_EQ(game->Coins, 500 + gift) << "paid once";
}

TEST_F(LevelCompletePopupTest, RewardedVideoBuysAnotherRound) {
    Show(Data(20, false));
    Seconds(1.6);
    Tap(popup->Box1->node());
    // Just past the 3.7 s between click and payout.
    Seconds(3.8);
    ASSERT_TRUE(shown(popup->WatchVideoButton));
    // Already includes the first gift, so the second one is measured on top of it.
    const int paid = game->Coins;

    Tap(popup->WatchVideoButton->node());
    EXPECT_EQ(eng::Prefs::getInt("fromBoxGame"), 1);

    // What the ad layer does when the video earned its reward.
    LevelCompletePopup::instance->ShowSecondWaveBox();
    EXPECT_TRUE(eng::log::capturedContains("will start second time"));
    EXPECT_FALSE(shown(popup->WatchVideoButton));
    EXPECT_FALSE(shown(popup->PlayNextButton));
    // The box opened in the first round must be whole again, with its full picture back and the
    // loose lid hidden.
    EXPECT_TRUE(shown(popup->fullBox1.get()));
    EXPECT_FALSE(shown(popup->topBox1.get()));
    EXPECT_EQ(popup->toAnimateCoins, 10);
    // The boxes shake in turn once more, so they are still locked at 1.4 s and open to taps at
    // 1.55 s.
    Seconds(1.4);
    EXPECT_FALSE(boxesClickable());
    Seconds(0.15);
    EXPECT_TRUE(boxesClickable());

    // Read again, since the second round sets its own amounts.
    const int gift = amounts()[2];
    Tap(popup->Box3->node());
    EXPECT_EQ(state(popup->Box3), "Box_3_toCenter");
    Seconds(3.8);
    // The third box's opening state has no number in its name, unlike GiftBox1 and GiftBox2.
    EXPECT_EQ(state(popup->Box3), "GiftBox");
    EXPECT_EQ(game->Coins, paid + gift);
}

TEST_F(LevelCompletePopupTest, PlayNextAndBackCloseWithTheirResults) {
    struct Case {
        bool playNext;
        std::string result;
        std::string box1State;
    };
    // Going on to the next level puts the box's animator back to its default state, while Back
    // leaves it in the opened one.
    for (const Case& c : {Case{true, "play_next", "DefaultBox1"}, Case{false, "back", "GiftBox1"}}) {
        results.clear();
        game->CompleteWasShown = true;
        // One child goes into each container so that the emptying on close can be seen.
        eng::Node::createUI("Tile", game->lettersBoard.get());
        eng::Node::createUI("Slot", game->lettersFields.get());
        Show(Data(28, false));
        Seconds(1.6);
        Tap(popup->Box1->node());
        Seconds(3.8);
        ASSERT_TRUE(popup->animationEnumerator == std::nullopt);

        eng::Node* control = c.playNext ? &popup->PlayNextButton->node() : eng::findByName("BackButton");
        ASSERT_NE(control, nullptr);
        Tap(*control);
        // The result and the clean-up are there right after the click, while the popup itself is
        // still fading out.
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        EXPECT_FALSE(game->CompleteWasShown);
        EXPECT_EQ(game->lettersBoard->childCount(), 0u);
        EXPECT_EQ(game->lettersFields->childCount(), 0u);
        EXPECT_EQ(state(popup->Box1), c.box1State);
        Seconds(0.5);
        EXPECT_FALSE(popup->node().activeSelf());
    }
}

TEST_F(LevelCompletePopupTest, ClosingBeforeTheGiftArrivesStillPaysItOnce) {
    Show(Data(36, false));
    Seconds(1.6);
    const int gift = amounts()[0];
    Tap(popup->Box1->node());
    Seconds(0.5);

    // Closed while the box is still on its way to the centre: the timers die with the popup.
    popup->OnBackClicked();
    // Checked without a frame in between: closing pays the gift at once, although its box has not
    // opened yet.
    EXPECT_EQ(game->Coins, 500 + gift);
    // The counter jumps straight to the new balance, with no coin flight to wait for.
    EXPECT_EQ(counter->coinsText->text(), std::to_string(500 + gift));
    // Well past the 3.7 s of the normal payout, so a surviving timer would have paid a second
    // time.
    Seconds(5);
    EXPECT_EQ(game->Coins, 500 + gift);

    // And the next popup is not left without its next-level button.
    Show(Data(5, false));
    EXPECT_TRUE(shown(popup->PlayNextButton));
    EXPECT_TRUE(popup->PlayNextButton->interactable());
}

} // namespace
