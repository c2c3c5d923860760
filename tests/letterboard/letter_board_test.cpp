/*
 * Drives a letter board with taps, drags and direct helper calls, then checks what the slots
 * spell, which tiles still answer taps and what the host was told. The fixture starts an engine
 * run with a canvas, and build() puts a fresh board on it from the templates. Tests then hand its
 * slots and tiles to StaticBehaviors, often with the list of characters still to be revealed,
 * which reveals and solves shorten as they place letters. Input takes effect over frames, so the
 * tap and drag helpers step the runner before results are read. Random choices are checked over
 * many seeds or by properties that hold for whatever order comes out.
 */
#include "letterboard/letter_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/ui_build.h"
#include "letterboard/board_host.h"
#include "letterboard/board_templates.h"
#include "letterboard/static_behaviors.h"

namespace {

// A screen hosting the board: each answer can be set, and none is given until it is.
class TestHost : public LetterBoardHost {
public:
    std::optional<bool> smallFonts;
    std::optional<int> coins;
    // A function rather than a value, so that the price can depend on the hint number. While it is
    // unset, HintCost answers with no price.
    std::function<std::optional<int>(int)> hintCost;
    std::optional<std::vector<std::string>> languages;
    bool storeHoldsLanguages = false;
    bool removeClearButtons = false;
    int clears = 0;
    std::vector<int> hints;

    std::optional<bool> SmallFonts() const override { return smallFonts; }
    bool HintButtonPressed(int hint) override {
        // The numbers are kept in press order, so a test can compare the whole sequence and not
        // just a count.
        hints.push_back(hint);
        return true;
    }
    std::optional<int> Coins() const override { return coins; }
    std::optional<int> HintCost(int hint) const override { return hintCost ? hintCost(hint) : std::nullopt; }
    bool SetLanguages(std::vector<std::string> names) override {
        // A refusal leaves languages without a value, which lets a test tell "never stored" from
        // "stored an empty list".
        if (!storeHoldsLanguages) return false;
        languages = std::move(names);
        return true;
    }
    bool RemoveClearButtons() const override { return removeClearButtons; }
    // Counts the calls and leaves the slots alone, so a test can see how often one gesture asked
    // for a clear.
    void ClearBoard() override { ++clears; }
};

// A component installing a host while it lives, as a screen does.
class HostingScreen : public eng::Component {
    ENG_COMPONENT(HostingScreen, "Test.HostingScreen")
public:
    // Installed by address, so it has to stay where it is for as long as it is the current host;
    // as a member it shares the component's lifetime.
    TestHost host;
    void onCreate() override { LetterBoardHost::Install(&host); }
    // Passes its own address, because uninstalling a host that is not the current one changes
    // nothing. A screen that goes late therefore does not remove the host of the one that followed
    // it.
    void onDestroy() override { LetterBoardHost::Uninstall(&host); }
};

class LetterBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // canvas gets its value when this scene is built, not when the fixture is constructed, so
        // build() can be called only once the runner has started.
        runner.scenes().add(0, "Board", [this] {
            UiBuild::NewEventSystem();
            canvas = UiBuild::NewCanvas("Canvas");
        });
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise build boards under a null canvas.
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
    }

    // A board of `slotCount` slots in a row and one tile per entry of `tileChars` in two rows;
    // tiles and slots are wired the way the picture-answer level wires them.
    void build(int slotCount, const BoardChars& tileChars) {
        // A test may build several boards in a row. The old one goes at once rather than at a
        // later frame, since the new tiles take the same positions and would share the taps with
        // it.
        if (board) eng::destroyImmediate(board);
        slots.clear();
        tiles.clear();
        board = eng::Node::createUI("Board", canvas);
        UiBuild::Stretch(board);
        for (int i = 0; i < slotCount; ++i) {
            eng::Node* n = eng::instantiate(LetterBoardTemplates::Slot(), board);
            // Eight to a row, 125 apart for a width of 115, with integer division choosing the
            // row. Slot 9 has column 1 and row 1, so it lands at x -355, y 460; tile 9 has the
            // same x but y -440.
            UiBuild::Place(n, {-480.f + 125.f * float(i % 8), 600.f - 140.f * float(i / 8)}, {115, 115});
            auto* field = n->getComponent<LetterField>();
            auto* b = n->addComponent<eng::ui::Button>();
            // The board code sets the image colour to show filled and empty slots, and tests
            // compare it exactly, so the button must not tint it on press.
            b->transition = eng::ui::Selectable::Transition::None;
            // The handler keeps a Ref and asks it for the field at each tap instead of holding on
            // to the bare pointer.
            b->onClick.add([r = eng::Ref<LetterField>(field)] { StaticBehaviors::Clear(r.get()); });
            slots.push_back(field);
        }
        for (size_t i = 0; i < tileChars.size(); ++i) {
            eng::Node* n = eng::instantiate(LetterBoardTemplates::Tile(), board);
            UiBuild::Place(n, {-480.f + 125.f * float(i % 8), -300.f - 140.f * float(i / 8)}, {115, 115});
            auto* tile = n->getComponent<Letter>();
            // Tiles carry capitals whatever the case of the input, so a board built from "sealion"
            // spells "SEALION".
            tile->textField->setText(LetterBoard::UpperText(tileChars[i]));
            // The template comes with its image and text switched off, so a tile has to be made
            // visible here.
            tile->SetVisualsOn(true);
            // The handler gets the whole slot list and the clicked tile; LetterClick finds the
            // target slot by itself. The list is read at tap time through the fixture, so it is
            // that of the current board.
            tile->Clicked.add([this](Letter* t) { StaticBehaviors::LetterClick(t, slots); });
            tiles.push_back(tile);
        }
        runner.runFrames(2);
    }
    // Lets a test write its tiles as plain text. The text is split into characters rather than
    // bytes, so a Greek or Turkish letter makes one tile.
    void build(int slotCount, const std::string& tileChars) { build(slotCount, LetterBoard::Chars(tileChars)); }

    void tapTile(size_t i) {
        // Says that the tap was delivered, not that the board reacted: a placed tile passes this
        // check too and then ignores the tap. A failure here ends the helper but not the calling
        // test, and a bad index throws from at().
        ASSERT_TRUE(eng::ui::tapNode(tiles.at(i)->node()));
        runner.runFrames(3);
    }
    void tapSlot(size_t i) {
        ASSERT_TRUE(eng::ui::tapNode(slots.at(i)->node()));
        runner.runFrames(3);
    }
    std::string slotText(size_t i) const { return slots.at(i)->text->text(); }
    std::string spelled() const {
        std::string s;
        // Emptiness comes from the slot's flag, not from its text, and shows as "_" so that holes
        // keep their position: a letter, a hole and a letter read as "T_G".
        for (auto& r : slots) s += r->isEmpty ? "_" : r->text->text();
        return s;
    }
    static std::string spriteOf(LetterField* f) {
        auto sp = f->image()->sprite();
        return sp ? sp->name : "";
    }
    int standingTiles() const {
        int n = 0;
        // Placed, revealed and bombed tiles all fail tappable(), so this counts what the player
        // can still use. Twelve tiles with a solved word of seven leave 5.
        for (auto& t : tiles) n += t->tappable() ? 1 : 0;
        return n;
    }

    // Declared first and therefore destroyed last: the slot and tile lists go before the engine
    // run that their entries belong to.
    eng::test::Runner runner;
    eng::Node* canvas = nullptr;
    // Null means there is no board to destroy. A test that destroys the board itself sets this
    // back, or the next build() would destroy it a second time.
    eng::Node* board = nullptr;
    LetterFieldList slots;
    LetterList tiles;
};

