#pragma once
// A tile-puzzle level: the two strings that describe its field and its pieces, and how they are
// stored as shipped content.
//
// File format: the resource "Levels/World_<w>/Level_<l>" (decimal numbers, no leading zeros) is
// a JSON object with two string members, both optional and empty by default:
//     {"positions": "0,0|0,1|1,0|1,1,1|", "pieces": "0,0-0,1-3,0|1,0-0,0-r|"}
//  - positions: the field's cells, "|"-separated (empty entries skipped). "c,r" is a slot that
//    a piece can cover; an entry with a third field ("c,r,1") is a stone.
//  - pieces: one entry per piece, "|"-separated (empty entries skipped); the piece's id is its
//    index among the entries. An entry is "-"-separated cells: the piece's tiles in their
//    solution place (the first is its anchor, tiles listed column by column from the leftmost
//    column), then its tray place, then optionally "r" for a decoy that the solution does not
//    need.
// Other members are ignored, so a tool may add its own notes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/math.h"

struct GameLevel {
    std::string positions;
    std::string pieces;

    static std::string ResourcePath(int world, int level);
    // None (with a warning) when the resource is missing or is not such an object.
    static std::optional<GameLevel> Load(int world, int level);
    static std::optional<GameLevel> Parse(std::string_view json);
    std::string ToJson() const;
};

// The parsed strings (what the board builds from).
struct LevelCell {
    eng::Vector2 cell;
    bool stone = false;
};
struct LevelPiece {
    std::vector<eng::Vector2> cells; // solution cells, anchor first
    eng::Vector2 bottomPosition;     // tray place
    bool isExtra = false;
    int id = 0; // index among the non-empty entries, also when an earlier one was skipped
};

namespace LevelStrings {
// Entries that are not cells ("a,b" with decimal integers) are left out with a warning.
std::vector<LevelCell> ParsePositions(std::string_view positions);
// Entries without at least one tile and a tray place are left out with a warning.
std::vector<LevelPiece> ParsePieces(std::string_view pieces);
} // namespace LevelStrings
