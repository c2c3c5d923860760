/*
 * Plays the picture level in a headless engine through taps, back keys and pauses, then reads the
 * outcome from the screen, the prefs, the save and the log. Start launches the game on an empty
 * scene; Enter picks world and level, loads the scene and presses play, and must come before the
 * controller, screen, store or manager is used. A second Start in one test acts as a restart that
 * keeps the private folder, so stored progress returns. With 40 levels to a world, (world - 1) *
 * 40 + level numbers the levels across worlds and picks the answer.
 */
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/sprite.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "framework/coin_wallet.h"
#include "framework/progress_events.h"
#include "engine/util/log.h"
#include "emojiquiz/emoji_menu_build.h"
#include "level_fixture.h"
#include "shell/level_controller.h"
#include "emojiquiz/word_database.h"
#include "shell/level_store.h"
#include "tests/framework/milestone_recorder.h"

namespace {

// The first captured line containing `text`, by position; -1 when none.
long LogIndex(const std::string& text) {
    // Positions in the captured log stand for the order of events, which lets a test compare two
    // steps without hooks in the code it runs.
    const auto& lines = eng::log::captured();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return long(i);
    return -1;
}

TEST_F(PictureLevelTest, TheControllerThenTheScreenThenTheManagerStart) {
    // The scene makes them in the opposite order; only their priorities put them in this one.
    Start();
    Enter(1, 1);
    const long chosen = LogIndex("letters on board : 16");
    const long laidOut = LogIndex("ratio is");
    const long setUp = LogIndex("[LevelManager] level 1 set up");
    // A missing line gives -1, which would pass as earlier than the rest, so the first one is
    // checked for presence. The other two are then present as well, since each must be greater
    // than an index of at least 0.
    ASSERT_GE(chosen, 0);
    EXPECT_LT(chosen, laidOut);
    EXPECT_LT(laidOut, setUp);
}

TEST_F(PictureLevelTest, WorldOneLevelOneShowsTheTigerItsTwoPicturesAndTheBoard) {
    Start();
    Enter(1, 1);
    ASSERT_EQ(runner->activeScene().name, SceneIds::kPictureLevelName);
    Game_Controller* gc = Game_Controller::instance.get();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->word, "tiger");
    EXPECT_EQ(eng::Prefs::getInt("lvl", 0), 1);
    ASSERT_NE(gc->e1->sprite(), nullptr);
    ASSERT_NE(gc->e2->sprite(), nullptr);
    // These are the first entries of the fixture's two picture lists, the only ones with a file
    // behind them.
    EXPECT_EQ(gc->e1->sprite()->name, "1f987");
    EXPECT_EQ(gc->e2->sprite()->name, "1f468");
    EXPECT_TRUE(GameState::canPlay);
    ASSERT_NE(gc->wordDB.get(), nullptr);
    EXPECT_EQ(gc->wordDB->languagesName, EmojiMenu::LanguageNames()) << "the names the emoji menu offers";
    EXPECT_EQ(gc->wordDB->words_List.size(), 200u);
    EXPECT_EQ(gc->wordDB->Text(1, 2), "JUGAR");
    EXPECT_EQ(gc->wordDB->Text(5, 2), "");
    EXPECT_EQ(Tarnwick::Utils::GetNumMoves(1, 1), 1);

    EXPECT_EQ(Store().howMuchLettersOnBoard, 16);
    EXPECT_FALSE(Store().isThirdRowRequired);
    EXPECT_EQ(Screen().letterList.size(), 16u);
    EXPECT_EQ(Screen().letterFieldsList.size(), 5u);
    EXPECT_EQ(LevelManager::rightAnswerNoSpaces, "tiger");
    EXPECT_FALSE(LevelManager::isPaused) << "the letters are up";
    // Phone band, five letters: the hint panel for phones and the five-letter answer cell.
    EXPECT_TRUE(Find("Hint_iPhone")->activeSelf());
    EXPECT_FALSE(Find("Hint_iPad")->activeSelf());
    // The cell size is scaled first and then rounded to whole units, so the expected value has to
    // be built in the same order.
    EXPECT_EQ(Screen().Template_LetterField->cellSize.x, std::round(110 * PictureLevelScene::kBoardScale));
}