TEST_F(LetterBoardTest, TapsFillTheFirstEmptySlotAndAFullBoardIgnoresThem) {
    build(3, "TXIGE");
    tapTile(0);
    tapTile(1);
    EXPECT_EQ(spelled(), "TX_");
    EXPECT_FALSE(tiles[0]->tappable());
    EXPECT_TRUE(tiles[1]->animation()->isPlaying("FadeOut"));
    // The slot remembers the tile that filled it. Clearing the slot makes that same tile tappable
    // again and drops the link, as the checks after tapSlot(1) show.
    EXPECT_EQ(slots[0]->letterReference.get(), tiles[0].get());
    EXPECT_EQ(spriteOf(slots[0].get()), "button_letter");
    EXPECT_EQ(slots[0]->image()->color(), LetterBoard::kFilledColour);
    // After two taps the mark of the last filled slot is on slot 1 and not on slot 0.
    EXPECT_FALSE(slots[0]->isLast);
    EXPECT_TRUE(slots[1]->isLast);

    // Tapping the wrong tile's slot gives it back; the next tap fills that hole first.
    tapSlot(1);
    EXPECT_EQ(spelled(), "T__");
    EXPECT_TRUE(slots[1]->isEmpty);
    EXPECT_FALSE(slots[1]->letterReference);
    EXPECT_EQ(spriteOf(slots[1].get()), "board_letter");
    EXPECT_EQ(slots[1]->image()->color(), LetterBoard::kEmptyColour);
    EXPECT_TRUE(tiles[1]->tappable());
    EXPECT_TRUE(tiles[1]->animation()->isPlaying("FadeIn"));
    tapTile(2);
    tapTile(3);
    EXPECT_EQ(spelled(), "TIG");

    // Full board: the tap changes nothing and the tile stays available.
    tapTile(4);
    EXPECT_EQ(spelled(), "TIG");
    EXPECT_TRUE(tiles[4]->tappable());
    // A placed tile cannot be tapped again, and an empty slot ignores taps.
    tapTile(0);
    EXPECT_EQ(spelled(), "TIG");
    // Clears the slot by the same call its button makes, so the tap that follows meets a slot that
    // is already empty.
    StaticBehaviors::Clear(slots[2].get());
    tapSlot(2);
    EXPECT_EQ(spelled(), "TI_");
}

