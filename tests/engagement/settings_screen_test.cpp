// The word game's settings screen and its neighbours, built as the scene builds them and driven
// by taps: the flag and social link of each language, the rated look, the audio switches, the
// support mail, the consent popup and the more-games links.
#include "engagement/setting_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/language_controller.h"
#include "engagement/engagement_scenes.h"
#include "engagement/gdpr_popup.h"
#include "engagement/more_games.h"
#include "engagement/support_mail.h"
#include "engine/net/hosts.h"
#include "engine/platform/localisation.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/webview.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/audio.h"
#include "framework/base_controller.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/screen_controller.h"
#include "framework/ui_build.h"

namespace {

using eng::platform::UrlOpener;
using eng::platform::WebView;

// Stands for the rating prompt, which owns the mail settings.
class MailPrompt : public eng::Component {
    ENG_COMPONENT(MailPrompt, "Test.MailPrompt")
};

// The runner is a member, so it exists before SetUp() and outlives TearDown(). That is why a test
// may write prefs before it calls build().
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped terms and flags.
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        // The recorders are static and outlast a test. Without the reset, a URL opened by an
        // earlier test would upset the exact counts checked below.
        UrlOpener::reset();
        WebView::reset();
    }
    void TearDown() override {
        UrlOpener::reset();
        WebView::reset();
        // The more-games test sets a "store" host. Left in place, it would let a later test open
        // store pages where none are expected.
        eng::net::Hosts::reset();
        eng::Resources::setRoot("");
    }

    // The word game's screens on a canvas of their own, with a language menu beside them.
    void build() {
        // Adding the scene only registers this function. The nodes exist after runner.start(), so
        // the helpers that look nodes up need build() first.
        runner.scenes().add(0, "Settings", [] {
            InterfaceTerms::EnsureLoaded();
            AddStandardSceneObjects<BaseController>("Settings", Music::Type::MainMusic);
            DialogTemplates::CreateDialogLayer();
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            auto* sc = canvas->addComponent<ScreenController>();
            sc->homeScreenId = ScreenController::MainScreenId;
            // These two are bare screens that give navigation somewhere to land. The settings and
            // more-games screens come from AddToWordGame(), which gets the same controller.
            for (auto [name, id] : {std::pair{"MainScreen", ScreenController::MainScreenId},
                                    std::pair{"LanguageScreen", ScreenController::LanguageScreenId}}) {
                eng::Node* s = ScreenBuild::NewScreen(canvas, name, id);
                sc->screens.push_back(eng::Ref<Screen>(s->getComponent<Screen>()));
            }
            EngagementScenes::AddToWordGame(canvas, *sc);
            // The node's name matters: languages() finds the controller by it.
            eng::Node::create("Languages")->addComponent<LanguageController>();
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner.start());
        // At 60 frames a second, 40 frames are two thirds of a second, run before the first tap.
        // tap() waits as long after each press, so a test can check the result on its next line.
        runner.runFrames(40);
    }
    // Presses a node as a player would: it must exist, have nothing lying over it and accept the
    // tap. A failed ASSERT leaves just this helper, so the test goes on with its next line.
    void tap(const std::string& name) {
        eng::Node* n = eng::findByName(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_FALSE(eng::ui::hitTestNode(*n).covered) << name;
        ASSERT_TRUE(eng::ui::tapNode(*n)) << name;
        runner.runFrames(40);
    }
    static std::string screen() { return ScreenController::Instance()->CurrentScreenId(); }
    static std::string text(const std::string& path) {
        eng::Node* n = eng::findByName("SettingsScreen")->find(path);
        return n ? n->getComponent<eng::ui::Text>()->text() : "<none>";
    }
    static LanguageController* languages() { return eng::findByName("Languages")->getComponent<LanguageController>(); }

    eng::test::Runner runner;
};

TEST_F(SettingsScreenTest, TheFlagAndTheSocialPageFollowTheLanguage) {
    build();
    tap("SettingsButton");
    ASSERT_EQ(screen(), ScreenController::SettingsScreenId);
    // The pointer is kept for the whole test. The language switches must therefore refresh this
    // same controller and not build a new one.
    SettingController* s = SettingController::instance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->languageSprite, "language_eng");
    EXPECT_NE(s->language_icon->sprite(), nullptr);

    // The code alone does not pick a choice, as "pt" is listed twice: with bra 1 it must show
    // language_bra, with bra 0 language_prt.
    struct Case {
        const char* code;
        int bra;
        const char* sprite;
        bool russianPage;
    };
    for (Case c : {Case{"ru", 0, "language_rus", true}, Case{"hu", 0, "language_hun", true},
                   Case{"ca", 0, "language_cat", true}, Case{"pt", 1, "language_bra", false},
                   Case{"pt", 0, "language_prt", false}, Case{"de", 0, "language_deu", false}}) {
        // Stays -1 when no choice matches both code and bra. The assertion after the loop then
        // ends the test before SwitchTo() gets a negative index.
        int choice = -1;
        for (int i = 0; i < LanguageController::kChoiceCount; ++i)
            if (LanguageController::Choices()[size_t(i)].code == c.code &&
                LanguageController::Choices()[size_t(i)].bra == c.bra)
                choice = i;
        ASSERT_GE(choice, 0) << c.code;
        languages()->SwitchTo(choice); // refreshes the live settings screen
        EXPECT_EQ(s->languageSprite, c.sprite) << c.code;
        // Compares with the controller's own two link fields, so the addresses can change without
        // touching the test. What is fixed here is that ru, hu and ca take the RUS link, and pt
        // and de the ENG one.
        EXPECT_EQ(s->instagramLink, c.russianPage ? s->instagramLink_RUS : s->instagramLink_ENG) << c.code;
    }
    // A language outside the table changes nothing.
    eng::platform::Localisation::get().setLanguageAndCode("Klingon", "tlh");
    // The last case was "de", so an unknown code must leave language_deu in place. The refresh is
    // called directly because the language was set past the LanguageController.
    s->CheckLanguageButton();
    EXPECT_EQ(s->languageSprite, "language_deu");

    // The social page goes to the web view, not to the URL opener. The link expected is still the
    // one "de" chose, so the unknown language did not change it either.
    tap("SocialButton");
    ASSERT_EQ(WebView::recorded().size(), 1u);
    EXPECT_EQ(WebView::recorded()[0].url, s->instagramLink_ENG);
    // Comes last because it leaves the settings screen.
    tap("LanguageFlagButton");
    EXPECT_EQ(screen(), ScreenController::LanguageScreenId);
}

