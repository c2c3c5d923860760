/*
 * Drives the letter wheel, the line it draws, the label for the spelled word and the extra-words
 * counter inside a running engine, and reads back what would be on screen. Start builds the scene,
 * hooks the two wheel events to the recording vectors and lays out the letters; a test then sends
 * pointer input, lets frames pass and compares the recorded strings, positions, colours and mesh.
 * Pointer positions are screen coordinates, while letter places and line points are relative to
 * the wheel, so the two kinds must not be mixed. The line, label and counter tests start without
 * letters and call those parts directly.
 */
#include "wordgame/letter_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas_group.h"
#include "framework/theme.h"
#include "engine/ui/widgets.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "wordgame/catalogue.h"

namespace {

using eng::Color;
using eng::Vector2;

// Handed to the wheel and the label as the pack colour, then compared exactly, so the tests expect
// it to arrive unchanged.
const Color kPack{0.2f, 0.5f, 0.9f, 1};

// The game screen's wheel area, built by the builder on a 1080x1920 canvas (1 unit = 1 pixel),
// with the wheel's two events recorded.
class LetterWheelTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    LetterWheelNodes nodes;
    // The first vector gets the spelled string at each change, the second the word handed over on
    // release. Both keep growing through a test, so a test that checks a second gesture clears
    // them first.
    std::vector<std::string> updates, words;

    // The scene function runs when the runner starts, not when it is added. An empty string skips
    // Setup, which leaves the wheel without a level for tests that call Setup themselves or need
    // no letters.
    void Start(const std::string& letters, std::function<void(LetterWheel&)> configure = {}) {
        eng::ui::installWidgets(runner.engine());
        runner.scenes().add(0, "Game", [this, configure] {
            UiBuild::NewEventSystem();
            nodes = LetterWheelBuilder::Build(UiBuild::NewCanvas("Canvas"), {0, -400});
            // Settings are changed before Initialize, so the wheel starts up with them already in
            // place.
            if (configure) configure(*nodes.wheel);
            nodes.wheel->Initialize();
            // Both handlers are added after Initialize and before Setup, so the vectors hold what
            // the wheel reports from the first level on.
            nodes.wheel->OnWordSelected.add([this](const std::string& w) { words.push_back(w); });
            nodes.wheel->OnSelectedLettersUpdated.add([this](const std::string& w) { updates.push_back(w); });
        });
        // A failed ASSERT here returns from Start, not from the test that called it.
        ASSERT_TRUE(runner.start());
        runner.step();
        if (!letters.empty()) nodes.wheel->Setup(letters, kPack);
        runner.step();
    }
    LetterWheel& Wheel() { return *nodes.wheel; }
    LetterUI& Letter(const std::string& ch) {
        // The first letter with this text wins, so a level with a repeated letter cannot reach its
        // second copy this way. If there is no match, the failure is recorded and the front letter
        // stands in to keep the reference valid, which needs at least one letter on the wheel.
        for (auto& ref : Wheel().letterUIs)
            if (ref->Letter() == ch) return *ref;
        ADD_FAILURE() << "no letter " << ch;
        return *Wheel().letterUIs.front();
    }
    Vector2 At(const std::string& ch) { return *eng::ui::screenCentreOf(Letter(ch).node()); }
    Vector2 WheelCentre() { return *eng::ui::screenCentreOf(Wheel().node()); }
    // The event is only queued by the injection; the step after it lets the wheel handle it, so a
    // test can check the result as soon as this returns. Move and Release work the same way.
    void Press(Vector2 p) {
        eng::Input::injectPointerDown(p);
        runner.step();
    }
    void Move(Vector2 p) {
        eng::Input::injectPointerMove(p);
        runner.step();
    }
    void Release(Vector2 p) {
        eng::Input::injectPointerUp(p);
        runner.step();
    }
    // Jumps from centre to centre with one frame per letter and no points in between. The path
    // needs at least one entry, and a single one makes a press and release on the same letter.
    void Drag(const std::vector<std::string>& path) {
        Press(At(path.front()));
        for (size_t i = 1; i < path.size(); ++i) Move(At(path[i]));
        Release(At(path.back()));
    }
    // A letter's indicator being switched on is what these tests take as the sign that it is
    // chosen.
    static bool Chosen(const LetterUI& l) { return l.selectedIndicator->node().activeSelf(); }
};