TEST_F(LetterBoardTest, BackspaceWalksLeftAndStopsAtARevealedSlot) {
    build(5, "TIGERX");
    tapTile(0);
    tapTile(1);
    tapTile(2);
    // Each call empties the rightmost filled slot: "TIG" becomes "TI", then "T", then nothing,
    // with the tiles going back as it walks.
    StaticBehaviors::ClearField(slots);
    EXPECT_EQ(spelled(), "TI___");
    StaticBehaviors::ClearField(slots);
    EXPECT_EQ(spelled(), "T____");
    StaticBehaviors::ClearField(slots);
    EXPECT_EQ(spelled(), "_____");
    EXPECT_EQ(standingTiles(), 6);

    // A revealed T in front: the backspace empties the tapped slots and then stops.
    BoardChars remaining = LetterBoard::Chars("tiger");
    StaticBehaviors::RevealOneLetter(slots, tiles, remaining);
    tapTile(1);
    tapTile(2);
    EXPECT_EQ(spelled(), "TIG__");
    // Three calls for two tapped letters: the third one reaches the locked T and must leave it.
    for (int i = 0; i < 3; ++i) StaticBehaviors::ClearField(slots);
    EXPECT_EQ(spelled(), "T____");
    EXPECT_TRUE(slots[0]->isLocked);

    // ClearAll leaves the locked slot too.
    tapTile(5);
    tapTile(3);
    StaticBehaviors::ClearAll(slots);
    EXPECT_EQ(spelled(), "T____");
    EXPECT_TRUE(tiles[5]->tappable());
    EXPECT_FALSE(tiles[0]->tappable());
}

TEST_F(LetterBoardTest, RevealTakesBackWrongTilesAndFillsTheNextPositionAcrossSpaces) {
    // "ab   cd": three spaces between the words; slots exclude the gaps.
    build(4, "XDBCAY");
    BoardChars remaining = LetterBoard::Chars("ab   cd");
    tapTile(0); // X and Y into the first two slots
    tapTile(5);
    EXPECT_EQ(spelled(), "XY__");

    // The A belongs where X stands. The reveal gives back both tapped letters, Y as well, though
    // only the first slot is needed.
    StaticBehaviors::RevealOneLetter(slots, tiles, remaining);
    EXPECT_EQ(spelled(), "A___");
    EXPECT_TRUE(tiles[0]->tappable());
    EXPECT_TRUE(tiles[5]->tappable());
    EXPECT_FALSE(tiles[4]->tappable());
    EXPECT_EQ(tiles[4]->text(), ""); // the revealed tile's letter is gone
    EXPECT_TRUE(slots[0]->isLocked);
    // A revealed slot keeps no link to a tile, unlike a tapped one, so there is nothing in it to
    // give back.
    EXPECT_FALSE(slots[0]->letterReference);
    // A revealed slot keeps its sprite and takes the filled colour.
    EXPECT_EQ(spriteOf(slots[0].get()), "board_letter");
    EXPECT_EQ(slots[0]->image()->color(), LetterBoard::kFilledColour);

    StaticBehaviors::RevealOneLetter(slots, tiles, remaining);
    // X now stands in slot 2, the place of C, so the next reveal has to take it back and pass the
    // gap at once.
    tapTile(0);
    EXPECT_EQ(spelled(), "ABX_");
    // The spaces go in one step: the first letter of the second word lands in its own place.
    StaticBehaviors::RevealOneLetter(slots, tiles, remaining);
    EXPECT_EQ(spelled(), "ABC_");
    // Seven characters went in, and three reveals used up a, b, the three spaces and c. The gap
    // uses up characters but no slots, which is why C still lands in slot 2.
    EXPECT_EQ(remaining, LetterBoard::Chars("d"));
    EXPECT_TRUE(tiles[0]->tappable());

    // A tapped-away slot is never emptied by a tap on a revealed one.
    tapSlot(0);
    EXPECT_EQ(spelled(), "ABC_");
}