TEST_F(SettingsScreenTest, OnceRatedTheRateButtonIsOffAndSaysThanks) {
    // Must be written before build(), so that the settings screen already finds the flag when it
    // is set up.
    eng::Prefs::setInt("Rated", 1);
    build();
    tap("SettingsButton");
    eng::Node* rate = eng::findByName("RateButton");
    EXPECT_FALSE(rate->getComponent<eng::ui::Button>()->interactable());
    // The two texts exclude each other: the thanks must be found while the icon and the invitation
    // to rate must not.
    EXPECT_TRUE(eng::findByName("TextIfCanNotRate") != nullptr);
    EXPECT_EQ(eng::findByName("RateIcon"), nullptr);
    EXPECT_EQ(eng::findByName("TextIfCanRate"), nullptr);
}

TEST_F(SettingsScreenTest, RateAsksForTheRateScreenAndStaysWithoutOne) {
    build();
    tap("SettingsButton");
    // "Rated" is not set here, so the button takes the tap. build() adds no rate screen itself,
    // and the request must then leave the player on the settings.
    EXPECT_TRUE(eng::findByName("RateButton")->getComponent<eng::ui::Button>()->interactable());
    tap("RateButton");
    EXPECT_EQ(screen(), ScreenController::SettingsScreenId);
}

TEST_F(SettingsScreenTest, TheAudioSwitchesFlipTheirSettingAndShowIt) {
    build();
    tap("SettingsButton");
    EXPECT_EQ(text("SettingsContent/MusicButton/State"), "On");
    tap("MusicButton");
    EXPECT_FALSE(Music::IsEnabled());
    // The switches are independent: music going off must leave sound on. Further down, music comes
    // back while sound stays off.
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_EQ(text("SettingsContent/MusicButton/State"), "Off");
    tap("SoundButton");
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_EQ(text("SettingsContent/SoundButton/State"), "Off");
    tap("MusicButton");
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_EQ(text("SettingsContent/MusicButton/State"), "On");
}