// ---- layout ----

TEST_F(LetterWheelTest, SetupPutsTheLevelsLettersOnTheCircleInThePackColour) {
    Start("ABCDE");
    LetterWheel& w = Wheel();
    ASSERT_EQ(w.letterUIs.size(), 5u);
    // The list keeps the order of the level's string whichever place a letter gets on the circle,
    // so order is checked here and places further down.
    std::string order;
    for (auto& l : w.letterUIs) order += l->Letter();
    EXPECT_EQ(order, "ABCDE");
    // The setting for five letters: a square of its side, letters at its scale.
    EXPECT_FLOAT_EQ(w.node().rectWidth(), 430);
    EXPECT_FLOAT_EQ(w.node().rectHeight(), 430);
    // Every letter sits on its own place of the circle (place 0 straight above the centre).
    std::vector<Vector2> places = w.GetLetterPositions(5);
    EXPECT_NEAR(places[0].x, 0, 1e-4);
    // The circle's radius is half the side: 430 / 2 = 215, with y pointing up.
    EXPECT_NEAR(places[0].y, 215, 1e-4);
    // Five letters and five places with no place used twice means the circle is full. Which letter
    // stands where is left open.
    std::vector<bool> taken(5, false);
    for (auto& l : w.letterUIs) {
        Vector2 c = w.LetterCentre(*l);
        auto it = std::find_if(places.begin(), places.end(), [&](Vector2 p) { return Vector2::distance(p, c) < 0.01f; });
        ASSERT_NE(it, places.end()) << l->Letter() << " is off the circle";
        EXPECT_FALSE(taken[size_t(it - places.begin())]);
        taken[size_t(it - places.begin())] = true;
        EXPECT_FLOAT_EQ(l->node().localScale().x, 1.0f);
        EXPECT_EQ(l->letterText->color(), w.normalTextColor);
        EXPECT_EQ(l->selectedIndicator->color(), kPack);
        EXPECT_FALSE(Chosen(*l));
    }
    EXPECT_EQ(nodes.line->color(), kPack);

    // A new level returns the letters and takes only as many as it needs from the pool.
    w.Setup("XY", Theme::kPositive);
    runner.step();
    ASSERT_EQ(w.letterUIs.size(), 2u);
    EXPECT_EQ(w.letterUIs[0]->Letter(), "X");
    EXPECT_EQ(w.letterUIs[1]->Letter(), "Y");
    // The five instances made for ABCDE also serve XY, so the pool has not grown and three of them
    // are now inactive.
    EXPECT_EQ(w.letterUIPool->instantiatedObjects().size(), 5u);
    int shown = 0;
    for (auto& ref : w.letterUIPool->instantiatedObjects()) shown += ref->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(nodes.line->color(), Theme::kPositive);
}