TEST_F(PictureLevelTest, SpellingTheAnswerPaysOnceUnlocksTheNextLevelAndNextGoesOn) {
    // The reports the achievements count: one per first solve.
    MilestoneRecorder recorder;
    std::vector<ProgressEvents::Milestone>& reports = recorder.reports;
    Start();
    Enter(1, 1);
    // Each completion is announced once (the rating prompt counts it).
    int completions = 0;
    // The handler holds a reference to the local counter, while the event is static and outlives
    // this test's locals. The token is kept so that the handler can be taken off again.
    const eng::EventToken counting = LevelManager::OnLevelCompleted.add([&completions] { ++completions; });
    const int before = Store().coins;
    // Four of the five letters must not open the win panel; the fifth does it without any further
    // tap.
    Spell("tige");
    EXPECT_FALSE(Shown("winPopup"));
    Spell("r");
    runner->runFrames(2);
    EXPECT_TRUE(Shown("winPopup"));
    const int earned = Store().coins - before;
    // The reward is not one fixed amount. It is held to the band 45 to 54 first, then to the exact
    // sum the manager recorded.
    EXPECT_GE(earned, 45);
    EXPECT_LE(earned, 54);
    EXPECT_EQ(earned, LevelManager::completeLvlCoins);
    EXPECT_EQ(eng::Prefs::getInt("levelToSave1", 0), 1);
    EXPECT_EQ(Store().saveInstance().GetDirectoryState("1").currentLevel, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(reports, std::vector{ProgressEvents::Milestone::PictureLevelSolved});

    // The win panel shows the answer and the reward.
    runner->runFrames(2);
    EXPECT_EQ(Find("Answer")->getComponent<eng::ui::Text>()->text(), "TIGER");
    EXPECT_EQ(Find("Cost")->getComponent<eng::ui::Text>()->text(), "+" + std::to_string(earned));

    // Next, tapped twice during the fade, moves on by one level.
    Tap("NextButton");
    // The second tap skips the Tap helper, which fails when a node is missing or cannot be hit.
    // Either may be true during the fade, and neither is an error here.
    if (eng::Node* next = Find("NextButton")) eng::ui::tapNode(*next);
    // Both taps together count as one finished level: TP is 1, and level 2 is unlocked, not level
    // 3.
    EXPECT_EQ(eng::Prefs::getInt("TP", 0), 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(1), 2);
    runner->runSeconds(2);
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kEmojiLevel);
    EXPECT_EQ(GameState::chosenLevel, 2);
    EXPECT_EQ(Game_Controller::instance->word, "quail");

    // Playing level 1 again pays nothing and unlocks nothing, but still saves.
    Enter(1, 1);
    // Taken after entering, so that only the replayed solve lies between this balance and the next
    // check.
    const int again = Store().coins;
    Spell("tiger");
    runner->runFrames(2);
    EXPECT_EQ(Store().coins, again);
    EXPECT_EQ(completions, 2) << "a replayed level is completed again";
    // Removed before the counter goes out of scope, as a later completion would otherwise write to
    // a dead variable.
    LevelManager::OnLevelCompleted.remove(counting);
    EXPECT_EQ(reports.size(), 1u) << "a replay reports nothing";
    Tap("NextButton");
    EXPECT_EQ(eng::Prefs::getInt("TP", 0), 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(1), 2);
}

TEST_F(PictureLevelTest, TheBackKeyClosesPanelsThenLeavesAndOnTheWinPanelGoesOn) {
    Start();
    Enter(1, 1);
    Tap("HintsButton");
    // With a panel open the key is spent on closing it, and the level stays loaded.
    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runFrames(2);
    EXPECT_FALSE(Shown("hintsPopup"));
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kEmojiLevel);

    Spell("tiger");
    runner->runFrames(2);
    ASSERT_TRUE(Shown("winPopup"));
    // On the win panel the key does the work of the next button: it unlocks level 2 and loads it.
    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runSeconds(2);
    EXPECT_EQ(LevelController::GetUnlockLevel(1), 2) << "the solved level is left as next leaves it";
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kEmojiLevel);
    EXPECT_EQ(GameState::chosenLevel, 2);

    // Nothing is open on level 2, so this time the key leaves for the level list.
    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runSeconds(1);
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kLevelSelection);
}