// Three taps on the same button: before a source is registered, while its owner lives, and after
// the owner is destroyed. Just the middle one may open a mail.
TEST_F(SettingsScreenTest, SupportOpensTheEncodedMailOnlyWhileThePromptIsLive) {
    build();
    tap("SettingsButton");
    tap("SupportButton");
    EXPECT_TRUE(UrlOpener::recorded().empty());

    eng::Node* prompt = eng::Node::create("Prompt");
    auto* owner = prompt->addComponent<MailPrompt>();
    // The settings come from a callback tied to the owner component, so its lifetime decides
    // whether the button has anything to open.
    SupportMail::RegisterSource(owner, [] { return SupportMail::Settings{"help@example.org", "Hello there", "1+1 = 2"}; });
    tap("SupportButton");
    ASSERT_EQ(UrlOpener::recorded().size(), 1u);
    // Subject and body are percent-encoded while the address keeps its "@". In "1+1 = 2" the plus
    // becomes %2B, each space %20 and the equals sign %3D, giving 1%2B1%20%3D%202.
    EXPECT_EQ(UrlOpener::recorded()[0], "mailto:help@example.org?subject=Hello%20there&body=1%2B1%20%3D%202");

    // A frame runs between the destruction and the tap, so the prompt is gone when the button asks
    // for its source.
    eng::destroy(prompt);
    runner.runFrames(1);
    tap("SupportButton");
    // Still the one mail from before: the third tap added nothing.
    EXPECT_EQ(UrlOpener::recorded().size(), 1u);
}

TEST_F(SettingsScreenTest, MoreGamesOpenStorePagesOnlyWithAStoreHost) {
    build();
    tap("MoreGamesButton");
    ASSERT_EQ(screen(), ScreenController::MoreGamesScreenId);
    // No "store" host is set yet, so neither a game nor the developer button may open a page.
    tap("Game1");
    tap("DeveloperButton");
    EXPECT_TRUE(UrlOpener::recorded().empty());
    // The screen is already open when the host is set, and the next taps must use it. The host is
    // thus looked up at the tap and not kept from the build.
    eng::net::Hosts::set("store", "play.example");
    tap("Game1");
    tap("Game4");
    tap("DeveloperButton");
    const auto* games = eng::findByName("MoreGamesContent")->getComponent<MoreGamesController>();
    // In the order of the taps. Button names count from 1 and packageIds from 0, so Game1 is entry
    // 0 and Game4 entry 3.
    const std::vector<std::string> expected = {
        "https://play.example/store/apps/details?id=" + games->packageIds[0],
        "https://play.example/store/apps/details?id=" + games->packageIds[3],
        "https://play.example/store/apps/dev?id=Menagerie%20Games"};
    EXPECT_EQ(UrlOpener::recorded(), expected);
}

TEST_F(SettingsScreenTest, TheConsentPopupTogglesHighlightsStoresNothingAndLeavesOnBack) {
    build();
    // The popup gets a canvas of its own beside the game's. tap() also proves that the screens do
    // not cover its buttons.
    eng::Node* canvas = UiBuild::NewCanvas("Consent", 30);
    GDPRpopup* popup = GDPRpopup::Build(canvas);
    runner.runFrames(2);
    // Taken after the popup is up and before any answer, so a difference at the end could come
    // only from the taps.
    const auto prefsBefore = eng::Prefs::plainValueText("firstLaunch");
    eng::ui::Image* yes = popup->yes->node().getComponent<eng::ui::Image>();
    tap("YesButton");
    // The first tap halves green and blue, which tints the button; the second must bring back
    // plain white.
    EXPECT_FLOAT_EQ(yes->color().g, 0.5f);
    EXPECT_FLOAT_EQ(yes->color().b, 0.5f);
    tap("YesButton");
    EXPECT_EQ(yes->color(), (eng::Color{1, 1, 1, 1}));
    tap("NoButton");
    EXPECT_EQ(eng::Prefs::plainValueText("firstLaunch"), prefsBefore);
    // Must be the last tap, since it removes the popup and with it the image that "yes" points to.
    tap("BackButton");
    EXPECT_EQ(eng::findByName("GDPRpopup"), nullptr);
}

} // namespace