TEST_F(LetterWheelTest, ScaleSettingIsTheOneForTheLetterCountElseTheLast) {
    Start("", [](LetterWheel& w) {
        // Entries read as letter count, scale, side.
        w.scaleInfos = {{3, 1.0f, 300}, {4, 0.9f, 320}, {5, 0.8f, 340}, {6, 0.7f, 360}, {7, 0.6f, 380}};
    });
    // ABC finds the entry for three, so side 300 and scale 1. ABCDEFGH has eight letters and no
    // entry, so it takes the last one, 380 and 0.6. The five-letter case has to stay last, because
    // it leaves the side at 340 and the check without settings reads that value.
    struct Case {
        std::string letters;
        float side, scale;
    } cases[] = {{"ABC", 300, 1.0f}, {"ABCDEFG", 380, 0.6f}, {"ABCDEFGH", 380, 0.6f}, {"ABCDE", 340, 0.8f}};
    for (const Case& c : cases) {
        // No frame passes after Setup, so size, scale and places must be in effect when it
        // returns.
        Wheel().Setup(c.letters, kPack);
        EXPECT_FLOAT_EQ(Wheel().node().rectWidth(), c.side) << c.letters;
        EXPECT_FLOAT_EQ(Wheel().letterUIs.back()->node().localScale().x, c.scale) << c.letters;
        EXPECT_NEAR(Vector2::distance(Wheel().LetterCentre(*Wheel().letterUIs.back()), {}), c.side / 2, 1e-3);
    }
    // Without settings the wheel keeps its size and the letters their natural scale.
    Wheel().scaleInfos.clear();
    Wheel().Setup("ABCD", kPack);
    EXPECT_FLOAT_EQ(Wheel().node().rectWidth(), 340);
    EXPECT_FLOAT_EQ(Wheel().letterUIs[0]->node().localScale().x, 1.0f);
}

// ---- input ----

TEST_F(LetterWheelTest, DragAcrossThreeLettersSpellsAsItGoesAndHandsOverTheWordOnRelease) {
    Start("CAT");
    Press(At("C"));
    EXPECT_EQ(Wheel().state, LetterWheel::State::Selecting);
    // The press itself chooses the letter under it; no movement is needed.
    EXPECT_EQ(updates, (std::vector<std::string>{"C"}));
    // Halfway to the next letter nothing new is chosen; the line runs from C to the finger.
    Vector2 half = (At("C") + At("A")) / 2;
    Move(half);
    EXPECT_EQ(updates.size(), 1u);
    // One chosen centre plus the finger position makes two points, although only C has been
    // spelled.
    EXPECT_EQ(nodes.line->LinePoints().size(), 2u);
    Move(At("A"));
    Move(At("T"));
    // Each update carries the whole string so far, not just the new letter.
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "CA", "CAT"}));
    EXPECT_TRUE(words.empty());
    for (const char* ch : {"C", "A", "T"}) {
        EXPECT_TRUE(Chosen(Letter(ch))) << ch;
        EXPECT_EQ(Letter(ch).letterText->color(), Wheel().selectedTextColor) << ch;
    }
    // Finger on the last letter: the line joins the three centres and nothing more.
    ASSERT_EQ(nodes.line->LinePoints().size(), 3u);
    // The points follow the order of spelling, so index 1 is A, the second letter chosen.
    EXPECT_NEAR(Vector2::distance(nodes.line->LinePoints()[1], Wheel().LetterCentre(Letter("A"))), 0, 1e-3);

    // Released away from the wheel: the word still goes out, once, and the wheel clears.
    Release(WheelCentre() + Vector2{0, 700});
    EXPECT_EQ(words, (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(Wheel().state, LetterWheel::State::Idle);
    EXPECT_TRUE(Wheel().selectedLetterUIs.empty());
    EXPECT_TRUE(nodes.line->LinePoints().empty());
    // Clearing the points must empty the mesh too, or the old line would stay on screen.
    EXPECT_TRUE(nodes.line->mesh().vertices.empty());
    for (auto& l : Wheel().letterUIs) {
        EXPECT_FALSE(Chosen(*l));
        EXPECT_EQ(l->letterText->color(), Wheel().normalTextColor);
    }
}

TEST_F(LetterWheelTest, GoingBackOverAChosenLetterNeitherRemovesNorRepeatsIt) {
    Start("CAT");
    // The second visits to C and A raise no update, and T is then appended to CA as if the finger
    // had gone straight there.
    Drag({"C", "A", "C", "A", "T"});
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "CA", "CAT"}));
    EXPECT_EQ(words, (std::vector<std::string>{"CAT"}));
}