TEST_F(PictureLevelTest, TheFortiethLevelLeadsToTheWorldMap) {
    Start();
    Enter(2, 40);
    // World 2, level 40 is number (2 - 1) * 40 + 40 = 80, and the answer list counts from 0, hence
    // index 79.
    EXPECT_EQ(Game_Controller::instance->word, Game_Controller::instance->answerbase->english[79]);
    EXPECT_EQ(eng::Prefs::getInt("lvl", 0), 80);
    // Called directly, without spelling the answer, because only the way out of the level matters
    // here.
    Game_Controller::instance->OnComplete();
    runner->runSeconds(1);
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kWorldSelection);
    // The chosen level stays at 40; it does not run on to a 41 that no world has.
    EXPECT_EQ(GameState::chosenLevel, 40);
}

TEST_F(PictureLevelTest, ALevelOutsideTheWorldsLandsOnTheWorldMapWithoutSettingUp) {
    struct Case {
        int world, level;
    };
    // One level past the end, one before the start and one world too many. Without a range check,
    // 1/41 would give number 41, which is the first level of world 2.
    for (const Case c : {Case{1, 41}, Case{1, 0}, Case{6, 1}}) {
        Start();
        // Enter also works when the level is refused: its press on play does nothing if no play
        // sprite is found.
        Enter(c.world, c.level);
        EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kWorldSelection) << c.world << "/" << c.level;
        EXPECT_TRUE(eng::log::capturedContains("is no level; back to the world map"));
        EXPECT_FALSE(eng::log::capturedContains("[LevelManager] level"));
        // The private folder is kept between the rounds, so an entry stored by an earlier case
        // would show up here too.
        EXPECT_TRUE(Store().saveInstance().saveData.levelsInfo.empty()) << "no entry is stored";
        EXPECT_EQ(Tarnwick::Utils::GetNumMoves(c.world, c.level), 0);
    }
}

TEST_F(PictureLevelTest, HintsAreRecordedSavedOnPauseAndReplayedFreeOnReentry) {
    Start();
    Enter(1, 1);
    Store().coins = 1000;
    const int price = LevelManager::hintsCost[LevelManager::kReveal];
    EXPECT_EQ(price, 80) << "solve 150 over five letters, rounded up to tens";
    Tap("HintsButton");
    EXPECT_TRUE(Shown("hintsPopup"));
    Tap(Find("Hint_iPhone")->find("RevealButton"));
    EXPECT_FALSE(Shown("hintsPopup"));
    // Using a hint closes the popup, so it has to be opened again before each one.
    Tap("HintsButton");
    Tap(Find("Hint_iPhone")->find("RevealButton"));
    Tap("HintsButton");
    Tap(Find("Hint_iPhone")->find("BombButton"));
    // Two reveals and one removal are charged, each at its own price. The reveal price was read
    // before the first hint was used.
    EXPECT_EQ(Store().coins, 1000 - 2 * price - LevelManager::hintsCost[LevelManager::kRemove]);
    EXPECT_EQ(Fields(), "TI");
    EXPECT_EQ(LevelManager::infoTosave.lettersOppened, 2);
    EXPECT_TRUE(LevelManager::infoTosave.isLettersRemoved);
    EXPECT_EQ(eng::Prefs::getInt("revealUsed", 0), 2);
    EXPECT_EQ(eng::Prefs::getInt("bombUsed", 0), 1);

    // The pause comes after the hints and before the restart, which finds only what was stored in
    // the private folder.
    runner->pause();
    runner->runFrames(1);
    runner->resume();

    // A restart: the saved state comes back and is shown again without taking coins.
    Start();
    Enter(1, 1);
    const int coins = Store().coins;
    // The balance is read after the hints have been shown again, so a replay that charged for them
    // would make it lower than this sum.
    EXPECT_EQ(coins, 1000 - 2 * price - LevelManager::hintsCost[LevelManager::kRemove]);
    EXPECT_EQ(Fields(), "TI");
    EXPECT_EQ(Revealed(), 2);
    int removed = 0;
    for (const auto& ref : Screen().letterList) removed += ref->button()->interactable() ? 0 : 1;
    // The two revealed letters can account for two tiles that take no taps, so only a count above
    // 2 shows that wrong letters are gone as well.
    EXPECT_GT(removed, 2) << "the wrong letters are removed again";
    EXPECT_EQ(Store().coins, coins);
}

