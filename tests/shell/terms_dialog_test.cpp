/*
 * Checks the terms dialog as it comes up in the real start scene: what agreeing stores, which
 * texts it shows and what its link opens. launch() starts the scene without a stored agreement and
 * returns the open dialog; the tests then tap its nodes or call its handler and read the
 * preferences, the current dialog type and the recorded web views. A language that the texts
 * should follow has to be set before launch().
 */
#include "shell/terms_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/localisation.h"
#include "engine/platform/webview.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/dialog_controller.h"
#include "framework/data_container.h"
#include "framework/scene_ids.h"
#include "shell/first_scene_controller.h"
#include "shell/start_menu_scene.h"

namespace {

constexpr int kTermsType = int(DialogType::FirstTime);

// The runner is a plain member, so one engine serves a whole test. A table of cases therefore
// shares the same dialog and has to reset the preferences itself.
class TermsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        runner.scenes().add(SceneIds::kStartMenu, SceneIds::kStartMenuName, BuildStartMenuScene);
    }
    void TearDown() override { eng::Resources::setRoot(""); }

    static void useLanguageCode(const std::string& code) {
        eng::platform::Localisation::get().setLanguageAndCode("Device", code, false);
    }
    // Starts the scene and waits until the terms dialog has shown.
    FirstTimeDialog* launch() {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(runner.start());
        runner.runFrames(30);
        DialogController* dc = DialogController::instance.get();
        // Null when there is no controller, no open dialog or a dialog of another class, so
        // callers assert on the result before using it.
        return dc ? dynamic_cast<FirstTimeDialog*>(dc->current.get()) : nullptr;
    }
    void tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(3);
    }
    static std::string textAt(Dialog* d, const std::string& path) {
        eng::Node* n = d->node().find(path);
        auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static int dialogType() { return DialogController::instance->CurrentDialogType(); }

    eng::test::Runner runner;
};

// Follows one player through two visits: with the code "zh", agreeing stores the number 21, and on
// the next visit that number gives the caption size 70.
TEST_F(TermsDialogTest, AgreeingStoresTheAgreementAndTheDialogStaysAway) {
    useLanguageCode("zh");
    FirstTimeDialog* d = launch();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(eng::Prefs::getInt("firstLaunch"), 0);

    tap(d->node().find("Panel/AgreeButton"));
    // The values are there three frames after the tap, while the dialog is still being hidden;
    // storing does not wait for the animation.
    EXPECT_EQ(eng::Prefs::getInt("firstLaunch"), 1);
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae"), 21);
    EXPECT_EQ(eng::Prefs::getString("firstLanguageCodeAC"), "zh");
    runner.runFrames(20); // the hide animation
    EXPECT_EQ(dialogType(), -1);

    // The next visit of the start scene: no dialog, and the caption follows the stored number.
    eng::Engine::get().loadScene(SceneIds::kStartMenu);
    runner.runFrames(30);
    EXPECT_EQ(dialogType(), -1);
    EXPECT_TRUE(eng::log::capturedContains("its not our first time here"));
    ASSERT_TRUE(FirstSceneController::instance && FirstSceneController::instance->logo_text_1);
    EXPECT_EQ(FirstSceneController::instance->logo_text_1->fontSize(), 70);
}

// The number is found by exact match of the code, and a code without an entry gets 0, the number
// of English. "pt" gives 12 but "pt-BR" gives 0, so the number alone cannot tell such a player
// from an English one; the code is stored unchanged beside it.
TEST_F(TermsDialogTest, LanguageNumberComesFromTheCurrentCode) {
    struct Case {
        std::string code;
        int number;
    } cases[] = {
        {"en", 0}, {"vi", 1}, {"pt", 12}, {"ru", 13}, {"tr", 15}, {"uk", 20}, {"zh", 21}, {"sk", 29},
        // Not in the table: a region part, another case, Thai, nothing at all.
        {"pt-BR", 0}, {"ZH", 0}, {"th", 0}, {"", 0},
    };
    FirstTimeDialog* d = launch();
    ASSERT_NE(d, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("code \"" + c.code + "\"");
        eng::Prefs::deleteAll();
        // The 7 shows that a 0 is really written: for "th" a handler that skipped unknown codes
        // would leave 7 here.
        eng::Prefs::setInt("numberLanguae", 7); // overwritten in every case
        useLanguageCode(c.code);
        // Called directly and not through the button, so the dialog stays open and serves the next
        // case too.
        d->AgreeTermsOfUse();
        EXPECT_EQ(eng::Prefs::getInt("numberLanguae"), c.number);
        // The fallback text separates a code stored as empty, which the last case expects, from a
        // key that was never written.
        EXPECT_EQ(eng::Prefs::getString("firstLanguageCodeAC", "<absent>"), c.code);
        EXPECT_EQ(eng::Prefs::getInt("firstLaunch"), 1);
        EXPECT_FALSE(eng::Prefs::hasKey("bra"));
        EXPECT_TRUE(FirstTimeDialog::HasAgreed());
        EXPECT_EQ(dialogType(), kTermsType); // the handler itself does not close
    }
}

// The expected texts come from the same localisation service, so the test ties each node to its
// term key and not to a wording. The last check makes sure French is in effect, since matching
// texts alone would also pass in English.
TEST_F(TermsDialogTest, TextsFollowTheLanguage) {
    useLanguageCode("fr");
    FirstTimeDialog* d = launch();
    ASSERT_NE(d, nullptr);
    auto& loc = eng::platform::Localisation::get();
    EXPECT_EQ(textAt(d, "Panel/Title"), loc.term("terms_title").value_or("?"));
    EXPECT_EQ(textAt(d, "Panel/Message"), loc.term("terms_message").value_or("?"));
    EXPECT_EQ(textAt(d, "Panel/TermsLink/Label"), loc.term("terms_link").value_or("?"));
    EXPECT_EQ(textAt(d, "Panel/AgreeButton/Label"), loc.term("terms_agree").value_or("?"));
    EXPECT_NE(textAt(d, "Panel/Title"), "Terms of Use");
}

TEST_F(TermsDialogTest, LinkOpensTheConfiguredPageAndKeepsTheDialogOpen) {
    FirstTimeDialog* d = launch();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(DataContainer::instance);
    EXPECT_EQ(DataContainer::instance->TermsOfUseURL, DataContainer::kDefaultTermsOfUseURL);

    // Changed while the dialog is already open, so the test also shows that the address is read at
    // the tap and not when the dialog is built.
    DataContainer::instance->TermsOfUseURL = "https://legal.example.org/terms?app=menagerie";
    tap(d->node().find("Panel/TermsLink"));
    const auto& opened = eng::platform::WebView::recorded();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back().url, "https://legal.example.org/terms?app=menagerie");
    EXPECT_EQ(dialogType(), kTermsType);
    EXPECT_EQ(eng::Prefs::getInt("firstLaunch"), 0);

    // Only https pages open in the browser view; anything else is refused and logged.
    DataContainer::instance->TermsOfUseURL = "javascript:alert(1)";
    tap(d->node().find("Panel/TermsLink"));
    // The count still being 1 means the second tap recorded no page; the earlier entry stays in
    // the list.
    EXPECT_EQ(eng::platform::WebView::recorded().size(), 1u);
    EXPECT_EQ(dialogType(), kTermsType);
}

} // namespace