TEST_F(LetterWheelTest, ShortPresses) {
    Start("CAT");
    // A press and release on one letter hands over a one-letter word.
    Press(At("A"));
    Release(At("A"));
    EXPECT_EQ(words, (std::vector<std::string>{"A"}));
    // On empty space inside the wheel: nothing is chosen and no word goes out.
    updates.clear();
    words.clear();
    // The wheel's centre lies between the letters, and a move of 20 units each way stays clear of
    // them.
    Press(WheelCentre());
    Move(WheelCentre() + Vector2{20, 20});
    Release(WheelCentre() + Vector2{20, 20});
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(Wheel().state, LetterWheel::State::Idle);
}

TEST_F(LetterWheelTest, WithoutLineFollowingTheLineJoinsOnlyChosenLetters) {
    Start("CAT", [](LetterWheel& w) { w.lineFollowsFinger = false; });
    Press(At("C"));
    Move(WheelCentre());
    // With the finger left out, one chosen letter gives one point, and one point has no segment to
    // draw, hence the empty mesh.
    EXPECT_EQ(nodes.line->LinePoints().size(), 1u);
    EXPECT_TRUE(nodes.line->mesh().vertices.empty());
    Move(At("A"));
    Move(WheelCentre());
    // The finger is back at the centre, yet the line still ends on A.
    ASSERT_EQ(nodes.line->LinePoints().size(), 2u);
    EXPECT_NEAR(Vector2::distance(nodes.line->LinePoints()[0], Wheel().LetterCentre(Letter("C"))), 0, 1e-3);
    EXPECT_NEAR(Vector2::distance(nodes.line->LinePoints()[1], Wheel().LetterCentre(Letter("A"))), 0, 1e-3);
    Release(WheelCentre());
}

// ---- shuffle ----

TEST_F(LetterWheelTest, ShuffleAlwaysMovesTheFirstOfTwoLettersAndLeavesASingleOne) {
    Start("AB");
    // A plain random order of two letters would leave them in place about half the time, so thirty
    // moves in a row would come up by luck about once in a billion runs.
    for (int i = 0; i < 30; ++i) {
        Vector2 before = Wheel().LetterCentre(*Wheel().letterUIs[0]);
        // Without animation the letters stand on their new places when the call returns, so the
        // distance can be measured without a frame in between.
        Wheel().Scramble(false);
        EXPECT_GT(Vector2::distance(before, Wheel().LetterCentre(*Wheel().letterUIs[0])), 1) << "round " << i;
    }
    Wheel().Setup("Q", kPack);
    // A single letter has nowhere else to go, so the shuffle must return with it exactly where it
    // was rather than keep looking for a different order.
    Vector2 only = Wheel().LetterCentre(*Wheel().letterUIs[0]);
    Wheel().Scramble(false);
    EXPECT_EQ(Wheel().LetterCentre(*Wheel().letterUIs[0]), only);
}

TEST_F(LetterWheelTest, AnimatedShuffleLocksInputUntilTheLettersArrive) {
    Start("CATS");
    ASSERT_TRUE(eng::ui::tapNode(nodes.shuffleButton->node()));
    // The tap becomes a click on the button within these two frames, and the click starts the
    // shuffle.
    runner.runFrames(2);
    ASSERT_TRUE(Wheel().isAnimatingLetters);
    // A press while the letters move chooses nothing.
    Press(At("C"));
    Release(At("C"));
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(words.empty());
    runner.runSeconds(0.4);
    EXPECT_FALSE(Wheel().isAnimatingLetters);
    // Any place will do for a letter, since the shuffle's outcome is random; what counts is that
    // none is left between places.
    std::vector<Vector2> places = Wheel().GetLetterPositions(4);
    for (auto& l : Wheel().letterUIs) {
        Vector2 c = Wheel().LetterCentre(*l);
        EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](Vector2 p) { return Vector2::distance(p, c) < 1e-3f; }))
            << l->Letter();
    }
    // No shuffle during a drag.
    Press(At("C"));
    std::vector<Vector2> before;
    for (auto& l : Wheel().letterUIs) before.push_back(Wheel().LetterCentre(*l));
    Wheel().Scramble(true);
    EXPECT_FALSE(Wheel().isAnimatingLetters);
    // Compared exactly and without a frame in between, since a refused shuffle may not move a
    // letter at all.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Wheel().LetterCentre(*Wheel().letterUIs[i]), before[i]);
    Release(At("C"));
    // The earlier press during the animation left no word behind, so this is the one entry.
    EXPECT_EQ(words, (std::vector<std::string>{"C"}));
}

