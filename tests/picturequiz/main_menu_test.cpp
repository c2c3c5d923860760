// The picture quiz's main menu in the start scene, driven by taps and the back key: the panels
// it switches, the sounds it plays, the switch buttons, the language button and the back road.
#include "picturequiz/main_menu_manager.h"

#include "engine/ui/image.h"
#include "framework/audio.h"
#include "menu_fixture.h"
#include "picturequiz/directory_popup.h"

namespace {

class MainMenuTest : public MenuTest {
protected:
    // The base SetUp has to run first, since it creates the folders that the language file and the
    // pictures are written into. No languages.json is written here; a test that needs several
    // languages adds it itself.
    void SetUp() override {
        MenuTest::SetUp();
        WriteStreaming("English.json", SetsFile({{"animals", 1, 3}}));
        Pictures("animals", 3);
    }
    // Reads the alpha of the Image on the button's own node, which is where a switch shows whether
    // it is on.
    static float Alpha(const std::string& path) {
        return Find(path)->getComponent<eng::ui::Image>()->color().a;
    }
};

TEST_F(MainMenuTest, PlayInfoAndBackSwitchThePanels) {
    Launch();
    ASSERT_TRUE(Active("PictureQuizCanvas/Buttons"));
    EXPECT_FALSE(Active("PictureSetsCanvas/DirectoryPanel"));
    // Drops whatever was recorded during the launch, so that each later check sees just the sounds
    // since the previous one. Played clears the record on every call, which makes the order of
    // these calls part of the test.
    Played();

    Tap("PictureQuizCanvas/Buttons/InfoButton");
    EXPECT_TRUE(Active("PictureQuizCanvas/InfoPanel"));
    EXPECT_EQ(Played(), std::vector<std::string>{"blup"});
    // Play hides the info panel and the buttons; back brings the buttons only.
    Find("PictureQuizCanvas/Buttons/PlayButton")->getComponent<eng::ui::Button>()->onClick.invoke();
    // The Play handler was invoked directly, without injected input, because the case wanted is
    // Play being pressed while the info panel is still showing.
    runner->runFrames(2);
    EXPECT_FALSE(Active("PictureQuizCanvas/InfoPanel"));
    EXPECT_FALSE(Active("PictureQuizCanvas/Buttons"));
    EXPECT_TRUE(Active("PictureSetsCanvas/DirectoryPanel"));
    EXPECT_EQ(Played(), std::vector<std::string>{"blup"});
    Tap("PictureSetsCanvas/DirectoryPanel/BackButton");
    EXPECT_FALSE(Active("PictureSetsCanvas/DirectoryPanel"));
    EXPECT_TRUE(Active("PictureQuizCanvas/Buttons"));
    EXPECT_FALSE(Active("PictureQuizCanvas/InfoPanel"));
    EXPECT_EQ(Played(), std::vector<std::string>{"blup"});

    // Exit makes none of the quiz's sounds and requests the quit at once, unlike the back key,
    // which opens a question first.
    Tap("PictureQuizCanvas/Buttons/ExitButton");
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(runner->quitRequested());
}

TEST_F(MainMenuTest, SwitchButtonsShowAndFlipTheSoundManagersState) {
    struct Case {
        // The cases cover music off alone, both off and both on. The last one must stay last: the
        // presses after the loop start from its scene and expect both switches to be on.
        int music, sounds;
    } cases[] = {{0, 1}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sounds));
        // The preferences are written before the scene is built, so each case checks the look a
        // button gets at start, not the result of a press.
        Launch([&] {
            eng::Prefs::setInt("Music", c.music);
            eng::Prefs::setInt("Sounds", c.sounds);
        });
        // The buttons' own alpha is 1; a switch that is off shows it 0.5 lower, once.
        EXPECT_FLOAT_EQ(Alpha("PictureQuizCanvas/Buttons/MusicButton"), c.music ? 1.f : 0.5f);
        // For the case {0, 1} the music button shows 0.5 and the sound button 1.
        EXPECT_FLOAT_EQ(Alpha("PictureQuizCanvas/Buttons/SoundButton"), c.sounds ? 1.f : 0.5f);
    }
    // A press flips the switch and its look, and plays no sound of the quiz.
    MusicManager* mm = MusicManager::Instance();
    // Clears the launch sounds, since the last check expects silence across all three presses.
    Played();
    Tap("PictureQuizCanvas/Buttons/MusicButton");
    EXPECT_FALSE(mm->isMusic);
    EXPECT_FALSE(Music::IsEnabled()) << "the scene music follows the switch";
    EXPECT_FLOAT_EQ(Alpha("PictureQuizCanvas/Buttons/MusicButton"), 0.5f);
    Tap("PictureQuizCanvas/Buttons/SoundButton");
    EXPECT_FALSE(mm->isSounds);
    // The default of 1 differs from the expected 0, so the check passes only if the press really
    // stored the value.
    EXPECT_EQ(eng::Prefs::getInt("Sounds", 1), 0);
    Tap("PictureQuizCanvas/Buttons/MusicButton");
    EXPECT_TRUE(mm->isMusic);
    EXPECT_TRUE(Music::IsEnabled());
    // The second press gives back exactly the 0.5 taken by the first, so the alpha neither drifts
    // nor exceeds 1.
    EXPECT_FLOAT_EQ(Alpha("PictureQuizCanvas/Buttons/MusicButton"), 1.f);
    EXPECT_TRUE(Played().empty());
}

