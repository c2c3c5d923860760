// The start menu's texts by the stored language number and word index.
#include "emojiquiz/texts_changer.h"

#include <string>

#include "engine/storage/prefs.h"
#include "emoji_fixture.h"

namespace {

// Each row sets the stored language number, refreshes and reads the texts back. 0 gives the
// English words and 5 the Spanish ones; 2, 23, 24 and -1 find no row and give empty words rather
// than falling back to English.
TEST_F(EmojiMenuTest, TheMenuTextsFollowTheLanguageNumberWithRowsForEnglishAndSpanishOnly) {
    Start();
    // The default of -1 separates a stored 0 from an absent key, which a default of 0 would hide.
    EXPECT_EQ(eng::Prefs::getInt("levelWord", -1), 0) << "created as 0 when absent";
    struct Case {
        int number;
        std::string play, level;
        const char* completedWord;
    };
    const Case cases[] = {{0, "PLAY", "LEVEL", "COMPLETED"},
                          {5, "JUGAR", "NIVEL", "COMPLETADO"},
                          {2, "", "", ""},
                          {23, "", "", ""},
                          {24, "", "", ""},
                          {-1, "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        eng::Prefs::setInt("numberLanguae", c.number);
        // The stored index counts from zero and the menu shows it plus one, so 6 appears as 7 in
        // the texts below.
        eng::Prefs::setInt("levelWord", 6);
        Texts_Changer::Refresh_Language();
        EXPECT_EQ(TextAt("MENU", "buttonPlay/PlayText"), c.play);
        EXPECT_EQ(TextAt("MENU", "buttonPlay/PlayTextShadow"), c.play);
        // Only the word goes missing for an unknown language: the line break, the padding and the
        // number are still written.
        EXPECT_EQ(TextAt("MENU", "CircleLevel/Level"), c.level + "\n    7");
        EXPECT_EQ(TextAt("MENU", "BoxQuizCompleted/QuizCompleted"), std::string("7/200 ") + c.completedWord);
        EXPECT_EQ(TextAt("LevelIndicator", "Level"), c.level + " 7");
    }
}

TEST_F(EmojiMenuTest, WithoutItsWordTableOrItsObjectsTheRefreshWritesNothingAndWarns) {
    Start();
    Frames(1);
    eng::destroy(eng::findByName("LevelIndicator"));
    Frames(1);
    Texts_Changer::Refresh_Language();
    EXPECT_EQ(LogLines("no text at LevelIndicator/Level"), 1);
    EXPECT_EQ(TextAt("MENU", "buttonPlay/PlayText"), "PLAY") << "the others are still written";

    runner.reset(); // the table's scene is gone
    Start();
    eng::destroy(eng::findByName(Word_Database::kNodeName));
    Frames(1);
    // Emptied after the node is gone, so the single warning counted below can only come from the
    // refresh that follows.
    eng::log::clearCaptured();
    Texts_Changer::Refresh_Language();
    EXPECT_EQ(LogLines("no word table"), 1);
}

} // namespace
