/*
 * Runs the real start scene frame by frame and checks what its controller does while loading, in
 * its first step, on the back key and on button taps. A test first stores preferences and, where
 * it matters, the device language, then starts the runner, because the scene reads them while it
 * comes up. Results are read back from the dialog and scene controller singletons, the preferences
 * and the captured log. Table tests call fresh() for each case, so whatever a case stores has to
 * be set after that call.
 */
#include "shell/start_menu_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/cutils_prefs.h"
#include "framework/dialog_controller.h"
#ifdef MENAGERIE_DEVELOPMENT
#include "framework/ad_service.h"
#endif
#include "framework/scene_ids.h"
#include "shell/first_scene_controller.h"

namespace {

// Kept as ints because CurrentDialogType() is also compared with -1, its result when no dialog is
// open.
constexpr int kQuitType = int(DialogType::QuitGame);
constexpr int kTermsType = int(DialogType::FirstTime);

// The real start scene over the shipped terms, with empty scenes where its buttons lead.
class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        fresh();
    }
    void TearDown() override {
        // The runner goes first, while the resource root is still set. The root is static and
        // outlives the fixture, so it is cleared here by hand.
        runner_.reset();
        eng::Resources::setRoot("");
    }

    // A new install: one engine at a time, so a table of cases replaces the runner per case.
    eng::test::Runner& fresh() {
        // Assigning a new runner directly would construct it before the old one is destroyed, and
        // two engines would exist for a moment.
        runner_.reset();
        runner_ = std::make_unique<eng::test::Runner>();
        runner_->scenes().add(SceneIds::kStartMenu, SceneIds::kStartMenuName, BuildStartMenuScene);
        // The two target scenes build nothing: the tests only compare the build index of the
        // active scene, and a registered scene is enough for that.
        runner_->scenes().add(SceneIds::kWorldSelection, "WorldMap", [] {});
        runner_->scenes().add(SceneIds::kWordGame, "WordGame", [] {});
        return *runner_;
    }

    // The device language as the localisation service reports it (not remembered).
    static void useLanguageCode(const std::string& code) {
        eng::platform::Localisation::get().setLanguageAndCode(code.empty() ? "" : "Device", code, false);
    }
    // Loads the scene and runs its first frame (the controller's start step).
    void launch() {
        // A failed ASSERT in a helper leaves only the helper. The step is skipped then, but the
        // calling test goes on.
        ASSERT_TRUE(runner().start());
        runner().step();
    }
    // The tap has to be accepted by the node before the frames run. The default of three frames
    // lets the click take effect but is too short for a fade to end.
    void tap(eng::Node* n, int frames = 3) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner().runFrames(frames);
    }
    // Returns -2 when there is no controller at all, so that a scene without one is not mistaken
    // for -1, a controller with nothing open.
    int dialogType() const {
        DialogController* dc = DialogController::instance.get();
        return dc ? dc->CurrentDialogType() : -2;
    }
    // Returns -1 when the controller or its caption is missing, which equals none of the expected
    // sizes, so the comparison fails instead of crashing.
    static int captionSize() {
        FirstSceneController* c = FirstSceneController::instance.get();
        return c && c->logo_text_1 ? c->logo_text_1->fontSize() : -1;
    }

    std::unique_ptr<eng::test::Runner> runner_;
    eng::test::Runner& runner() { return *runner_; }
};

// Nothing is stored beforehand, so the missing "firstLaunch" makes this a first visit and the
// terms dialog opens within the first step.
TEST_F(StartMenuTest, FirstLaunchPreparesTheRunAndShowsTheTermsDialog) {
    launch();
    EXPECT_EQ(dialogType(), kTermsType);
    EXPECT_EQ(eng::App::targetFrameRate(), 60);
    EXPECT_TRUE(eng::SecurePrefs::cipher());
    EXPECT_TRUE(CUtils::IsGameInitialzied());
    EXPECT_EQ(CUtils::GetAndroidVersion(), "1.0.0");
    EXPECT_EQ(CUtils::GetIOSVersion(), "1.0");
    // Written by the first run itself. From the next run on, the caption is sized by the stored
    // language number instead of the device code.
    EXPECT_EQ(eng::Prefs::getInt("firstLaunchLogo"), 1);
    EXPECT_FALSE(eng::log::capturedContains("its not our first time here"));

    // Until the player agrees, every visit of the scene brings the dialog back.
    runner().runFrames(30);
    // Closing is not agreeing: "firstLaunch" stays unset, which is why the reload below brings the
    // dialog back. The 30 frames let the hide animation end before the type is read as -1.
    DialogController::instance->CloseCurrentDialog();
    runner().runFrames(30);
    ASSERT_EQ(dialogType(), -1);
    eng::Engine::get().loadScene(SceneIds::kStartMenu);
    runner().runFrames(2);
    EXPECT_EQ(dialogType(), kTermsType);
}

