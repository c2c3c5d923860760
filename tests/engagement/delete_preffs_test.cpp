// The reset dialog, confirmed with its own button: what it deletes, what it writes back, what it
// leaves on disk, how it reaches a live game's progress, and its success view.
#include "engagement/delete_preffs_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/input.h"
#include "engine/platform/localisation.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/progress_reset.h"
#include "framework/ui_build.h"

namespace {

// Stands for a game scene that holds progress in memory.
class FakeGame : public eng::Component, public ProgressResetTarget {
    ENG_COMPONENT(FakeGame, "Test.FakeGame")
public:
    // Static because the component is created inside the scene's builder and the tests hold no
    // pointer to it. The values outlive a scene, so build() has to set them back.
    static inline int resets = 0;
    static inline int coins = -1;
    // Registration follows the component's life: without the matching call in onDestroy the
    // registry would go on naming a component that is gone.
    void onCreate() override { ProgressReset::Register(this, this); }
    void onDestroy() override { ProgressReset::Unregister(this); }
    // Deliberately a different name from the default save.json, so a test can tell which of the
    // two files the dialog deleted.
    std::string SaveFilePath() const override { return eng::files::join(eng::files::privatePath(), "game.json"); }
    void ResetProgress(int32_t c) override {
        ++resets;
        coins = c;
    }
};

class DeletePreffsTest : public ::testing::Test {
protected:
    // The shipped terms, for the texts of the success view.
    void SetUp() override { eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources"); }
    // The resource root is shared by the whole test program, so it is put back for the tests that
    // follow.
    void TearDown() override { eng::Resources::setRoot(""); }
    // Sets up one scene with the dialog layer and, on request, a live game. The dialog treats the
    // two situations differently: with a game it goes through the registered target, without one
    // it deletes the default save file.
    void build(bool withGame) {
        FakeGame::resets = 0;
        FakeGame::coins = -1;
        runner.scenes().add(0, "Reset", [withGame] {
            InterfaceTerms::EnsureLoaded();
            std::vector<eng::Template> slots = DialogTemplates::Standard();
            // The slots are indexed by the dialog type, so the template must land in exactly this
            // place, and before the list is moved into the layer.
            slots[size_t(DialogType::DeletePreffs)] = DeletePreffsDialog::Template();
            DialogTemplates::CreateDialogLayer(std::move(slots));
            if (withGame) eng::Node::create("Game")->addComponent<FakeGame>();
            UiBuild::NewEventSystem();
        });
        // A fatal assertion in a helper returns from the helper only; the calling test carries on
        // after it.
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
    }
    // Null when the current dialog is of another type, hence the check in the tests before its
    // buttons are used. The frames let the opening finish so that the buttons can be tapped.
    DeletePreffsDialog* open() {
        DialogController::instance->ShowDialog(DialogType::DeletePreffs, DialogShow::REPLACE_CURRENT);
        runner.runFrames(30);
        return dynamic_cast<DeletePreffsDialog*>(DialogController::instance->current.get());
    }
    void tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        // Fails when something lies over the button, so a tap counts only where a player's finger
        // would reach it too.
        ASSERT_FALSE(eng::ui::hitTestNode(*n).covered);
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(3);
    }
    static std::string file(const char* name) { return eng::files::join(eng::files::privatePath(), name); }

