#include "wordgame/word_game_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"
#include "letterboard/board_host.h"
#include "tests/wordgame/word_game_fixture.h"
#include "letterboard/letter_board.h"
#include "wordgame/game_controller.h"

namespace {

// The shipped word-game scene, played through taps and the back key as a player would.
class WordGameSceneTest : public WordGameFixture {
protected:
    void Tap(const std::string& name) { WordGameFixture::Tap(Find(name), name); }
    void Back() {
        eng::Input::injectKeyPress(eng::Key::Back);
        runner->runFrames(2);
    }
    // Plays the level from the main screen's Play button and waits for its tiles.
    void Play() {
        Tap("PlayButton");
        runner->runSeconds(1.2);
    }

    size_t Tiles() const { return gc->lettersBoard->childCount(); }
    size_t Cells() const { return gc->lettersFields->childCount(); }

};

TEST_F(WordGameSceneTest, EnteringALevelAgainThroughPlayBuildsOneBoard) {
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        Play();
        ASSERT_EQ(sc->CurrentScreenId(), "game");
        EXPECT_EQ(Tiles(), 16u);
        EXPECT_EQ(Cells(), 5u);  // "tiger"
        EXPECT_EQ(gc->letterListUI.size(), 16u);
        Back();
        runner->runSeconds(0.5);
        ASSERT_EQ(sc->CurrentScreenId(), "main");
    }
    // A stale tile left from an earlier visit would fill a slot of the new board.
    Play();
    SpellAnswer();
    EXPECT_TRUE(gc->CompleteWasShown);
}

TEST_F(WordGameSceneTest, ALanguageChangeRelabelsTheMenuAndThePopupAtOnce) {
    auto& loc = eng::platform::Localisation::get();
    loc.setLanguageAndCode("English", "en");
    runner->runFrames(2);
    Play();
    SpellAnswer(); // opens the level-complete popup, so its texts exist
    runner->runSeconds(1);

    // German is chosen while the game runs (the language menu does the same call).
    loc.setLanguageAndCode("German", "de");
    runner->runFrames(2);
    const struct {
        const char* node;
        const char* term;
        const char* english;
    } texts[] = {{"PlayButton", "button_play", "Play"},
                 {"WorldsButton", "button_worlds", "Worlds"},
                 {"WatchVideoButton", "button_watch_video", "Watch video"},
                 {"CategoryText", "world_progress_title", "World progress"},
                 {"Title", "word_game_title", "Pictures & Words"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.node);
        const auto german = loc.term(t.term);
        ASSERT_TRUE(german.has_value());
        ASSERT_NE(*german, t.english);
        bool shown = false;
        eng::forEachLiveNode([&](eng::Node& n) {
            if (n.name() != t.node || !n.activeInHierarchy()) return; // a hidden text refreshes when shown
            for (eng::Node* at : {&n, n.find("Label")})
                if (auto* text = at ? at->getComponent<eng::ui::Text>() : nullptr) {
                    EXPECT_NE(text->text(), t.english) << "still in English";
                    if (text->text() == *german) shown = true;
                }
        });
        EXPECT_TRUE(shown) << "no " << t.node << " shows " << *german;
    }
}

TEST_F(WordGameSceneTest, BackBeforeTheCompletePopupSetsNoLevelUpOnAHiddenScreen) {
    Play();
    SpellAnswer();
    ASSERT_TRUE(gc->CompleteWasShown);
    Back();  // within the half second before the popup
    runner->runSeconds(1);
    ASSERT_EQ(sc->CurrentScreenId(), "main");
    Tap("PlayNextButton");
    runner->runSeconds(0.5);
    EXPECT_EQ(sc->CurrentScreenId(), "main");
    EXPECT_EQ(Tiles(), 0u);

    // Play then starts level 2 on the game screen, with one board.
    Play();
    EXPECT_EQ(eng::Prefs::getInt("TP"), 1);
    EXPECT_EQ(Tiles(), 16u);
    EXPECT_EQ(Cells(), 5u);  // "quail"
    SpellAnswer();
    EXPECT_TRUE(gc->CompleteWasShown);
}

TEST_F(WordGameSceneTest, HintButtonsPayOnlyForAChangedBoard) {
    // The hint buttons reach the controller as the board's host.
    EXPECT_EQ(LetterBoardHost::Current(), static_cast<LetterBoardHost*>(gc));
    Play();
    const int32_t start = gc->Coins;
    Tap("RevealButton");
    EXPECT_EQ(gc->Coins, start - PictureAnswerLevel::hintsCost[0]);
    EXPECT_EQ(gc->letterFieldsListUI[0]->text->text(), "T");

    // Solved: in the half second before the popup no button takes coins.
    SpellAnswer(1);
    ASSERT_TRUE(gc->CompleteWasShown);
    const int32_t solved = gc->Coins;
    for (const char* button : {"RevealButton", "BombButton", "SolveButton"}) Tap(button);
    EXPECT_EQ(gc->Coins, solved);
    EXPECT_EQ(eng::Prefs::getInt("revealUsed"), 1);
    EXPECT_EQ(eng::Prefs::getInt("bombUsed"), 0);
    EXPECT_EQ(eng::Prefs::getInt("solveUsed"), 0);
}

}  // namespace
