#include <cmath>

#include "engine/storage/prefs.h"
#include "tilepuzzle/pooler.h"
#include "shell/level_store.h"
#include "tests/tilepuzzle/puzzle_fixture.h"

using eng::Vector2;

namespace {

class PieceTest : public PuzzleFixture {
protected:
    int ActiveHighlights() const {
        int n = 0;
        for (eng::Node* c : MonoUtils::instance->highlightsTransform->children()) n += c->activeSelf();
        return n;
    }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

} // namespace

TEST_F(PieceTest, ADragOntoItsPlaceHighlightsThenLandsAndCountsAMove) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    const int moves = Tarnwick::Utils::GetNumMoves(1, 1);
    Piece* p = Real(0);
    Drag(p, SlotScreen(p->center), false, [&] { EXPECT_EQ(ActiveHighlights(), int(p->tiles.size())); });
    EXPECT_EQ(ActiveHighlights(), 0);
    runner->runSeconds(0.8);
    EXPECT_EQ(p->status, Piece::Status::OnBoard);
    EXPECT_TRUE(HexGeometry::SameCells(p->boardPositions, p->defaultPositions));
    for (Vector2 c : p->defaultPositions) EXPECT_TRUE(board->SlotAt(c)->hasCover);
    EXPECT_LT(Distance(Screen(p->tileCenter()->node()), SlotScreen(p->center)), 0.5f);
    EXPECT_EQ(p->node().localScale().x, 1);
    EXPECT_FALSE(p->shadows->activeSelf());
    EXPECT_EQ(Tarnwick::Utils::GetNumMoves(1, 1), moves + 1);
    // The layout is kept as it stands, so the level comes back half done.
    EXPECT_EQ(Tarnwick::Utils::GetLevelData(1, 1), R"({"piecesPrefs":[{"id":0,"boardPosition":"0,0"}]})");

    // Lifted and put down on the same place: the same slots, one more move.
    Drag(p, SlotScreen(p->center));
    EXPECT_EQ(p->status, Piece::Status::OnBoard);
    EXPECT_TRUE(HexGeometry::SameCells(p->boardPositions, p->defaultPositions));
    EXPECT_EQ(Tarnwick::Utils::GetNumMoves(1, 1), moves + 2);
}

TEST_F(PieceTest, WhileDraggedThePieceShowsOneHighlightPerTileFromAPoolThatOnlyGrowsWhenNeeded) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    Piece* p = Real(1);
    Vector2 a = Screen(p->tileCenter()->node());
    // The lift is measured at the press, from the lowest tile at tray size.
    float lowestAtPress = a.y;
    for (auto& t : p->tiles) lowestAtPress = std::min(lowestAtPress, Screen(t->node()).y);
    eng::Input::injectPointerDown(a);
    runner->step();
    EXPECT_EQ(p->status, Piece::Status::Dragging);
    eng::Input::injectPointerMove(a + Vector2{0, -1});
    runner->runFrames(6);
    EXPECT_NEAR(Screen(p->tileCenter()->node()).y, (a.y - 1) + 130 + (a.y - lowestAtPress), 0.5f);
    EXPECT_NEAR(p->node().localScale().x, 1, 1e-4);
    runner->step();
    eng::Input::injectPointerUp(a);
    runner->runSeconds(1.5);
    ASSERT_EQ(p->status, Piece::Status::OnBottom);

    for (int round = 0; round < 3; ++round) {
        Drag(p, SlotScreen(p->center), false);
        runner->runSeconds(0.8);
        Drag(p, SlotScreen({1, 0}), false);  // off its place: partly over covered cells
        runner->runSeconds(0.8);
    }
    EXPECT_EQ(board->highlightPool->Created(), int(p->tiles.size()));
}

TEST_F(PieceTest, AFailedDropOrABareTapSendsThePieceToItsOwnTrayPlace) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    Piece* p = Real(2);
    const Vector2 home = Screen(p->bottomBackground->node());
    // Dropped in the tray, far from its place; then dropped half over the field's edge.
    for (Vector2 target : {Vector2{200, 300}, SlotScreen({2, 2}) + Vector2{40, 0}}) {
        Drag(p, target);
        EXPECT_EQ(p->status, Piece::Status::OnBottom);
        EXPECT_LT(Distance(Screen(p->tileCenter()->node()), home), 0.5f);
        EXPECT_NEAR(p->node().localScale().x, HexGeometry::SCALED_TILE, 1e-4);
        EXPECT_TRUE(p->shadows->activeSelf());
    }
    // A press and a release without a move: lifted, then back in place (not left hanging).
    eng::Vector2 a = Screen(p->tileCenter()->node());
    eng::Input::injectPointerDown(a);
    runner->step();
    eng::Input::injectPointerUp(a);
    runner->runSeconds(0.8);
    EXPECT_EQ(p->status, Piece::Status::OnBottom);
    EXPECT_LT(Distance(Screen(p->tileCenter()->node()), home), 0.5f);
    EXPECT_TRUE(Tarnwick::Utils::GetLevelData(1, 1).find("\"id\":2") == std::string::npos);
}

TEST_F(PieceTest, APressOnAFlyingPieceOrAfterCompletionDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    Piece* p = Real(0);
    // Dropped far from the tray: a long flight home.
    Drag(p, Vector2{900, 1700}, false);
    ASSERT_EQ(p->status, Piece::Status::OnTween);
    runner->runFrames(3);
    eng::Input::injectPointerDown(Screen(p->tileCenter()->node()));
    runner->step();
    eng::Input::injectPointerUp(Screen(p->tileCenter()->node()));
    runner->runSeconds(1.5);
    EXPECT_EQ(p->status, Piece::Status::OnBottom) << "the flight finished as started";
    EXPECT_LT(Distance(Screen(p->tileCenter()->node()), Screen(p->bottomBackground->node())), 0.5f);

    Drag(p, SlotScreen(p->center));
    ASSERT_EQ(p->status, Piece::Status::OnBoard);

    GameState::canPlay = false;
    Drag(p, Vector2{200, 300});
    EXPECT_EQ(p->status, Piece::Status::OnBoard);
}
