// The prompt's answers as a player gives them, and where they lead: the stars and the rate
// button, a low rating to the feedback scene and its support mail, a high one to the store
// page and the thank-you scene, whose reward counts and credits 50 coins once.
#include <fstream>
#include <sstream>

#include "engagement/rate_popup.h"
#include "engagement/review_handler.h"
#include "engagement/support_button.h"
#include "engagement/support_mail.h"
#include "engine/core/input.h"
#include "engine/util/json.h"
#include "framework/cutils_prefs.h"
#include "framework/scene_loader.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/data_manager_node.h"
#include "rate_fixture.h"

namespace {

using P = RateBox::Prefs;

// Plays the prompt's answers as taps in a running game and reads the results from the active
// scene, the recorded URL openings, the preferences and the save file. SetUp fills configure,
// which Session hands to the start scene, so a test shapes the prompt before its session starts.
// Most tests begin with PromptUp, which requires exactly one view. The last two tests empty
// configure and put their own card or button on the start scene's canvas.
class RateAnswersTest : public RateFlowTest {
protected:
    void SetUp() override {
        RateFlowTest::SetUp();
        // The lambda reads laterText and neverText through this when the scene is built, so a test
        // may still change them after SetUp, but must do so before PromptUp. No launch delay is
        // set here: PromptUp counts on the default letting the view up within half a second.
        configure = [this](RateBox& b) {
            b.displayOnLaunch = true;
            b.minRatingToPublish = 4;
            b.postponeButton = laterText;
            b.optOutButton = neverText;
            b.toEmail = "help@menagerie.test";
            b.subject = "Hello there";
            // The plus sign and the spaces are there to be escaped; the mail link must carry this
            // text as 1%2B1%20is%20two.
            b.text = "1+1 is two";
        };
    }
    void PromptUp() {
        Session();
        runner->runSeconds(0.5);  // shown, and its show clip played
        ASSERT_EQ(Prompts(), 1);
    }
    RateBoxUI* View() { return eng::findFirst<RateBoxUI>(); }
    // A missing node reads as false, just like a disabled button. A node that does exist must
    // carry a Button, since the component is used without a check.
    bool Interactable(const std::string& name) {
        eng::Node* n = Find(name);
        return n && n->getComponent<eng::ui::Button>()->interactable();
    }
    // Reads the save file from disk while the game runs, so it shows what has really been written
    // so far. A file that can't be opened gives an empty string.
    std::string SavedText() const {
        std::ifstream in(fs::path(folder) / "saves.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::string laterText = "Later", neverText = "Never";
};

TEST_F(RateAnswersTest, StarsFillUpToTheChosenOneAndEnableTheRateButton) {
    PromptUp();
    EXPECT_FALSE(Interactable("RateButton"));
    // Called directly because the button is still disabled; this way the view's own handling of a
    // missing rating is tested, not just the button's state.
    View()->Rate();
    EXPECT_EQ(Scene(), SceneIds::kStartMenuName) << "no rating, no answer";
    Tap("Star3");
    EXPECT_EQ(View()->rating, 3);
    EXPECT_TRUE(Interactable("RateButton"));
    int filled = 0;
    // Each comparison adds 0 or 1, so this counts the stars showing the filled sprite. The index
    // starts at 0, which makes stars[3] below the fourth star, the first one that must stay empty.
    for (auto& s : View()->stars) filled += s->sprite() == View()->filledStar;
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(View()->stars[3]->sprite(), View()->emptyStar);
}

TEST_F(RateAnswersTest, EmptyAnswerTextsHideTheirButtons) {
    laterText = "";
    neverText = "";
    PromptUp();
    EXPECT_FALSE(View()->laterButton->activeSelf());
    EXPECT_FALSE(View()->optOutButton->activeSelf());
}

TEST_F(RateAnswersTest, ALowRatingLeadsToTheFeedbackSceneAndItsSupportMail) {
    PromptUp();
    Tap("Star2");
    Tap("RateButton");
    runner->runSeconds(1);
    EXPECT_EQ(Scene(), SceneIds::kRateFeedbackName);
    EXPECT_FALSE(eng::Prefs::hasKey(P::RATED)) << "a low rating records nothing";
    EXPECT_TRUE(eng::platform::UrlOpener::recorded().empty()) << "no store page";

    Tap("SupportButton");
    ASSERT_EQ(eng::platform::UrlOpener::recorded().size(), 1u);
    EXPECT_EQ(eng::platform::UrlOpener::recorded()[0],
              "mailto:help@menagerie.test?subject=Hello%20there&body=1%2B1%20is%20two");
    EXPECT_TRUE(eng::log::capturedContains("subHello there"));
    // The settings screen's support button mails the same way, from the same live prompt.
    ASSERT_TRUE(SupportMail::Current());
    // Link only builds the address and opens nothing, so it can be compared with the recorded one.
    // The assertion before it guards the dereference.
    EXPECT_EQ(SupportMail::Link(*SupportMail::Current()), eng::platform::UrlOpener::recorded()[0]);

    Tap("BackButton");
    runner->runSeconds(1);
    EXPECT_EQ(Scene(), SceneIds::kStartMenuName);
}

TEST_F(RateAnswersTest, WithoutALiveControllerTheSupportButtonDoesNothing) {
    PromptUp();
    Tap("Star1");
    Tap("RateButton");
    runner->runSeconds(1);
    // The opt-out waits until the feedback scene is up, because the prompt is needed to get there.
    // The frame after it lets the controller's removal take effect before the tap.
    RateBox::OptOut();
    runner->runFrames(1);
    Tap("SupportButton");
    EXPECT_TRUE(eng::platform::UrlOpener::recorded().empty());
}

TEST_F(RateAnswersTest, AHighRatingOpensTheStoreAndTheThankYouSceneWins) {
    // Where the prompt comes up on a scene without a fader, a faded load would happen at once
    // and replace the thank-you scene's request.
    for (bool withFader : {true, false}) {
        SCOPED_TRACE(withFader ? "with fader" : "without fader");
        // The first pass stores a rating, and a rating on the current version ends the prompting.
        // Without a new install the second pass would get no prompt.
        FreshInstall();
        PromptUp();
        if (!withFader) {
            eng::destroy(&ScreenFader::instance->node());
            runner->runFrames(1);
        }
        // Dropping the earlier log lines limits the search for "dropped" to what the rating itself
        // causes.
        eng::log::clearCaptured();
        Tap("Star5");
        Tap("RateButton");
        runner->runSeconds(1.5);
        EXPECT_EQ(Scene(), SceneIds::kBadReviewName);
        EXPECT_FALSE(eng::log::capturedContains("dropped")) << "no second scene request";
        EXPECT_EQ(Pref(P::RATED), 1);
        ASSERT_EQ(eng::platform::UrlOpener::recorded().size(), 1u);
        EXPECT_EQ(eng::platform::UrlOpener::recorded()[0],
                  "https://store.test/store/apps/details?id=com.menagerie.game");
        // The first wait brings up the thank-you scene; this one leaves time for a late load to
        // replace it.
        runner->runSeconds(2);
        EXPECT_EQ(Scene(), SceneIds::kBadReviewName) << "the feedback scene never comes";
    }
}

TEST_F(RateAnswersTest, TheThankYouRewardCountsOneCoinAFrameAndCreditsFiftyOnce) {
    PromptUp();
    // Loads the scene by name without giving a rating, so the test covers the reward alone.
    runner->engine().loadScene(std::string_view(SceneIds::kBadReviewName));
    runner->runSeconds(0.5);
    DataManager* store = DataManager::Instance.get();
    ASSERT_NE(store, nullptr);
    const int before = store->GetCoinsCount();
    EXPECT_EQ(Text("Ballance"), std::to_string(before)) << "the balance label shows the quiz's coins";
    EXPECT_EQ(Text("Amount"), "50");

    Tap("GrabButton");
    EXPECT_FALSE(Interactable("GrabButton")) << "disabled while counting";
    // Tap has already run 3 frames, so at one coin a frame about 23 of the 50 are counted after
    // these 20. The next 40 bring the total to 63 frames, enough to finish.
    runner->runFrames(20);
    EXPECT_EQ(store->GetCoinsCount(), before) << "nothing is credited before the count ends";
    runner->runFrames(40);
    EXPECT_EQ(Text("Amount"), "0");
    EXPECT_EQ(Text("Ballance"), std::to_string(before + 50));
    EXPECT_EQ(store->GetCoinsCount(), before + 50);
    EXPECT_EQ(eng::findFirst<ReviewHandler>()->GrabButtonText->text(), ReviewHandler::kBackCaption);

    // The game has not been quit at this point, so the credit must reach the disk as soon as the
    // count ends.
    std::optional<eng::json::Json> saved = eng::json::parse(SavedText());
    ASSERT_TRUE(saved && saved->is_object()) << SavedText();
    EXPECT_EQ((*saved)["coinsCount"].get<int>(), before + 50);
    // The reward is also saved as a levelsInfo entry named "money" with the amount in
    // currentLevel. The flag stays false if there is no such entry.
    bool money = false;
    for (const auto& e : (*saved)["levelsInfo"])
        if (e["directoryName"] == "money") money = e["currentLevel"].get<int>() == 50;
    EXPECT_TRUE(money) << SavedText();

    runner->runFrames(30);
    EXPECT_EQ(store->GetCoinsCount(), before + 50) << "credited once";
    // The same button now leads back to the start scene, and this second tap must not credit the
    // coins again.
    Tap("GrabButton");
    runner->runSeconds(1);
    EXPECT_EQ(Scene(), SceneIds::kStartMenuName);
    EXPECT_EQ(store->GetCoinsCount(), before + 50);
}

TEST_F(RateAnswersTest, ACountThatStartsBelowItsGoalStillEndsAndABadBalanceReadsZero) {
    PromptUp();
    runner->engine().loadScene(std::string_view(SceneIds::kBadReviewName));
    // More frames here would let the handler start with the scene's own values, before the changes
    // below are made.
    runner->runFrames(1);
    // Before the handler starts: a goal above the start and a label that shows no number.
    ReviewHandler* h = eng::findFirst<ReviewHandler>();
    ASSERT_NE(h, nullptr);
    // The count starts at 50 and goes down, so it can never equal 70. It must end once it is at or
    // below the goal, and the credit is still the full 50.
    h->scoreToreach = 70;
    Find("Ballance")->setTag("");  // the quiz's balance label no longer finds it
    h->myBallance->setText("lots");
    // A value the handler would not produce from the label, so the 0 checked below proves that it
    // was written.
    h->scoreToAdd = -1;
    runner->runFrames(2);
    EXPECT_EQ(h->scoreToAdd, 0);
    const int before = DataManager::Instance->GetCoinsCount();
    h->GrabCoins();
    runner->runFrames(2);
    EXPECT_FALSE(h->startAnimation);
    EXPECT_TRUE(h->rewardGrabed);
    EXPECT_EQ(DataManager::Instance->GetCoinsCount(), before + 50);
}

TEST_F(RateAnswersTest, TheRateCardAnswersStoreRateOnlyForRateAndNever) {
    struct Case {
        const char* answer;  // a button, or "back"
        bool stored;
        bool opens;
    } cases[] = {{"CardRate", true, true}, {"CardNever", true, false}, {"CardLater", false, false}, {"back", false, false}};
    // With the default settings no prompt comes up at launch, so the card alone receives the taps
    // and the back key.
    configure = [](RateBox&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Session();
        DataManagerNode::Ensure();  // the store address is the picture quiz's
        // All four cases run on one install, so an answer stored by the case before would
        // otherwise still be there.
        eng::Prefs::deleteKey(RatePopup::kRateKey);
        eng::Node* card = eng::Node::createUI("Card", eng::findByName("Menu"));
        UiBuild::Place(card, {0, 0}, {900, 900});
        auto* popup = card->addComponent<RatePopup>();
        popup->rate = UiBuild::Button(card, "CardRate", "Rate", {0, 200}, {400, 120}, {1, 1, 1, 1});
        popup->never = UiBuild::Button(card, "CardNever", "Never", {0, 0}, {400, 120}, {1, 1, 1, 1});
        popup->later = UiBuild::Button(card, "CardLater", "Later", {0, -200}, {400, 120}, {1, 1, 1, 1});
        runner->runSeconds(0.5);
        if (std::string(c.answer) == "back") {
            // The press and the release are sent in different frames, so that the key is seen
            // going down before it goes up.
            eng::Input::injectKeyDown(eng::Key::Back);
            runner->runFrames(2);
            eng::Input::injectKeyUp(eng::Key::Back);
            runner->runFrames(1);
        } else {
            Tap(c.answer);
        }
        EXPECT_EQ(eng::findByName("Card"), nullptr) << "every answer removes the card";
        EXPECT_EQ(eng::Prefs::hasKey(RatePopup::kRateKey), c.stored);
        ASSERT_EQ(eng::platform::UrlOpener::recorded().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(eng::platform::UrlOpener::recorded()[0], DataManager::Instance->appUrl);
        }
    }
}

TEST_F(RateAnswersTest, TheRateButtonGoesToTheStorePageAndRecordsTheRating) {
    configure = [](RateBox&) {};
    Session();
    auto* b = UiBuild::Button(eng::findByName("Menu"), "RateUs", "Rate us", {0, 0}, {400, 120}, {1, 1, 1, 1});
    b->node().addComponent<ButtonRate>();
    runner->runSeconds(0.5);
    Tap("RateUs");
    EXPECT_TRUE(CUtils::IsGameRated());
    ASSERT_EQ(eng::platform::UrlOpener::recorded().size(), 1u);
    EXPECT_NE(eng::platform::UrlOpener::recorded()[0].find("https://store.test/"), std::string::npos);
    // Pref returns -99 for a key that is not stored, so this shows that RATED was not written at
    // all.
    EXPECT_EQ(Pref(P::RATED), -99) << "the store button is not the prompt's answer";
}

} // namespace