TEST_F(LetterWheelTest, ANewLevelDuringAShuffleIsLaidOutAtOnce) {
    Start("CATS");
    Wheel().Scramble(true);
    // The flag is raised inside the call, before a frame has passed, so input is locked from the
    // start.
    ASSERT_TRUE(Wheel().isAnimatingLetters);
    runner.runFrames(3);
    // Setup arrives while four letters are still moving. It has to end that motion itself, because
    // the three new letters reuse the same pooled objects.
    Wheel().Setup("DOG", kPack);
    EXPECT_FALSE(Wheel().isAnimatingLetters);
    // Half a second is longer than the 0.4 s another test allows a shuffle, so a leftover movement
    // would have pulled the letters off their new places by now.
    runner.runSeconds(0.5);
    std::vector<Vector2> places = Wheel().GetLetterPositions(3);
    for (auto& l : Wheel().letterUIs) {
        Vector2 c = Wheel().LetterCentre(*l);
        EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](Vector2 p) { return Vector2::distance(p, c) < 1e-3f; }))
            << l->Letter();
    }
    // Spelling a word shows that the lock on input went away together with the animation.
    Drag({"D", "O", "G"});
    EXPECT_EQ(words, (std::vector<std::string>{"DOG"}));
}

// ---- the line ----

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    // Gives the distance from p to the nearest point of the segment. The share t along a to b is
    // clamped to 0..1, so beyond an end the distance runs to that end point. For p (-10, 0), a (0,
    // 0) and b (100, 0), t is -1000 / 10000 = -0.1, clamped to 0, and the result is 10. The ends
    // must differ, as the squared length is the divisor.
    Vector2 ab = b - a;
    float t = std::clamp(Vector2::dot(p - a, ab) / ab.sqrMagnitude(), 0.f, 1.f);
    return Vector2::distance(p, a + ab * t);
}

TEST_F(LetterWheelTest, LineMeshCoversThePathWithRoundCapsAndJoins) {
    Start("");
    UILine& line = *nodes.line;
    // Acts as a radius: the mesh reaches 10 units to either side of the path, so the drawn line is
    // 20 wide.
    line.thickness = 10;
    // The number of triangles in one half-disc cap, from which the expected triangle counts
    // follow.
    line.lineRoundness = 6;
    const Vector2 a{0, 0}, b{100, 0}, c{100, 100};

    line.SetPoints({a});
    EXPECT_TRUE(line.mesh().indices.empty());

    // Repeated points collapse: one segment, two half-disc caps and its rectangle.
    line.SetPoints({a, a, b});
    ASSERT_EQ(line.LinePoints().size(), 2u);
    const auto& m = line.mesh();
    // Two caps of 6 triangles and a rectangle of 2 make 14. A repeated point that was kept would
    // add to this.
    EXPECT_EQ(m.indices.size() / 3, size_t(2 * 6 + 2));
    float maxBehindA = 0;
    for (const auto& v : m.vertices) {
        Vector2 p{v.position.x, v.position.y};
        EXPECT_LE(DistanceToSegment(p, a, b), 10 + 1e-3f);
        // The line starts at x = 0 and runs to the right, so -p.x is how far a vertex lies behind
        // its start.
        maxBehindA = std::max(maxBehindA, -p.x);
        EXPECT_EQ(v.color, line.color());
    }
    EXPECT_NEAR(maxBehindA, 10, 1e-3); // the cap reaches a full radius past the end

    // A turn without smoothing: a sector of the same fan fills the outer side of the corner.
    line.SetPoints({a, b, c});
    const auto& turned = line.mesh();
    // Two caps and one corner sector of 6 triangles each, plus two rectangles of 2, make 22.
    EXPECT_EQ(turned.indices.size() / 3, size_t(3 * 6 + 2 * 2));
    bool outerCorner = false;
    for (const auto& v : turned.vertices) {
        Vector2 p{v.position.x, v.position.y};
        // Near the corner a vertex may belong to either segment, so the nearer one decides.
        EXPECT_LE(std::min(DistanceToSegment(p, a, b), DistanceToSegment(p, b, c)), 10 + 1e-3f);
        // A left turn at b leaves its gap below-right of the corner.
        if (Vector2::distance(p, b + Vector2{10, -10} / std::sqrt(2.f)) < 1e-2f) outerCorner = true;
    }
    EXPECT_TRUE(outerCorner);
}