TEST_F(LetterBoardTest, SolveFillsEverySlotAndEndsOnABoardWithoutTheLetter) {
    BoardChars chars = LetterBoard::Chars("sealionqwzkp");
    // No seed is set, so the solve has to work for any tile order, and the two taps below may
    // place right or wrong letters.
    StaticBehaviors::Shuffle(chars);
    build(7, chars);
    tapTile(0);
    tapTile(1);
    // Eight characters for seven slots: the space is part of the answer but has no slot.
    BoardChars remaining = LetterBoard::Chars("sea lion");
    StaticBehaviors::SolveTask(slots, tiles, remaining);
    EXPECT_EQ(spelled(), "SEALION");
    EXPECT_TRUE(remaining.empty());
    for (auto& s : slots) EXPECT_TRUE(s->isLocked);
    // Seven of the twelve tiles went into the word.
    EXPECT_EQ(standingTiles(), 5);
    // Nothing left: another solve or reveal changes nothing.
    StaticBehaviors::SolveTask(slots, tiles, remaining);
    EXPECT_FALSE(StaticBehaviors::RevealLetter(slots, tiles, remaining));
    EXPECT_EQ(spelled(), "SEALION");

    // No tile for "Z": the solve stops instead of spinning.
    build(3, "CAX");
    remaining = LetterBoard::Chars("caz");
    // Drops earlier messages, so that the one checked below can only come from this solve.
    eng::log::clearCaptured();
    StaticBehaviors::SolveTask(slots, tiles, remaining);
    EXPECT_EQ(spelled(), "CA_");
    // The letter that could not be placed stays in the list, while C and A have been taken off it.
    EXPECT_EQ(remaining, LetterBoard::Chars("z"));
    EXPECT_TRUE(eng::log::capturedContains("no tile left"));
}

TEST_F(LetterBoardTest, BombKeepsTheNeededTilesWithTheirMultiplicityAndCapsTheSurvivors) {
    // "banana": three A tiles are needed; the fourth A (a filler) is as wrong as the others.
    build(6, "BANANAAXYZQW");
    const BoardChars remaining = LetterBoard::Chars("banana");
    // Tiles are matched to the answer in list order: B, three As and two Ns at 0 to 5 are the
    // needed ones, which makes the A at 6 surplus.
    const std::set<size_t> needed{0, 1, 2, 3, 4, 5};
    // Over forty seeds the surplus A must survive at least once and go at least once. One flag
    // alone would also pass for a bomb that always treats it the same way.
    bool fourthKept = false, fourthRemoved = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Each seed has to start from a whole board. Without the reset, tiles removed earlier
        // would stay removed and their alpha would drop by another 0.5, failing the dimming check.
        for (auto& t : tiles) {
            t->setTappable(true);
            t->image()->setColor(LetterBoard::kTileColour);
        }
        eng::Random::seed(seed);
        StaticBehaviors::RemoveWrongLetters(slots, tiles, remaining);
        int wrongStanding = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (needed.count(i)) {
                ASSERT_TRUE(tiles[i]->tappable()) << "needed tile " << i << " removed, seed " << seed;
                continue;
            }
            if (tiles[i]->tappable()) {
                ++wrongStanding;
            } else {
                EXPECT_FLOAT_EQ(tiles[i]->image()->color().a, LetterBoard::kTileColour.a - 0.5f);
            }
        }
        // There are six wrong tiles, at 6 to 11, so at least four of them have to go in each
        // round.
        EXPECT_LE(wrongStanding, 2); // 6 characters left: at most 2 wrong tiles survive
        (tiles[6]->tappable() ? fourthKept : fourthRemoved) = true;
    }
    EXPECT_TRUE(fourthKept);
    EXPECT_TRUE(fourthRemoved);

    // The cap by remaining length (spaces counted); eleven wrong tiles reach it.
    struct Case {
        const char* remaining;
        int cap;
    };
    // The cap falls as the remaining text grows: 3 for two or three characters, 2 for four to
    // seven, 1 for eight. "sea lion" shows that the space counts: its seven letters alone would
    // allow 2, like "cobalts", but its eight characters allow 1.
    for (Case c : {Case{"tiger", 2}, Case{"ger", 3}, Case{"go", 3}, Case{"bolt", 2}, Case{"cobalts", 2},
                   Case{"sea lion", 1}, Case{"dolphins", 1}}) {
        // Twenty-two different letters, so each needed letter has exactly one tile. No slots are
        // built, as the bomb is judged by the tiles alone.
        build(0, std::string("TIGERSALNOP") + "BCDFHJKMQUV");
        int most = 0;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            for (auto& t : tiles) t->setTappable(true);
            eng::Random::seed(seed);
            StaticBehaviors::RemoveWrongLetters(slots, tiles, LetterBoard::Chars(c.remaining));
            // What stands beyond the answer's own tiles. A space has no tile, so the loop below
            // adds it back: for "sea lion", 8 standing minus 8 characters plus 1 space leaves 1
            // wrong tile.
            int standing = standingTiles() - int(LetterBoard::Chars(c.remaining).size());
            for (BoardChar ch : LetterBoard::Chars(c.remaining)) standing += ch == U' ' ? 1 : 0;
            most = std::max(most, standing);
        }
        // Equality checks both sides at once: no seed goes over the cap and at least one reaches
        // it.
        EXPECT_EQ(most, c.cap) << c.remaining;
    }
}

