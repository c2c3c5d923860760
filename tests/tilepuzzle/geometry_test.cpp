/*
 * Checks the arithmetic and the text readers beneath the puzzle, with no scene or frame loop
 * running. The geometry cases compare cell centres and moved shapes with coordinates worked out by
 * hand. The string cases turn level text into cells and pieces, and the file cases take levels and
 * saved layouts through JSON. No state passes from one test to another, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tilepuzzle/game_level.h"
#include "tilepuzzle/level_prefs.h"
#include "tilepuzzle/tile.h"

using eng::Vector2;

// Columns stand 63 apart starting at 42, and rows 72.744 apart starting at 36.372; an odd column
// sits half a row higher. Cell (3,2) is therefore at x = 42 + 3 * 63 = 231 and y = 36.372 + 2 *
// 72.744 + 36.372 = 218.232.
TEST(HexGeometry, CellCentresOnTheShiftedColumns) {
    struct Case {
        int c, r;
        float x, y;
    } cases[] = {{0, 0, 42, 36.372f}, {1, 0, 105, 72.744f}, {2, 1, 168, 109.116f}, {3, 2, 231, 218.232f}};
    for (const Case& k : cases) {
        eng::Vector3 p = HexGeometry::LocalPosition(k.c, k.r);
        EXPECT_NEAR(p.x, k.x, 1e-3) << k.c << "," << k.r;
        EXPECT_NEAR(p.y, k.y, 1e-3) << k.c << "," << k.r;
        EXPECT_EQ(p.z, 0);
    }
    // The vector form truncates toward zero.
    EXPECT_EQ(HexGeometry::LocalPosition(Vector2{2.9f, 1.7f}).x, HexGeometry::LocalPosition(2, 1).x);
}

TEST(HexGeometry, AShapeKeepsItsFormWhereverItsAnchorGoes) {
    // Anchor (0,0) with a second tile at (1,0).
    const std::vector<Vector2> offsets{{0, 0}, {1, 0}};
    // From an even column the right-hand neighbour half a cell up has the same row number; from an
    // odd column it has the next one. That is why anchor (2,0) gives (3,0) but anchor (1,0) gives
    // (2,1).
    struct Case {
        Vector2 target;
        std::vector<Vector2> cells;
    } cases[] = {
        {{1, 0}, {{1, 0}, {2, 1}}},
        {{2, 0}, {{2, 0}, {3, 0}}},
        {{3, 2}, {{3, 2}, {4, 3}}},
        {{4, 5}, {{4, 5}, {5, 5}}},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(HexGeometry::SameCells(HexGeometry::MatchPositions(offsets, {0, 0}, k.target), k.cells))
            << k.target.x << "," << k.target.y;
}

TEST(LevelStrings, SlotsStonesDecoysAndTrailingSeparators) {
    // A third field makes the cell a stone. The empty entry between the two bars adds nothing, so
    // "1,0" ends up at index 3.
    auto cells = LevelStrings::ParsePositions("0,0|0,1|3,1,0||1,0|");
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_FALSE(cells[1].stone);
    EXPECT_TRUE(cells[2].stone);
    EXPECT_EQ(cells[3].cell.x, 1);

    // The last coordinate pair is the tray place, not a cell, and a closing "r" marks a decoy. The
    // second entry thus has two cells, (2,1) and (2,2).
    auto pieces = LevelStrings::ParsePieces("0,0-0,1-1,0-3,0|2,1-2,2-0,0-r|");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].cells.size(), 3u);
    EXPECT_EQ(pieces[0].bottomPosition.x, 3);
    EXPECT_FALSE(pieces[0].isExtra);
    EXPECT_TRUE(pieces[1].isExtra);
    EXPECT_EQ(pieces[1].cells.size(), 2u);
    EXPECT_EQ(pieces[1].id, 1);

    // A damaged entry is left out without shifting the ids of the others.
    auto damaged = LevelStrings::ParsePieces("0,x-1,0|1,1-2,0|");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].id, 1);
}

TEST(LevelFiles, LevelAndLayoutTextsReadBackAndBadTextIsRefused) {
    // The unknown "note" key must not make the level unreadable.
    auto level = GameLevel::Parse(R"({"positions":"0,0|","pieces":"0,0-0,0|","note":1})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->positions, "0,0|");
    EXPECT_EQ(GameLevel::Parse(level->ToJson())->pieces, "0,0-0,0|");
    for (const char* bad : {"[]", "{\"positions\":3}", "not json"}) EXPECT_FALSE(GameLevel::Parse(bad)) << bad;

    LevelPrefs prefs;
    prefs.piecesPrefs = {{0, "2,1"}, {3, "0,0"}};
    EXPECT_EQ(prefs.ToJson(), R"({"piecesPrefs":[{"id":0,"boardPosition":"2,1"},{"id":3,"boardPosition":"0,0"}]})");
    EXPECT_EQ(LevelPrefs::FromJson(prefs.ToJson()).piecesPrefs.size(), 2u);
    // One entry with a wrongly typed id is enough to give an empty layout.
    for (const char* bad : {"{bad", "[1]", R"({"piecesPrefs":[{"id":"x","boardPosition":"1,1"}]})"})
        EXPECT_TRUE(LevelPrefs::FromJson(bad).piecesPrefs.empty()) << bad;
}
