// The emoji start menu driven by taps on its world-space sprites: the first language, the list
// of the other names with its positions, a pick, closing three ways, play, and the switches.
#include <string>
#include <vector>

#include "emojiquiz/board_reveal.h"
#include "emojiquiz/menu_audio_switches.h"
#include "engine/anim/clip_player.h"
#include "engine/render/sprite.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas_group.h"
#include "framework/audio.h"
#include "emoji_fixture.h"

namespace {

// The order matters: a name's index is its slot in the menu's button list, and for Greek also the
// number stored, 2. Elvish is here as a name that the language table lacks.
const std::vector<std::string> kFour{"English", "Spanish", "Greek", "Elvish"};

// The names of the language buttons alive now, with their world y, bottom first.
std::vector<std::pair<std::string, float>> Buttons() {
    std::vector<std::pair<std::string, float>> out;
    // The slots are refs and can be empty, as the current language's slot is. A button already
    // asked to go away but not yet gone counts as closed, so a check right after a tap does not
    // see it.
    for (const eng::Ref<eng::Node>& slot : eng::findByName("MENU")->getComponent<Menu>()->instantiatedButtons)
        if (eng::Node* b = slot.get(); b && !b->isDestroyRequested()) out.push_back({b->name(), b->position().y});
    return out;
}

TEST_F(EmojiMenuTest, AFirstRunStoresTheFirstNameAndShowsItWithoutWritingTheLanguageNumber) {
    // No frames are run in this test, so the name must be stored and shown by the time the scene
    // has started.
    Start();
    EXPECT_EQ(eng::Prefs::getString("language"), "English");
    EXPECT_FALSE(eng::Prefs::hasKey("numberLanguae"));
    EXPECT_EQ(TextAt("MENU", "LanguagesContainer/ActualLanguage"), "English");
}

TEST_F(EmojiMenuTest, TheBoxListsTheOtherNamesUpwardsAndAPickStoresTheNameAndItsLanguageNumber) {
    Start();
    // The menu has already read its language by now, so both the stored name and the new table
    // must be in place before ReadLanguage is called again.
    eng::Prefs::setString("language", "Spanish");
    Db()->languagesName = kFour;
    TheMenu()->ReadLanguage();
    Frames(2);

    TapSprite("LanguagesContainer");
    EXPECT_TRUE(TheMenu()->showLanguageButtons);
    ASSERT_NE(Named("ObscureBackground(Clone)"), nullptr);
    const auto listed = Buttons();
    ASSERT_EQ(listed.size(), 3u) << "the current name gets no button";
    const std::vector<std::string> names{"buttonLanguageEnglish", "buttonLanguageGreek", "buttonLanguageElvish"};
    // The buttons climb in steps of 0.7 from -3.783. The skipped name leaves no gap: Greek has
    // index 2 in the table but takes the second place, -3.083.
    const float ys[] = {-3.783f, -3.083f, -2.383f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(listed[i].first, names[i]);
        EXPECT_NEAR(listed[i].second, ys[i], 1e-4f);
        eng::Node* b = Named(names[i]);
        EXPECT_EQ(b->parent(), Named("LanguagesContainer"));
        EXPECT_NEAR(b->position().x, -9.37f, 1e-4f);
        // The three buttons map to names 0, 2 and 3 of the table: i = 0 stays 0, while i = 1 and 2
        // move up by one to jump over Spanish at index 1.
        EXPECT_EQ(TextAt(names[i], "LanguageText"), kFour[i == 0 ? 0 : i + 1]);
    }
    EXPECT_EQ(TheMenu()->instantiatedButtons[1].get(), nullptr) << "Spanish's slot stays empty";

    TapSprite("buttonLanguageGreek");
    EXPECT_EQ(eng::Prefs::getString("language"), "Greek");
    // The default of -1 sets a number never written apart from a stored 0.
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), 2);
    EXPECT_EQ(TextAt("MENU", "LanguagesContainer/ActualLanguage"), "Greek");
    EXPECT_FALSE(TheMenu()->showLanguageButtons);
    EXPECT_EQ(Named("ObscureBackground(Clone)"), nullptr);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(TextAt("MENU", "buttonPlay/PlayText"), "") << "texts rewritten: Greek has an empty row";

    // A name the language table does not know is stored, and the number stays.
    TapSprite("LanguagesContainer");
    // Greek is the current name now, so this opening leaves out Greek and lists Elvish. After the
    // pick, name and number no longer belong together: the name is Elvish and the number is still
    // Greek's 2.
    TapSprite("buttonLanguageElvish");
    EXPECT_EQ(eng::Prefs::getString("language"), "Elvish");
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), 2);
    // One line for both picks together, so the pick of Greek, which did write its number, logged
    // nothing of the kind.
    EXPECT_EQ(LogLines("\"numberLanguae\" is kept"), 1);
}

