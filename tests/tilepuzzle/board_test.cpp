#include <set>
#include <string>
#include <utility>

#include "shell/level_controller.h"
#include "tests/tilepuzzle/puzzle_fixture.h"

using eng::Vector2;

namespace {

class BoardTest : public PuzzleFixture {};

// Axial coordinates of the shifted-column layout (odd columns half a cell up): counted in half
// cells a centre's height is 2r + (c odd), and (c, r - floor(c / 2)) moves the same way for
// every neighbour step, so a shape keeps its form under a plain translation there. This is a
// fit computed without the board's parity rule.
std::pair<int, int> axial(int c, int r) { return {c, r - (c - (c & 1)) / 2}; }
std::pair<int, int> offset(int q, int a) { return {q, a + (q - (q & 1)) / 2}; }

std::vector<std::pair<int, int>> bruteForceCells(const Piece& p, Vector2 target) {
    auto [aq, ar] = axial(int(p.center.x), int(p.center.y));
    auto [tq, tr] = axial(int(target.x), int(target.y));
    std::vector<std::pair<int, int>> out;
    for (Vector2 c : p.defaultPositions) {
        auto [q, r] = axial(int(c.x), int(c.y));
        out.push_back(offset(q - aq + tq, r - ar + tr));
    }
    return out;
}

} // namespace

TEST_F(BoardTest, EveryShippedLevelIsSolvedByPlacingItsPiecesAtTheirSolutionPlaces) {
    std::set<std::pair<std::string, std::string>> seen;
    for (int world = 1; world <= 6; ++world)
        for (int level = 1; level <= 40; ++level) {
            SCOPED_TRACE(std::to_string(world) + "-" + std::to_string(level));
            ASSERT_NO_FATAL_FAILURE(Open(world, level));
            ASSERT_GT(board->NumSlots(), 0);
            const GameLevel& lv = MainController::instance->gameLevel;
            EXPECT_TRUE(seen.insert({lv.positions, lv.pieces}).second) << "the same as an earlier level";
            // Tray places do not overlap.
            std::set<std::pair<int, int>> tray;
            for (Piece* p : Pieces())
                for (Vector2 c : board->GetMatchPositions(*p, p->bottomPosition))
                    EXPECT_TRUE(tray.insert({int(c.x), int(c.y)}).second) << "tray cell shared by piece " << p->id;
            int placed = 0;
            for (Piece* p : Pieces()) {
                if (p->isExtra) continue;
                EXPECT_TRUE(GameState::canPlay) << "completed before piece " << p->id;
                ASSERT_NO_FATAL_FAILURE(PlaceAt(p, p->center));
                placed += int(p->tiles.size());
            }
            EXPECT_TRUE(board->AllCovered());
            EXPECT_EQ(placed, board->NumSlots()) << "the real pieces cover the field exactly";
            EXPECT_FALSE(GameState::canPlay) << "the runner saw the completion";
            EXPECT_EQ(LevelController::GetUnlockLevel(world), level + 1);
            // Decoys stay in the tray; they come from the middle of world 1 on.
            int decoys = 0;
            for (Piece* p : Pieces()) {
                if (p->isExtra) {
                    ++decoys;
                    EXPECT_EQ(p->status, Piece::Status::OnBottom);
                }
            }
            EXPECT_EQ(decoys > 0, world > 1 || level >= 20) << decoys << " decoys";
        }
}

TEST_F(BoardTest, ADropAtEachFreeCellMatchesExactlyWhenTheShapeFitsThere) {
    // A late level of world 3: stones, decoys, and two pieces already on the field.
    ASSERT_NO_FATAL_FAILURE(Open(3, 36));
    ASSERT_NO_FATAL_FAILURE(PlaceAt(Real(0), Real(0)->center));
    ASSERT_NO_FATAL_FAILURE(PlaceAt(Real(2), Real(2)->center));
    std::set<std::pair<int, int>> free;
    for (const auto& s : board->slots)
        if (!s.tile->hasCover) free.insert({int(s.cell.x), int(s.cell.y)});
    for (Piece* p : Pieces()) {
        if (p->status != Piece::Status::OnBottom) continue;
        int fits = 0;
        for (const auto& s : board->slots) {
            if (s.tile->hasCover) continue;
            SCOPED_TRACE("piece " + std::to_string(p->id) + " at " + std::to_string(int(s.cell.x)) + "," +
                         std::to_string(int(s.cell.y)));
            p->node().setPosition(s.tile->node().position());
            bool expected = true;
            for (auto cell : bruteForceCells(*p, s.cell)) expected = expected && free.count(cell);
            const bool matched = board->CheckMatch(p);
            EXPECT_EQ(matched, expected);
            EXPECT_EQ(p->matches.size() == p->tiles.size(), expected);
            fits += expected;
        }
        p->ResetMatchColor();
        EXPECT_GT(fits + int(p->isExtra), 0) << "a real piece fits at least at its own place";
    }
}

TEST_F(BoardTest, TheMatchReachesFourTenthsOfAWorldUnitAndNoFarther) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    Piece* p = Real(0);
    eng::Node* slot = &board->SlotAt(p->center)->node();
    eng::Node* field = MonoUtils::instance->backgroundTilesTransform.get();
    eng::Vector3 centre = field->worldToLocal(slot->position()).value();
    // Straight down from a bottom-row slot, the nearest slot stays that one.
    for (auto [dy, fits] : {std::pair{0.f, true}, {-39.f, true}, {-41.f, false}}) {
        SCOPED_TRACE(dy);
        p->node().setPosition(field->localToWorld(centre + eng::Vector3{0, dy, 0}));
        EXPECT_EQ(board->CheckMatch(p), fits);
    }
    // A shape reaching a stone, a covered slot or outside the field matches nothing.
    p->node().setPosition(board->SlotAt({2, 2})->node().position());
    EXPECT_FALSE(board->CheckMatch(p));
    EXPECT_LT(p->matches.size(), p->tiles.size());
}