TEST_F(PictureLevelTest, HintsThatChangeNothingOrCannotBePaidCostNothing) {
    Start();
    Enter(1, 1);
    Store().coins = 10;
    Tap("HintsButton");
    // Each hint panel has its own SolveButton, so the search starts from the phone panel; a search
    // of the whole scene could return the tablet's.
    eng::Node* solve = Find("Hint_iPhone")->find("SolveButton");
    Tap(solve);
    EXPECT_EQ(Store().coins, 10);
    EXPECT_EQ(Fields(), "");
    EXPECT_TRUE(solve->getComponent<eng::ClipPlayer>()->isPlaying("Hint_Button_Shake"));
    // Only the button that was tapped shakes, not its twin on the hidden panel.
    EXPECT_FALSE(Find("Hint_iPad")->find("SolveButton")->getComponent<eng::ClipPlayer>()->isPlaying());
    EXPECT_TRUE(Find("money_text")->getComponent<eng::ClipPlayer>()->isPlaying("CoinsDrag"));
    EXPECT_TRUE(eng::log::capturedContains("not enough money for hint"));

    // A full board: a reveal has nothing left to place and is not sold.
    Tap(Find("hintsPopup")->find("Card/CloseButton"));
    Store().coins = 1000;
    Spell("tiger");
    // Called on the screen directly, since the win panel is up by now. Neither hint may take
    // coins, so the balance is the 1000 plus the reward for the solve.
    Screen().UseHint(LevelManager::kReveal);
    Screen().UseHint(LevelManager::kSolve);
    EXPECT_EQ(Store().coins, 1000 + LevelManager::completeLvlCoins);
}

TEST_F(PictureLevelTest, AnEarnedVideoGivesOneLetterPaidByItsOwnCredit) {
    Start();
    Enter(1, 1);
    const int coins = Store().coins;
    // The pref is the message that a video was earned. The level picks it up within one frame and
    // sets it back to 0, and the default of -1 below proves that the 0 was really written.
    eng::Prefs::setInt("fromGame", 2);
    runner->runFrames(1);
    EXPECT_EQ(eng::Prefs::getInt("fromGame", -1), 0);
    EXPECT_EQ(Revealed(), 1);
    EXPECT_EQ(Store().coins, coins) << "the screen runs before the manager puts the price to 0";
    EXPECT_EQ(LevelManager::infoTosave.lettersOppened, 1);
    // More frames with the pref at 0 must not hand out another letter.
    runner->runFrames(3);
    EXPECT_EQ(Revealed(), 1) << "given once";
    // The price that was put to 0 for the free letter is back at its stored value.
    EXPECT_EQ(LevelManager::hintsCost[LevelManager::kReveal], eng::Prefs::getInt("cost0", 0));
}

TEST_F(PictureLevelTest, LongAndSpacedAnswersSizeTheBoard) {
    struct Case {
        int level;
        size_t fields, tiles;
        bool threeRows;
    };
    // "golden conure" (13 with its space), "  poison dart        frog" (25 with layout spaces).
    for (const Case c : {Case{6, 12, 16, false}, Case{10, 14, 30, true}}) {
        Start();
        Enter(1, c.level);
        EXPECT_EQ(Screen().letterFieldsList.size(), c.fields) << c.level;
        EXPECT_EQ(Screen().letterList.size(), c.tiles) << c.level;
        EXPECT_EQ(Store().isThirdRowRequired, c.threeRows) << c.level;
        // Every field lies on the screen.
        for (const auto& ref : Screen().letterFieldsList) {
            const eng::Rect r = eng::ui::screenRectOf(ref->node());
            EXPECT_GE(r.x, 0) << c.level;
            EXPECT_LE(r.x + r.width, 1080) << c.level;
        }
        // The form without spaces is spelled because Spell looks for a tile for every character
        // and fails when there is none.
        Spell(LevelManager::rightAnswerNoSpaces);
        runner->runFrames(2);
        EXPECT_TRUE(Shown("winPopup")) << "spaces are not compared; level " << c.level;
    }
}

