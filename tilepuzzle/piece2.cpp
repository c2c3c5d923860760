/*
 * Replaces the game's drag with one that only rearranges the level maker's tray. The piece keeps
 * its tray size and follows the finger without a lift, and a release sets it down at once, with no
 * tween, on the matched cell or back at bottomPosition. Only a drop that lands calls AdjustPieces
 * on the region.
 */
#include "tilepuzzle/piece2.h"

#include "engine/ui/image.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/puzzle_space.h"
#include "tilepuzzle/tile.h"
#include "tilepuzzle/tile_region.h"
#include "tilepuzzle/tile_region2.h"

namespace {

constexpr eng::Color kMatchTint{1, 0.85f, 0.3f, 1};

eng::Node* trayContainer() {
    MonoUtils* mu = MonoUtils::instance.get();
    return mu ? mu->pieceRegion.get() : nullptr;
}

} // namespace

std::vector<eng::Vector2> Piece2::TrayCells(eng::Vector2 cell) const { return TileRegion::GetMatchPositions(*this, cell); }

// The cell's offset is scaled by the same factor as the piece, so neighbouring pieces keep to one
// grid. Storing the cell makes it the place a later missed drop returns to.
void Piece2::PlaceOnTray(eng::Vector2 cell) {
    if (eng::Node* tray = trayContainer(); tray && node().parent() != tray) node().setParent(tray);
    node().setLocalScale({HexGeometry::SCALED_TILE, HexGeometry::SCALED_TILE, 1});
    node().setLocalPosition(HexGeometry::LocalPosition(cell) * HexGeometry::SCALED_TILE);
    bottomPosition = cell;
    status = Status::OnBottom;
    UpdatePiece();
}

void Piece2::OnPointerDown(eng::ui::PointerEventData& e) {
    // OnBoard is not accepted here, and GameState::canPlay is not asked, unlike in the base class.
    if (status != Status::OnBottom) return;
    auto touch = PuzzleSpace::FromScreen(node(), e.position);
    if (!touch) return;
    beginPosition = PuzzleSpace::PositionOf(node());
    beginTouchPosition = *touch;
    MonoUtils* mu = MonoUtils::instance.get();
    if (eng::Node* drag = mu ? mu->dragRegion.get() : nullptr) node().setParent(drag);
    status = Status::Dragging;
    matches.clear();
    UpdatePiece();
}

void Piece2::OnDrag(eng::ui::PointerEventData& e) {
    if (status != Status::Dragging) return;
    auto touch = PuzzleSpace::FromScreen(node(), e.position);
    if (!touch) return;
    SetCanvasPosition(*touch - beginTouchPosition + beginPosition);
    if (TileRegion2* r = region2.get()) r->CheckMatch(this);
}

void Piece2::OnEndDrag(eng::ui::PointerEventData&) {
    if (status != Status::Dragging) return;
    TileRegion2* r = region2.get();
    Tile* first = matches.empty() ? nullptr : matches.front().get();
    const bool lands = first && matches.size() == tiles.size();
    ResetMatchColor();
    // Placed before AdjustPieces is called, so bottomPosition already holds the new cell by then.
    PlaceOnTray(lands ? first->position : bottomPosition);
    matches.clear();
    if (lands && r) r->AdjustPieces();
}

void Piece2::ResetMatchColor() {
    if (TileRegion2* r = region2.get()) r->TintTray({}, kMatchTint);
}

void Piece2::HighlightMatchColor() {
    std::vector<Tile*> cells;
    for (auto& m : matches)
        if (Tile* t = m.get()) cells.push_back(t);
    if (TileRegion2* r = region2.get()) r->TintTray(cells, kMatchTint);
}