TEST_F(MainMenuTest, LanguageButtonOnlyWithSeveralLanguages) {
    // SetUp wrote no languages.json, so this launch has a single language and the button stays
    // hidden.
    Launch();
    EXPECT_FALSE(Active("PictureQuizCanvas/Buttons/LanguageButton"));

    // The files are added between two launches, and the second Launch builds the scene anew with
    // them in place.
    WriteStreaming("languages.json", R"(["English","Greek"])");
    WriteStreaming("Greek.json", SetsFile({{"animals", 1, 3}}, "ΠΑΙΞΕ"));
    Launch([] { eng::Prefs::setString("language", "English"); });
    ASSERT_TRUE(Active("PictureQuizCanvas/Buttons/LanguageButton"));
    EXPECT_FALSE(Active("PictureQuizCanvas/LanguagePanel"));
    Played();
    Tap("PictureQuizCanvas/Buttons/LanguageButton");
    EXPECT_TRUE(Active("PictureQuizCanvas/LanguagePanel"));
    EXPECT_EQ(Played(), std::vector<std::string>{"blup"});
}

TEST_F(MainMenuTest, BackKeyTakesOneStepAndNeverAsksToQuitOverAPanel) {
    Launch();
    Tap("PictureQuizCanvas/Buttons/PlayButton");
    ASSERT_TRUE(Active("PictureSetsCanvas/DirectoryPanel"));
    Back();
    EXPECT_FALSE(Active("PictureSetsCanvas/DirectoryPanel"));
    EXPECT_TRUE(Active("PictureQuizCanvas/Buttons"));
    // A value of -1 shows that the key press was used up by closing the panel and did not also
    // raise the quit question.
    EXPECT_EQ(DialogType(), -1);

    Tap("PictureQuizCanvas/Buttons/InfoButton");
    Back();
    EXPECT_FALSE(Active("PictureQuizCanvas/InfoPanel"));
    EXPECT_EQ(DialogType(), -1);

    // With nothing open the key asks the quit question.
    Back();
    // This is the third press in the test, and the first one made with no panel open.
    EXPECT_EQ(DialogType(), int(DialogType::QuitGame));
}

TEST_F(MainMenuTest, ClearSavedDataDeletesTheSaveFileOnly) {
    Launch();
    DataManager* store = DataManager::Instance.get();
    // The balance starts at 100, so earning 5 gives the 105 expected further down.
    store->EarnCoins(5);
    store->SaveGameState(LevelInfo("animals", 2));
    ASSERT_TRUE(fs::exists(PrivateFile("saves.json")));
    auto* menu = eng::findByName("MainMenuManager")->getComponent<MainMenuManager>();
    // Called on the component directly. The same store pointer is used afterwards because nothing
    // relaunches or reloads the scene in between.
    menu->ClearSavedData();
    EXPECT_FALSE(fs::exists(PrivateFile("saves.json")));
    EXPECT_EQ(store->GetCoinsCount(), 105) << "the store in memory stays";
    menu->ClearSavedData(); // nothing there: nothing happens
    EXPECT_FALSE(fs::exists(PrivateFile("saves.json")));
}

} // namespace