TEST_F(LetterWheelTest, SmoothedLineKeepsItsEndsAndRaisesThePointCount) {
    Start("");
    UILine& line = *nodes.line;
    line.cubicSpline = true;
    const std::vector<Vector2> path{{0, 0}, {100, 50}, {200, 0}};
    struct Case {
        int configured, expected;
    } cases[] = {{2, 3}, {12, 12}};
    for (const Case& c : cases) {
        line.cubicSplinePoints = c.configured;
        line.SetPoints(path);
        // SetPoints writes the raised number back into the setting: 2 becomes 3, the number of
        // points in the path, while 12 stays. The loop therefore sets it again for each case.
        EXPECT_EQ(line.cubicSplinePoints, c.expected);
        ASSERT_EQ(line.LinePoints().size(), size_t(c.expected));
        EXPECT_EQ(line.LinePoints().front(), path.front());
        EXPECT_EQ(line.LinePoints().back(), path.back());
    }
    // The smoothed path is symmetric for a symmetric input and passes near the middle point.
    const auto& pts = line.LinePoints();
    // These are the 12 points of the last case. Point i and its mirror image share a height, and
    // their x values add up to 200, as with the two ends, 0 and 200.
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].x + pts[pts.size() - 1 - i].x, 200, 1e-2);
        EXPECT_NEAR(pts[i].y, pts[pts.size() - 1 - i].y, 1e-2);
    }
    // Two points are never smoothed.
    line.cubicSplinePoints = 12;
    line.SetPoints({{0, 0}, {10, 0}});
    EXPECT_EQ(line.LinePoints().size(), 2u);
}

// ---- the label and the counter ----

class SelectedLettersTest : public LetterWheelTest {
protected:
    SelectedLetters& Label() { return *nodes.selectedLetters; }
    eng::Node& Box() { return *Label().container; }
    float BoxAlpha() { return eng::ui::groupAlphaOf(Box()); }
    float TextAlpha() { return Label().selectedLettersText->color().a; }
    float BackgroundAlpha() { return Label().backgroundImage->color().a; }
    // Stands for the player spelling a word, and gives the tests one common state to start an
    // animation from.
    void Show() {
        Label().SetSelectedLetters("WORD", kPack);
        runner.step();
    }
};

TEST_F(SelectedLettersTest, NewLettersShowTheLabelInThePackColour) {
    Start("");
    EXPECT_EQ(BoxAlpha(), 0); // nothing spelled yet
    Show();
    EXPECT_EQ(BoxAlpha(), 1);
    EXPECT_EQ(Label().backgroundImage->color(), kPack);
    EXPECT_EQ(Label().selectedLettersText->text(), "WORD");
    EXPECT_EQ(TextAlpha(), 1);
}