TEST_F(EmojiMenuTest, TheListClosesOnTheBoxOrTheCoverAndPlayPansToTheBoard) {
    Start();
    Frames(2);
    // The current language has no button, hence one less than the names offered.
    const size_t others = EmojiMenu::LanguageNames().size() - 1;
    // The box is a toggle, so in the first round the same sprite opens and closes the list. The
    // second round also shows that the button positions do not carry on from the first.
    for (const char* closer : {"LanguagesContainer", "ObscureBackground(Clone)"}) {
        SCOPED_TRACE(closer);
        TapSprite("LanguagesContainer");
        ASSERT_EQ(Buttons().size(), others);
        EXPECT_NEAR(Buttons().front().second, -3.783f, 1e-4f) << "each opening starts again at the bottom";
        TapSprite(closer);
        EXPECT_FALSE(TheMenu()->showLanguageButtons);
        EXPECT_TRUE(Buttons().empty());
        EXPECT_EQ(Named("ObscureBackground(Clone)"), nullptr);
        // Closing without a pick must leave the stored language as it was.
        EXPECT_EQ(eng::Prefs::getString("language"), "English");
    }

    eng::Node* camera = Named("Main Camera");
    auto* board = Named("Board")->getComponent<eng::ui::CanvasGroup>();
    EXPECT_EQ(board->alpha, 0) << "the board waits behind the menu";
    EXPECT_FALSE(board->blocksRaycasts);

    // While the list is open the cover lies over the play button, so play is reached closed.
    TapSprite("LanguagesContainer");
    TapWorld(EmojiMenu::kMenuX, -2.3f);
    EXPECT_FALSE(TheMenu()->showLanguageButtons) << "the tap fell on the cover";
    // One tap has one effect: the cover takes it to close the list, and the play button underneath
    // does not start the pan.
    EXPECT_FALSE(camera->getComponent<eng::ClipPlayer>()->isPlaying());
    TapSprite("buttonPlay");
    EXPECT_TRUE(camera->getComponent<eng::ClipPlayer>()->isPlaying("nextQuiz"));
    // The extra half second lets the pan's clip finish, so that the end position and the board's
    // alpha are settled when read.
    runner->runSeconds(EmojiMenu::kPanSeconds + 0.5);
    EXPECT_NEAR(camera->position().x, 0, 1e-3f) << "at the board";
    EXPECT_EQ(board->alpha, 1);
    EXPECT_TRUE(board->blocksRaycasts);
}

TEST_F(EmojiMenuTest, TheSwitchesFlipTheQuizAudioAndTheGameMusicAndDimWhileOff) {
    for (bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "with the picture quiz's audio" : "game switches only");
        // Start assigns a new runner, which would be built before the old one is destroyed.
        // Resetting first means the two engines never live side by side; in the first round there
        // is nothing to reset.
        runner.reset();
        Start();
        AddMusicAndSound(*eng::Node::create("Audio")); // the scene's own players, as every scene has
        // The switches have to work with and without the picture quiz's manager, so it is created
        // only in the second round, and its instance is looked at only there.
        if (withManager) {
            eng::Node* n = eng::Node::create("MusicManager");
            BuildMusicManager(*n, "", {});
        }
        Frames(2);
        // The sprite is looked up on each call, so the value is the colour at that moment.
        auto alpha = [](const char* name) {
            return eng::findByName("MENU")->find(name)->getComponent<eng::SpriteRenderer>()->color.a;
        };
        EXPECT_EQ(alpha("musicButton"), 1);
        TapSprite("musicButton");
        EXPECT_FALSE(Music::IsEnabled()) << "the music that plays follows";
        EXPECT_EQ(eng::Prefs::getInt("music"), 0);
        EXPECT_EQ(alpha("musicButton"), MenuAudioSwitches::kDimmed);
        TapSprite("soundsButton");
        EXPECT_FALSE(Sound::IsEnabled());
        EXPECT_EQ(eng::Prefs::getInt("sounds"), 0) << "the press effect's click follows";
        EXPECT_EQ(alpha("soundsButton"), MenuAudioSwitches::kDimmed);
        if (withManager) {
            EXPECT_FALSE(MusicManager::Instance()->isMusic);
            EXPECT_FALSE(MusicManager::Instance()->isSounds);
        }
        TapSprite("musicButton");
        EXPECT_TRUE(Music::IsEnabled());
        EXPECT_EQ(alpha("musicButton"), 1);
        // The two switches are independent: turning the music back on leaves the sound off and its
        // button dimmed.
        EXPECT_EQ(alpha("soundsButton"), MenuAudioSwitches::kDimmed);
    }
}

} // namespace