    eng::test::Runner runner;
};

TEST_F(DeletePreffsTest, ConfirmingForgetsEveryKeyButTheRatedFlagAndTheLanguage) {
    build(false);
    auto& loc = eng::platform::Localisation::get();
    // The language goes in through the localisation service, while the plain "language" key below
    // is a separate entry. The first must survive the reset and the second must not.
    loc.setLanguageAndCode("Russian", "ru");
    eng::Prefs::setInt("numberLanguae", 14);
    eng::Prefs::setInt("Rated", 1);
    for (const char* key : {"firstLaunch", "firstLaunchLogo", "TP", "bra", "rate", "fromShop", "maxLevel0"})
        eng::Prefs::setInt(key, 1);
    eng::Prefs::setString("language", "Russian");
    eng::SecurePrefs::setBool("music_enabled", false);
    eng::SecurePrefs::setBool("rate_game", true);
    // Files: the word game's save (the default name, as no game is live), the picture quiz's.
    ASSERT_TRUE(eng::files::writeText(file("save.json"), "{}"));
    ASSERT_TRUE(eng::files::writeText(file("saves.json"), "{\"coins\":7}"));
    // Kept as bytes, so that a key file deleted and created again with other contents would be
    // noticed, not only a missing one.
    const auto keyFileBefore = eng::files::readBytes(file(".prefs_key"));

    DeletePreffsDialog* d = open();
    ASSERT_NE(d, nullptr);
    int languageEvents = 0;
    // Added after the language was set, so that only events raised by the reset itself are
    // counted.
    loc.onLanguageChanged.add([&] { ++languageEvents; });
    tap(d->okButton.get());

    EXPECT_EQ(eng::Prefs::getInt("Rated", 0), 1);
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", 0), 14);
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    EXPECT_EQ(loc.currentCode(), "ru");
    EXPECT_EQ(eng::Prefs::getString(eng::platform::Localisation::kLanguageKey), "Russian");
    // The language is kept without being announced again: listeners hear nothing, although its
    // stored value is still there after the deletion.
    EXPECT_EQ(languageEvents, 0);
    for (const char* key : {"firstLaunch", "firstLaunchLogo", "TP", "bra", "rate", "fromShop", "maxLevel0", "language"})
        EXPECT_FALSE(eng::Prefs::hasKey(key)) << key;
    EXPECT_FALSE(eng::SecurePrefs::hasKey("music_enabled"));
    EXPECT_FALSE(eng::SecurePrefs::hasKey("rate_game"));
    EXPECT_FALSE(eng::files::exists(file("save.json")));
    // The picture quiz's save is outside the reset when no game is live; the word game's save is
    // the one deleted.
    EXPECT_EQ(eng::files::readText(file("saves.json")).value_or(""), "{\"coins\":7}");
    EXPECT_EQ(eng::files::readBytes(file(".prefs_key")), keyFileBefore);
}

TEST_F(DeletePreffsTest, ALiveGameHasItsProgressResetToAThousandCoinsAndItsOwnFileDeleted) {
    build(true);
    ASSERT_TRUE(eng::files::writeText(file("game.json"), "{}"));
    ASSERT_TRUE(eng::files::writeText(file("save.json"), "{}"));
    DeletePreffsDialog* d = open();
    tap(d->okButton.get());
    // Exactly one reset, carrying the starting coins as its argument. The game changes its own
    // memory, while the dialog removes the file that the game names.
    EXPECT_EQ(FakeGame::resets, 1);
    EXPECT_EQ(FakeGame::coins, 1000);
    EXPECT_FALSE(eng::files::exists(file("game.json")));
    EXPECT_TRUE(eng::files::exists(file("save.json"))) << "only the live game's file goes";
}

// After confirming, the same dialog stays current and swaps its texts. Both buttons are hidden, so
// the back key is the way out, and it must go on working in this state.
TEST_F(DeletePreffsTest, TheSuccessViewHasNoButtonsAndOnlyTheBackKeyClosesIt) {
    build(false);
    DeletePreffsDialog* d = open();
    ASSERT_NE(d, nullptr);
    tap(d->okButton.get());
    auto text = [](const eng::Ref<eng::Node>& n) { return n->getComponent<eng::ui::Text>()->text(); };
    EXPECT_EQ(text(d->youSureTitle), InterfaceTerms::Term("success_title", "?"));
    EXPECT_EQ(text(d->text_1), InterfaceTerms::Term("successfull_delete_preffs", "?"));
    EXPECT_EQ(text(d->text_2), InterfaceTerms::Term("successfull_delete_restart", "?"));
    EXPECT_FALSE(d->okButton->activeInHierarchy());
    EXPECT_FALSE(d->closeButton->activeInHierarchy());
    EXPECT_EQ(DialogController::instance->CurrentDialogType(), int(DialogType::DeletePreffs));
    eng::Input::injectKeyPress(eng::Key::Back);
    runner.runFrames(30);
    EXPECT_EQ(DialogController::instance->CurrentDialogType(), -1);
}

TEST_F(DeletePreffsTest, NoLeavesEverythingAsItWas) {
    build(true);
    // Written after the scene has started, so the value is known to be in place when the dialog
    // opens.
    eng::Prefs::setInt("TP", 9);
    ASSERT_TRUE(eng::files::writeText(file("game.json"), "{}"));
    DeletePreffsDialog* d = open();
    // The close button serves as the "No" answer: it only dismisses the dialog, leaving the key,
    // the file and the live game alone.
    tap(d->closeButton.get());
    runner.runFrames(30);
    EXPECT_EQ(eng::Prefs::getInt("TP", 0), 9);
    EXPECT_TRUE(eng::files::exists(file("game.json")));
    EXPECT_EQ(FakeGame::resets, 0);
    EXPECT_EQ(DialogController::instance->CurrentDialogType(), -1);
}

} // namespace