TEST_F(PictureLevelTest, ATabletShowsTheTabletHintPanel) {
    // Width over height is 0.75 here against about 0.56 for the default phone size, and the hint
    // panel and tile size follow from the screen.
    Start(1536, 2048);
    Enter(1, 1);
    EXPECT_TRUE(Find("Hint_iPad")->activeSelf());
    EXPECT_FALSE(Find("Hint_iPhone")->activeSelf());
    EXPECT_EQ(Screen().Template_Letter->cellSize, (eng::Vector2{std::round(103 * PictureLevelScene::kBoardScale),
                                                                std::round(108 * PictureLevelScene::kBoardScale)}));
}

TEST_F(PictureLevelTest, ADirectoryPlaysItsSavedLevelAndMovesOnWhenItIsSolved) {
    Start();
    // This first visit is there to bring up the store, which must exist before a directory can be
    // set on it.
    Enter(1, 1);
    Store().currentDir = "animals";
    // Saved level 45 overrides the 3/7 passed below: 45 - 40 = 5, so it is world 2, level 5, with
    // the answer at index 44.
    Store().saveInstance().SetDirectoryState(LevelInfo("animals", 45));
    Enter(3, 7, SceneIds::kPictureLevel);
    EXPECT_EQ(GameState::chosenWorld, 2);
    EXPECT_EQ(GameState::chosenLevel, 5);
    EXPECT_EQ(Game_Controller::instance->word, Game_Controller::instance->answerbase->english[44]);
    Spell(LevelManager::rightAnswerNoSpaces);
    runner->runFrames(2);
    Tap("NextButton");
    runner->runSeconds(2);
    EXPECT_EQ(Store().saveInstance().GetDirectoryState("animals").currentLevel, 46);
    // The level was entered through the other scene index, yet next goes on in the emoji level
    // scene.
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kEmojiLevel);
    EXPECT_EQ(GameState::chosenLevel, 6);
}

} // namespace

namespace {

TEST_F(PictureLevelTest, TheLevelIsTheRunningGamesWalletAndACreditIsSaved) {
    Start();
    Enter(1, 1);
    CoinWallet* wallet = CoinWallet::Current();
    // The screen is itself the wallet. The cast gives its address as a CoinWallet, so both sides
    // compare the same base part.
    ASSERT_EQ(wallet, static_cast<CoinWallet*>(&Screen()));
    const int before = Store().coins;
    wallet->Credit(250);
    EXPECT_EQ(wallet->Balance(), before + 250);
    // No frame runs between the credit and this check, so Credit has to refresh the label itself.
    EXPECT_EQ(Find("money_text")->getComponent<eng::ui::Text>()->text(), std::to_string(before + 250));
    // Unlike in the hints test, no pause comes before this restart, and the credit must still be
    // stored.
    Start();
    Enter(1, 1);
    EXPECT_EQ(Store().coins, before + 250) << "the credit reached saves.json";
    runner->engine().loadScene(SceneIds::kWorldSelection);
    runner->runFrames(2);
    EXPECT_EQ(CoinWallet::Current(), nullptr) << "no wallet once the level is gone";
}

TEST_F(PictureLevelTest, RightToLeftAnswersFillFromTheRightAndTappedFieldsClearThemselves) {
    Start();
    Enter(1, 1);
    // The flags are set on the live store, but the board is already laid out, so the level is
    // entered again to build it with them.
    Store().rightToLeftWords = true;
    Store().RemoveClearButtons = true;
    Enter(1, 1);
    EXPECT_FALSE(Find("ClearButtons")->activeSelf());
    Spell("r");
    EXPECT_EQ(Screen().letterFieldsList.front()->text->text(), "R");
    // The field list follows the order of filling while the children follow the layout, so the
    // first in the list is the last child.
    EXPECT_EQ(Find("lettersFields")->children().back()->getComponent<LetterField>(),
              Screen().letterFieldsList.front().get())
        << "the first letter goes to the rightmost field";
    // The field has to be emptied first, as the full word below needs all five fields and the tile
    // of this R.
    Tap(&Screen().letterFieldsList.front()->node());
    EXPECT_EQ(Fields(), "") << "a tapped field gives its letter back";
    // Letters go in from the right, so typing R, E, G, I, T puts TIGER on the screen when read
    // from the left.
    Spell("regit");
    runner->runFrames(2);
    EXPECT_TRUE(Shown("winPopup"));
}

} // namespace