TEST_F(LetterBoardTest, BombSkipsPlacedAndRevealedTilesAndDimsWhatItRemoves) {
    build(3, "CATXYZ");
    BoardChars remaining = LetterBoard::Chars("cat");
    StaticBehaviors::RevealOneLetter(slots, tiles, remaining); // C revealed
    tapTile(3);                                                // X placed: the bomb gives it back first
    eng::Random::seed(7);
    StaticBehaviors::RemoveWrongLetters(slots, tiles, remaining);
    EXPECT_EQ(spelled(), "C__");
    EXPECT_TRUE(tiles[1]->tappable());
    EXPECT_TRUE(tiles[2]->tappable());
    for (size_t i = 3; i < 6; ++i) {
        // Two characters are left, for which up to three wrong tiles may survive, so X, Y and Z
        // can all still stand. Only those that were removed are checked.
        if (tiles[i]->tappable()) continue;
        EXPECT_TRUE(tiles[i]->animation()->isPlaying("FadeOut"));
        EXPECT_FLOAT_EQ(tiles[i]->image()->color().a, LetterBoard::kTileColour.a - 0.5f);
    }
    // A removed tile does not answer taps; the solve still finishes the word.
    StaticBehaviors::SolveTask(slots, tiles, remaining);
    EXPECT_EQ(spelled(), "CAT");
}

TEST_F(LetterBoardTest, HintsTellWhetherTheyWouldChangeTheBoard) {
    build(2, "ABX");
    BoardChars remaining = LetterBoard::Chars("ab");
    EXPECT_TRUE(StaticBehaviors::CanReveal(tiles, remaining));
    EXPECT_TRUE(StaticBehaviors::HasWrongLetters(slots, tiles, remaining));
    // X placed by a tap still counts: the bomb gives it back before it judges the tiles.
    tapTile(2);
    EXPECT_TRUE(StaticBehaviors::HasWrongLetters(slots, tiles, remaining));
    int removed = 0;
    // With one wrong tile and room for three survivors, a bomb may well remove nothing. The loop
    // tries seeds until one does, and so relies on there being such a seed.
    for (uint64_t seed = 1; removed == 0; ++seed) {
        eng::Random::seed(seed);
        removed = StaticBehaviors::RemoveWrongLetters(slots, tiles, remaining);
    }
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(StaticBehaviors::HasWrongLetters(slots, tiles, remaining));
    EXPECT_EQ(StaticBehaviors::RemoveWrongLetters(slots, tiles, remaining), 0);

    // The result is the number of letters placed: two here, and zero when the same call is
    // repeated with nothing remaining.
    EXPECT_EQ(StaticBehaviors::SolveTask(slots, tiles, remaining), 2);
    EXPECT_FALSE(StaticBehaviors::CanReveal(tiles, remaining));
    EXPECT_FALSE(StaticBehaviors::RevealOneLetter(slots, tiles, remaining));
    EXPECT_EQ(StaticBehaviors::SolveTask(slots, tiles, remaining), 0);
    // A board whose tiles are gone has nothing to reveal.
    BoardChars again = LetterBoard::Chars("ab");
    // slots and tiles still hold their entries for the destroyed nodes. The hint checks have to
    // answer "nothing to do" for such lists.
    eng::destroyImmediate(board);
    board = nullptr;
    EXPECT_FALSE(StaticBehaviors::CanReveal(tiles, again));
    EXPECT_FALSE(StaticBehaviors::HasWrongLetters(slots, tiles, again));
}

TEST_F(LetterBoardTest, MatchingIsByUpperCaseOnBothSides) {
    struct Case {
        const char* answer;
        const char* spelled;
    };
    // Greek final sigma, Turkish dotless i, stored capitals.
    for (Case c : {Case{"λύκος", "ΛΎΚΟΣ"}, Case{"kırmızı", "KIRMIZI"}, Case{"Tiger", "TIGER"}}) {
        SCOPED_TRACE(c.answer);
        BoardChars answer = LetterBoard::Chars(c.answer);
        BoardChars chars = answer;
        // None of the answers contains q, w, x or j, so these four are wrong tiles in each case.
        for (BoardChar f : LetterBoard::Chars("qwxj")) chars.push_back(f);
        StaticBehaviors::Shuffle(chars);
        build(int(answer.size()), chars);

        BoardChars remaining = answer;
        StaticBehaviors::RevealOneLetter(slots, tiles, remaining);
        // These answers hold no spaces, so one reveal takes exactly one character off the list.
        EXPECT_EQ(remaining.size(), answer.size() - 1);
        eng::Random::seed(3);
        StaticBehaviors::RemoveWrongLetters(slots, tiles, remaining);
        int standing = standingTiles();
        // A count alone does not show that the right tiles survived; the solve below does, since
        // it needs each one, including the repeated ı of "kırmızı".
        EXPECT_GE(standing, int(remaining.size())); // no answer letter was bombed away
        StaticBehaviors::SolveTask(slots, tiles, remaining);
        EXPECT_TRUE(remaining.empty());
        EXPECT_EQ(spelled(), c.spelled);
    }
    // The first argument is the capital on a tile, the second a character of the answer. Both
    // small sigmas have the same capital, so one Σ tile serves for either.
    EXPECT_TRUE(LetterBoard::Matches("Σ", U'ς'));
    EXPECT_TRUE(LetterBoard::Matches("Σ", U'σ'));
    EXPECT_TRUE(LetterBoard::Matches("I", U'ı'));
    EXPECT_FALSE(LetterBoard::Matches("", U'a'));
}