TEST_F(SelectedLettersTest, EachAnimationEndsInItsState) {
    Start("");
    // There are two ways to disappear. For a correct or extra word the container stays opaque
    // while its text and background go to zero; for a wrong or already found word the container
    // fades as a whole and its contents keep full alpha.
    struct Case {
        const char* name;
        std::function<void(SelectedLetters&)> play;
        float box, background, text;
        eng::Color colour;
    } cases[] = {
        {"correct", [](SelectedLetters& l) { l.SetCorrect(); }, 1, 0, 0, kPack},
        // A rejected word never keeps the pack colour, which could read as found.
        {"wrong", [](SelectedLetters& l) { l.SetWrong(); }, 0, 1, 1, Theme::kNegative},
        {"already found", [](SelectedLetters& l) { l.SetAlreadyFound(); }, 0, 1, 1, kPack},
        {"extra word", [this](SelectedLetters& l) { l.SetExtraWord(&nodes.extraWords->node()); }, 1, 0, 0, kPack},
    };
    for (const Case& c : cases) {
        // The same label goes through the four cases, so Show must also undo what the previous
        // animation left, such as a transparent text or the negative colour.
        Show();
        c.play(Label());
        runner.runSeconds(1.0);
        EXPECT_NEAR(BoxAlpha(), c.box, 1e-5) << c.name;
        EXPECT_NEAR(BackgroundAlpha(), c.background, 1e-5) << c.name;
        EXPECT_NEAR(TextAlpha(), c.text, 1e-5) << c.name;
        // A shake must end where it began, or the next word would appear off centre.
        EXPECT_FLOAT_EQ(Box().anchoredPosition().x, 0) << c.name;
        EXPECT_EQ(Label().backgroundImage->color().r, c.colour.r) << c.name;
        EXPECT_EQ(Label().backgroundImage->color().g, c.colour.g) << c.name;
    }
}

TEST_F(SelectedLettersTest, CorrectWordFliesUpAndFades) {
    Start("");
    Show();
    Vector2 start = *eng::ui::screenCentreOf(Label().selectedLettersText->node());
    Label().SetCorrect();
    // The copy exists as soon as the call returns, before a frame has passed.
    ASSERT_EQ(Label().flyingCopies.size(), 1u);
    eng::Node* copy = Label().flyingCopies[0].get();
    EXPECT_EQ(copy->getComponent<eng::ui::Text>()->text(), "WORD");
    runner.runSeconds(0.3);
    // The raw pointer taken above is used again below, so the copy must still exist at the end of
    // its flight.
    ASSERT_TRUE(Label().flyingCopies[0].live());
    Vector2 end = *eng::ui::screenCentreOf(*copy);
    EXPECT_NEAR(end.x, start.x, 1e-3);
    EXPECT_NEAR(end.y, start.y + 100, 1e-3);
    EXPECT_NEAR(copy->getComponent<eng::ui::Text>()->color().a, 0, 1e-5);
    runner.runSeconds(0.5);
    // The entry stays in the list; what ends is the object it refers to.
    EXPECT_FALSE(Label().flyingCopies[0].live()); // transparent copies do not pile up
}

