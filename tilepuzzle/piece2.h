#pragma once
// The level maker's piece: a tile-puzzle piece that lives in the maker's tray. It is picked up
// as it is (no lift, no growing, whatever the game's playable flag says), follows the pointer,
// is matched against the maker's tray grid instead of the field, and on a full match lands on
// those tray cells; otherwise it goes back to the cell it came from. Each landing rebuilds the
// level's pieces string (TileRegion2::AdjustPieces).
//
// `bottomPosition` is the tray cell its anchor stands on: its tray place until it is moved, then
// the cell it was last dropped on.
#include <vector>

#include "engine/core/node.h"
#include "tilepuzzle/piece.h"

class TileRegion2;

class Piece2 : public Piece {
    ENG_COMPONENT(Piece2, "TilePuzzle.Piece2")
public:
    eng::Ref<TileRegion2> region2;

    // The tray cells the piece takes with its anchor on `cell`.
    std::vector<eng::Vector2> TrayCells(eng::Vector2 cell) const;
    // Puts the piece on the tray with its anchor on `cell` (no check).
    void PlaceOnTray(eng::Vector2 cell);

    void OnPointerDown(eng::ui::PointerEventData& e) override;
    void OnDrag(eng::ui::PointerEventData& e) override;
    void OnEndDrag(eng::ui::PointerEventData& e) override;
    // Matched tray cells are tinted while the piece hovers over them.
    void ResetMatchColor() override;
    void HighlightMatchColor() override;
};