TEST(LetterBoardShuffle, IsAPermutationThatReachesEveryOrder) {
    eng::test::Runner runner;
    std::vector<int> v(20);
    for (int i = 0; i < 20; ++i) v[size_t(i)] = i;
    std::vector<int> s = v;
    StaticBehaviors::Shuffle(s);
    // Twenty elements can come back in their old order too, but the chance of that is too small to
    // matter. Sorting afterwards shows that none was lost or doubled.
    EXPECT_NE(s, v);
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, v);

    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        std::string abc = "abc";
        std::vector<char> w(abc.begin(), abc.end());
        StaticBehaviors::Shuffle(w);
        seen.insert(std::string(w.begin(), w.end()));
    }
    // Three letters have six orders. A cyclic shuffle moves every element and would reach just two
    // of them, and 300 rounds make missing one of the six practically impossible.
    EXPECT_EQ(seen.size(), 6u); // the identity included, so it is not a cyclic shuffle
    std::vector<int> empty, one{5};
    StaticBehaviors::Shuffle(empty);
    StaticBehaviors::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(LetterBoardTest, FontSizesFollowTheScreenRatioAndStayWithoutTheWordGame) {
    struct Case {
        float r;
        bool small;
        int tile, slot;
    };
    // 2.04 and 2.05 lie on either side of an edge between screen classes: the first still gets the
    // sizes of a 1080 by 1920 screen, the second already those of a 2400 by 1080 one.
    for (Case c : {Case{1.5f, true, 85, 67}, Case{1.5f, false, 100, 75}, Case{1.67f, true, 75, 50},
                   Case{2.04f, false, 75, 55}, Case{2.05f, true, 50, 35}, Case{2.17f, false, 70, 52}}) {
        EXPECT_EQ(LetterBoard::TileFontSize(c.r, c.small), c.tile) << c.r;
        EXPECT_EQ(LetterBoard::SlotFontSize(c.r, c.small), c.slot) << c.r;
    }
    // No word-game controller in this scene: the templates' sizes stay.
    build(1, "A");
    EXPECT_EQ(tiles[0]->textField->fontSize(), 100);
    EXPECT_EQ(slots[0]->text->fontSize(), 75);
    // The template starts with image and text off.
    eng::Node* fresh = eng::instantiate(LetterBoardTemplates::Tile(), board);
    EXPECT_FALSE(fresh->getComponent<eng::ui::Image>()->enabled());
    EXPECT_FALSE(fresh->getComponent<Letter>()->textField->enabled());
}