TEST_F(SelectedLettersTest, ExtraWordFliesIntoTheCounterShrinkingAndFading) {
    Start("");
    Show();
    Label().SetExtraWord(&nodes.extraWords->node());
    runner.runSeconds(0.3);
    ASSERT_EQ(Label().flyingCopies.size(), 1u);
    eng::Node* copy = Label().flyingCopies[0].get();
    ASSERT_NE(copy, nullptr);
    Vector2 at = *eng::ui::screenCentreOf(*copy);
    Vector2 counter = *eng::ui::screenCentreOf(nodes.extraWords->node());
    EXPECT_NEAR(at.x, counter.x, 1e-2);
    EXPECT_NEAR(at.y, counter.y, 1e-2);
    EXPECT_FLOAT_EQ(copy->localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(copy->localScale().y, 0.2f);
    // This flight fades through the group alpha, whereas the copy of a correct word fades through
    // its text colour.
    EXPECT_NEAR(eng::ui::groupAlphaOf(*copy), 0, 1e-5);
}

TEST_F(SelectedLettersTest, WrongWordShakesThenFadesAndANewWordCutsItShort) {
    Start("");
    Show();
    Label().SetWrong();
    // Both start at the resting place, so they record the furthest swing to the left and to the
    // right.
    float lo = 0, hi = 0;
    for (int i = 0; i < 14; ++i) {
        runner.step();
        lo = std::min(lo, Box().anchoredPosition().x);
        hi = std::max(hi, Box().anchoredPosition().x);
        EXPECT_EQ(BoxAlpha(), 1) << "the fade waits for the shake, frame " << i;
    }
    EXPECT_NEAR(lo, -10, 1e-3);
    EXPECT_NEAR(hi, 10, 1e-3);
    runner.runSeconds(0.5);
    EXPECT_EQ(BoxAlpha(), 0);

    // Spelling again mid-shake: the label is back, centred, and stays so.
    Show();
    Label().SetWrong();
    runner.runFrames(4);
    // Makes sure the label is off centre at this moment; otherwise the check for a return to zero
    // would prove nothing.
    ASSERT_NE(Box().anchoredPosition().x, 0);
    Show();
    EXPECT_EQ(Box().anchoredPosition().x, 0);
    // Long enough for the interrupted shake and its fade to have finished, had they gone on
    // running.
    runner.runSeconds(1.0);
    EXPECT_EQ(Box().anchoredPosition().x, 0);
    EXPECT_EQ(BoxAlpha(), 1);
}

TEST_F(SelectedLettersTest, ExtraWordsCounterShowsTheCountAndShakesBackToItsPlace) {
    Start("");
    ExtraWords& counter = *nodes.extraWords;
    counter.SetNumExtraWordsFound(3);
    EXPECT_EQ(counter.extraWordsText->text(), "3");
    // The counter has its own place in the layout, so its swing is measured from there and not
    // from zero.
    const float rest = counter.node().anchoredPosition().x;
    counter.Shake();
    float lo = rest, hi = rest;
    for (int i = 0; i < 6; ++i) {
        runner.step();
        lo = std::min(lo, counter.node().anchoredPosition().x);
        hi = std::max(hi, counter.node().anchoredPosition().x);
    }
    EXPECT_NEAR(hi, rest + 10, 1e-3);
    EXPECT_NEAR(lo, rest - 10, 1e-3);
    // A second shake started mid-shake still ends on the resting place.
    counter.startRoutine(counter.ShakeContainer());
    runner.runSeconds(1.0);
    EXPECT_FLOAT_EQ(counter.node().anchoredPosition().x, rest);
}

// The controller hands the wheel an ActiveLevel; its letters and pack colour are what count.
TEST_F(LetterWheelTest, SetupFromAnActiveLevel) {
    Start("");
    PackInfo pack;
    pack.color = kPack;
    LevelData level(R"({"id":"l1","type":1,"letters":"ODG","words":[]})");
    ActiveLevel active;
    // The level record holds plain pointers, so the pack and the level data must outlive their use
    // by the wheel.
    active.packInfo = &pack;
    active.levelData = &level;
    Wheel().Setup(active);
    // Lets a frame pass before the drag below looks up the letters on screen.
    runner.step();
    ASSERT_EQ(Wheel().letterUIs.size(), 3u);
    EXPECT_EQ(Wheel().letterUIs[0]->Letter(), "O");
    EXPECT_EQ(nodes.line->color(), kPack);
    Drag({"D", "O", "G"});
    EXPECT_EQ(words, (std::vector<std::string>{"DOG"}));
}

} // namespace