// The caption size has two sources. Without "firstLaunchLogo" the device code is looked up by
// exact match; with it, only "numberLanguae" counts. So "zh" gives 70 on a first run, but 45 later
// with nothing stored, the same size as English, while a stored 21 gives 70 even on an English
// device.
TEST_F(StartMenuTest, CaptionIsSizedByLanguage) {
    struct Case {
        const char* what;
        bool firstRun;
        std::string code;                  // the device language
        // An empty optional leaves the key out of the preferences, which is a different case from
        // storing 0.
        std::optional<int> languageNumber; // "numberLanguae"
        int size;
    } cases[] = {
        {"first run, Chinese", true, "zh", std::nullopt, 70},
        {"first run, Thai", true, "th", std::nullopt, 50},
        {"first run, English", true, "en", std::nullopt, 45},
        {"first run, code outside the table", true, "xx", std::nullopt, StartMenu::kCaptionDefaultSize},
        {"first run, code with a region", true, "zh-TW", std::nullopt, StartMenu::kCaptionDefaultSize},
        {"first run, upper-case code", true, "ZH", std::nullopt, StartMenu::kCaptionDefaultSize},
        {"first run, no code", true, "", std::nullopt, StartMenu::kCaptionDefaultSize},
        // Later runs read the number, whatever the device says.
        {"later, nothing stored", false, "zh", std::nullopt, 45},
        {"later, 14", false, "en", 14, 50},
        {"later, 21", false, "en", 21, 70},
        {"later, 29", false, "en", 29, 55},
        {"later, 30", false, "en", 30, StartMenu::kCaptionDefaultSize},
        {"later, -1", false, "en", -1, StartMenu::kCaptionDefaultSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::Runner& r = fresh();
        useLanguageCode(c.code);
        // Set after fresh() and before the start, because the presence of this flag is what turns
        // the case into a later run.
        if (!c.firstRun) eng::Prefs::setInt("firstLaunchLogo", 1);
        if (c.languageNumber) eng::Prefs::setInt("numberLanguae", *c.languageNumber);
        ASSERT_TRUE(r.start());
        EXPECT_EQ(captionSize(), StartMenu::kCaptionDefaultSize); // before the start step
        r.step();
        EXPECT_EQ(captionSize(), c.size);
        // Holds for both kinds of run: a first run writes the flag and a later run leaves it at 1.
        EXPECT_EQ(eng::Prefs::getInt("firstLaunchLogo"), 1);
    }
}

// The badge is checked right after start(), without a step, so it has to be set up while the scene
// loads. It is hidden for 0 only: -2 still shows it, with the text "-2", so the condition is "not
// zero" and not "greater than zero".
TEST_F(StartMenuTest, BadgeShowsRewardsNotYetCollected) {
    struct Case {
        int stored;
        bool shown;
        const char* log;
    } cases[] = {
        {0, false, "there is no UNGRABED achievements"},
        {3, true, "number of achievements to grab is 3"},
        {-2, true, "number of achievements to grab is -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        eng::test::Runner& r = fresh();
        eng::Prefs::setInt("NoGrabedAc", c.stored);
        ASSERT_TRUE(r.start());
        FirstSceneController* fsc = FirstSceneController::instance.get();
        ASSERT_NE(fsc, nullptr);
        ASSERT_TRUE(fsc->addition && fsc->addition_text);
        EXPECT_EQ(fsc->addition->activeSelf(), c.shown);
        // The text is compared only when the badge is visible; what a hidden badge holds is left
        // open.
        if (c.shown) {
            EXPECT_EQ(fsc->addition_text->text(), std::to_string(c.stored));
        }
        EXPECT_TRUE(eng::log::capturedContains(c.log));
    }
}

TEST_F(StartMenuTest, BackKeyAsksTheQuitQuestionAndYesQuits) {
    // Stands for a player who has agreed already. Otherwise the terms dialog would be open, and
    // the back key would close that instead of asking.
    eng::Prefs::setInt("firstLaunch", 1);
    launch();
    EXPECT_TRUE(eng::log::capturedContains("its not our first time here"));
    ASSERT_EQ(dialogType(), -1);

    // An injected key is seen by the next frame, and the question is already the current dialog
    // when that one step returns.
    eng::Input::injectKeyPress(eng::Key::Back);
    runner().step();
    ASSERT_EQ(dialogType(), kQuitType);
    Dialog* quit = DialogController::instance->current.get();
    ASSERT_TRUE(quit->title && quit->title->getComponent<eng::ui::Text>());
    EXPECT_EQ(quit->title->getComponent<eng::ui::Text>()->text(),
              eng::platform::Localisation::get().term("quit_title").value_or("<missing>"));

    // The key with the question open closes the question and asks nothing new.
    runner().runFrames(30);
    eng::Input::injectKeyPress(eng::Key::Back);
    runner().runFrames(30);
    EXPECT_EQ(dialogType(), -1);
    // Dismissing the question with the key must not count as an answer; only the Yes button below
    // requests the quit.
    EXPECT_FALSE(runner().quitRequested());

    eng::Input::injectKeyPress(eng::Key::Back);
    runner().runFrames(30);
    ASSERT_EQ(dialogType(), kQuitType);
    tap(DialogController::instance->current->node().find("Panel/YesButton"), 2);
    EXPECT_TRUE(runner().quitRequested());
}

TEST_F(StartMenuTest, BackKeyWithTheTermsDialogOpenOnlyClosesIt) {
    launch();
    runner().runFrames(30);
    ASSERT_EQ(dialogType(), kTermsType);
    eng::Input::injectKeyPress(eng::Key::Back);
    bool quitAsked = false;
    // The type is sampled after every frame, because a quit question that opened and closed again
    // would go unnoticed in a single look at the end.
    for (int i = 0; i < 40; ++i) {
        runner().step();
        quitAsked = quitAsked || dialogType() == kQuitType;
    }
    EXPECT_FALSE(quitAsked);
    EXPECT_EQ(dialogType(), -1);
    // Leaving the dialog with the back key stores no agreement.
    EXPECT_EQ(eng::Prefs::getInt("firstLaunch"), 0);
}

// The scene changes only when the fader has covered the screen, about 0.2 s or 12 frames at 60 per
// second. Three frames after the tap the start menu is therefore still active, and 23 frames after
// it the target has loaded.
TEST_F(StartMenuTest, ButtonsLoadTheirScenesBehindTheFader) {
    struct Case {
        const char* button;
        int scene;
    } cases[] = {{"WordGameButton", SceneIds::kWordGame}, {"WorldMapButton", SceneIds::kWorldSelection}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        eng::test::Runner& r = fresh();
        // Keeps the terms dialog away, which would otherwise be open over the buttons.
        eng::Prefs::setInt("firstLaunch", 1);
        ASSERT_TRUE(r.start());
        r.runFrames(20); // the fader has uncovered the scene
        eng::Node* button = eng::findByName(std::string("StartMenuCanvas/") + c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(eng::ui::tapNode(*button));
        r.runFrames(3);
        EXPECT_EQ(r.activeScene().buildIndex, SceneIds::kStartMenu); // the fade runs first
        r.runFrames(20);
        EXPECT_EQ(r.activeScene().buildIndex, c.scene);
    }
}

#ifdef MENAGERIE_DEVELOPMENT
TEST_F(StartMenuTest, AdTestHandlersLogAndGuardTheMissingAdController) {
    eng::Prefs::setInt("firstLaunch", 1);
    launch();
    FirstSceneController* fsc = FirstSceneController::instance.get();
    ASSERT_NE(fsc, nullptr);
    // No ad layer in a test run: the handlers reach the stand-in.
    fsc->TextBasicAdsFunction();
    fsc->TextRewardedVideoFunction();
    EXPECT_TRUE(eng::log::capturedContains("test basic ads function"));
    EXPECT_TRUE(eng::log::capturedContains("test rewarded video function"));
    EXPECT_TRUE(eng::log::capturedContains("Reward based video ad is not ready yet"));
    // The two calls above add up to one completed level.
    EXPECT_EQ(AdServiceStandIn::Instance().CompletedLevels(), 1);

    for (int i = 0; i < 2; ++i) { // also when the flag is set already
        fsc->TestRemoveAdsFunction();
        EXPECT_EQ(eng::Prefs::getInt("removeAds"), 1);
    }
    EXPECT_TRUE(eng::log::capturedContains(FirstSceneController::kSeparator));
}
#endif

} // namespace