TEST(LetterBoardFonts, TilesAndSlotsTakeTheSizeOfTheScreenClassAndTheWordGameFlag) {
    struct Case {
        int width, height;
        bool small;
        int tile, slot;
    };
    // The ratio is long side to short side, so turning the screen does not change its class: 2400
    // by 1080 and 1080 by 2400 are both about 2.22. 1536 by 2048 is 1.33 and 1080 by 1920 is 1.78.
    for (Case c : {Case{1536, 2048, true, 85, 67}, Case{1080, 1920, false, 75, 55}, Case{2400, 1080, true, 50, 35},
                   Case{1080, 2400, false, 70, 52}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        eng::test::RunnerConfig config;
        config.screenWidth = c.width;
        config.screenHeight = c.height;
        eng::test::Runner runner(config);
        Letter* tile = nullptr;
        LetterField* slot = nullptr;
        runner.scenes().add(0, "Board", [&] {
            // The screen and its flag come before the tile and the slot, so the answer is there
            // whenever their font sizes are worked out.
            eng::Node::create("Screen")->addComponent<HostingScreen>()->host.smallFonts = c.small;
            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            tile = eng::instantiate(LetterBoardTemplates::Tile(), canvas)->getComponent<Letter>();
            slot = eng::instantiate(LetterBoardTemplates::Slot(), canvas)->getComponent<LetterField>();
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
        EXPECT_EQ(tile->textField->fontSize(), c.tile);
        EXPECT_EQ(slot->text->fontSize(), c.slot);
    }
}

TEST_F(LetterBoardTest, TemplatesUseTheNamedSprites) {
    build(1, "A");
    EXPECT_EQ(spriteOf(slots[0].get()), "board_letter");
    EXPECT_EQ(tiles[0]->image()->sprite()->name, "button_letter");
    EXPECT_EQ(LetterBoardSprites::Get("board_letter"), LetterBoardSprites::EmptySlot());
    EXPECT_EQ(LetterBoardSprites::Get("button_letter"), LetterBoardSprites::Filled());
    ASSERT_NE(LetterBoardSprites::EmptySlot()->texture, nullptr);
    // Corners are transparent, the middle opaque.
    auto tex = LetterBoardSprites::Filled()->texture;
    EXPECT_LT(tex->getPixel(0, 0).a, 0.05f);
    EXPECT_GT(tex->getPixel(tex->width() / 2, tex->height() / 2).a, 0.99f);
}

TEST_F(LetterBoardTest, TileTapLogsAndRaisesClicked) {
    build(1, "A");
    Letter* heard = nullptr;
    // Joins the handler that build() has added: the event has two listeners here, and the tile
    // still goes into the slot.
    tiles[0]->Clicked.add([&](Letter* t) { heard = t; });
    eng::log::clearCaptured();
    tapTile(0);
    EXPECT_EQ(heard, tiles[0].get());
    EXPECT_TRUE(eng::log::capturedContains("it clicked"));
}

TEST_F(LetterBoardTest, AWideDragOverASlotClearsTheHostsBoardOncePerDrag) {
    build(2, "AB");
    TestHost host;
    host.removeClearButtons = true;
    LetterBoardHost::Install(&host);
    const int& clears = host.clears;
    // Moves in steps of 60 with a frame after each, as a finger would. A drag of 420 is checked
    // from 240 onwards; one of 180 never passes 200, so for it the clear count alone tells whether
    // the slot reacted.
    auto drag = [&](float dx, bool reacts) {
        auto c = eng::ui::screenCentreOf(slots[0]->node());
        ASSERT_TRUE(c);
        eng::Input::injectPointerMove(*c);
        eng::Input::injectPointerDown(*c);
        runner.step();
        for (float x = 60; x <= dx; x += 60) {
            eng::Input::injectPointerMove({c->x + x, c->y});
            runner.step();
            if (x > 200) {
                EXPECT_EQ(slots[0]->isDragged, reacts);
            }
        }
        eng::Input::injectPointerUp({c->x + dx, c->y});
        runner.runFrames(2);
        // The mark must be gone after release, whether or not the drag had any effect.
        EXPECT_FALSE(slots[0]->isDragged);
    };
    drag(420, true);
    EXPECT_EQ(clears, 1);
    drag(180, false); // not far enough
    EXPECT_EQ(clears, 1);
    // The installed host changes its answer here, which shows that the permission is asked for at
    // the drag and not remembered from the installation.
    host.removeClearButtons = false;
    drag(420, false);
    EXPECT_EQ(clears, 1);
    host.removeClearButtons = true;
    drag(420, true);
    EXPECT_EQ(clears, 2);
    LetterBoardHost::Uninstall(&host); // without a host screen a drag does nothing
    drag(420, false);
    EXPECT_EQ(clears, 2);
}

TEST_F(LetterBoardTest, StoreHelpersWithAndWithoutAHost) {
    // CutNames: folders of either separator and everything from the first dot go.
    EXPECT_EQ(StaticBehaviors::CutNames({"Assets\\Lang\\english.lang.json", "greek.json", "a/b/c.d.e", "plain"}),
              (std::vector<std::string>{"english", "greek", "c", "plain"}));

    // No host, or a host without a store: languages are not written, hints cannot be paid.
    TestHost host;
    // The first pass has no host at all; the second has one whose SetLanguages refuses. Both must
    // end in the same message.
    for (bool hosted : {false, true}) {
        if (hosted) LetterBoardHost::Install(&host);
        eng::log::clearCaptured();
        StaticBehaviors::CheckAndWriteFilenames();
        EXPECT_TRUE(eng::log::capturedContains("Cant check languages names, DataManager is not founded on the scene"));
        EXPECT_FALSE(StaticBehaviors::EnoughCoinsForHint(0));
    }
    EXPECT_FALSE(host.languages);

    // With a store.
    auto dir = std::filesystem::temp_directory_path() / ("letter_board_streaming_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Cut to its name, the .meta file would give a second "english", yet the result must hold that
    // name once. "turkish" shows that a file without an extension counts as well.
    for (const char* f : {"english.json", "english.json.meta", "greek.json", "turkish"}) std::ofstream(dir / f) << "{}";
    eng::Resources::setStreamingRoot(dir.string());
    host.storeHoldsLanguages = true;
    StaticBehaviors::CheckAndWriteFilenames();
    // Taken back before the folder is deleted, so that the streaming root does not point to a
    // folder that is gone.
    eng::Resources::setStreamingRoot("");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(host.languages, (std::vector<std::string>{"english", "greek", "turkish"}));

    eng::Node* coinText = eng::Node::createUI("Coins", canvas);
    // The label is never passed to the helper, which has to find it by this tag.
    coinText->setTag("coinText");
    auto* text = UiBuild::AddText(coinText, "?", 40, eng::Color::white());
    host.coins = 30;
    host.hintCost = [](int hint) -> std::optional<int> {
        static const int prices[] = {20, 40, 90};
        if (hint < 0 || hint > 2) return std::nullopt;
        return prices[hint];
    };
    EXPECT_TRUE(StaticBehaviors::EnoughCoinsForHint(0, true));
    EXPECT_EQ(text->text(), "?"); // paying needs no refresh
    // Hint 1 costs 40 and the host has 30 coins. The refusal also writes the current amount to the
    // label.
    EXPECT_FALSE(StaticBehaviors::EnoughCoinsForHint(1));
    EXPECT_EQ(text->text(), "30");
    host.coins = 5;
    // Hint 7 has no price, which counts as not payable, and the label is refreshed all the same.
    EXPECT_FALSE(StaticBehaviors::EnoughCoinsForHint(7));
    EXPECT_EQ(text->text(), "5");

    // Cost label at "Image/cost".
    eng::Node* button = eng::Node::createUI("Hint", canvas);
    // The inner call runs first and makes "Image" under the button, so "cost" ends up at the path
    // where SetUpCost looks for it.
    eng::Node* cost = eng::Node::createUI("cost", eng::Node::createUI("Image", button));
    auto* costText = UiBuild::AddText(cost, "", 30, eng::Color::white());
    StaticBehaviors::SetUpCost(button, 120);
    EXPECT_EQ(costText->text(), "120");
}

TEST_F(LetterBoardTest, DisableAndEnableButtonDimAndRestore) {
    build(0, "A");
    eng::ui::Button* b = tiles[0]->button();
    StaticBehaviors::DisableButton(b);
    EXPECT_FALSE(b->interactable());
    EXPECT_FLOAT_EQ(tiles[0]->image()->color().a, 0.5f);
    EXPECT_TRUE(tiles[0]->animation()->isPlaying("FadeOut"));
    StaticBehaviors::EnableButton(b);
    EXPECT_TRUE(b->interactable());
    EXPECT_FLOAT_EQ(tiles[0]->image()->color().a, 1.0f);
    EXPECT_TRUE(tiles[0]->animation()->isPlaying("FadeIn"));
    // Gives the FadeIn clip time to finish. The clip works on the group's alpha and the node's
    // scale, apart from the image colour that EnableButton has already restored.
    runner.runFrames(20);
    EXPECT_FLOAT_EQ(tiles[0]->node().getComponent<eng::ui::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(tiles[0]->node().localScale().x, 1.0f);
}

TEST_F(LetterBoardTest, HintButtonsReachTheHostInstalledWhileItsScreenLives) {
    auto* hints = eng::Node::create("Hints")->addComponent<hintsScript>();
    eng::log::clearCaptured();
    hints->Reveal();
    EXPECT_TRUE(eng::log::capturedContains("hint 0 ignored"));

    eng::Node* screen = eng::Node::create("Screen");
    TestHost& host = screen->addComponent<HostingScreen>()->host;
    EXPECT_EQ(LetterBoardHost::Current(), &host);
    hints->Reveal();
    hints->Bomb();
    hints->Solve();
    // The press made before the screen existed is not among them: it was dropped, not kept for a
    // later host.
    EXPECT_EQ(host.hints, (std::vector<int>{0, 1, 2}));

    // A host that is not the current one leaving changes nothing.
    TestHost other;
    LetterBoardHost::Uninstall(&other);
    EXPECT_EQ(LetterBoardHost::Current(), &host);

    // Unlike destroyImmediate, this takes effect with the next frame. The host lives in the
    // destroyed component, so from then on only Current() may be looked at.
    eng::destroy(screen);
    runner.runFrames(1);
    EXPECT_EQ(LetterBoardHost::Current(), nullptr);
    eng::log::clearCaptured();
    hints->Solve();
    EXPECT_TRUE(eng::log::capturedContains("hint 2 ignored"));
}

} // namespace

namespace {

// A tile shows its letter as the language writes it in capitals, one letter a tile.
TEST(LetterBoardDisplay, TilesShowTheLanguagesCapitalsOneLetterATile) {
    const struct {
        char32_t c;
        const char* language;
        const char* shown;
    } cases[] = {
        {U'i', "tr", "İ"}, {U'ı', "tr", "I"}, {U'i', "en", "I"},     {U'a', "", "A"},
        {U'ß', "de", "ß"}, // its capital is two letters, which would not fit one tile
        {U'ä', "de", "Ä"}, {U'ς', "el", "Σ"}, {U'ж', "ru", "Ж"},
        {U'ί', "el", "Ί"}, // the tonos stays: all-caps Greek would drop it and show two equal tiles
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(LetterBoard::DisplayText(c.c, c.language), c.shown);
    }
}

} // namespace
