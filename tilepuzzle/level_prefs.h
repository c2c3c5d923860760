#pragma once
// The saved layout of one level: which pieces lie on the field and where. It is stored as JSON
// text through Tarnwick::Utils ("level_data_<w>_<l>"):
//     {"piecesPrefs":[{"id":0,"boardPosition":"2,1"}]}
// with no white space; boardPosition is the field cell under the piece's anchor tile.
#include <string>
#include <string_view>
#include <vector>

struct PiecePrefs {
    int id = 0;
    std::string boardPosition;
};

struct LevelPrefs {
    std::vector<PiecePrefs> piecesPrefs;

    std::string ToJson() const;
    // Text that is not such an object (or an entry of the wrong shape) gives an empty layout.
    static LevelPrefs FromJson(std::string_view text);
    const PiecePrefs* Find(int id) const;
};
