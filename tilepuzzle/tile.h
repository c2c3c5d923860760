#pragma once
// One hexagon of the tile puzzle, and the cell geometry every part of the puzzle (and the level
// maker) shares.
//
// Cells are flat-topped hexagons addressed by (column, row): columns from 0 at the left, rows
// from 0 at the bottom of their column, every odd column half a cell higher than the even ones.
// Positions are in canvas units of the board's own space, y up; 100 canvas units make one world
// unit of the puzzle (so a cell is 0.84 units wide).
//
// A tile forwards the pointer to its piece: a press to OnPointerDown, every drag step to OnDrag
// and the release to OnEndDrag (also when the pointer never moved, so a tapped piece is never
// left hanging in the air). The level maker's piece (`piece2`) gets the same calls.
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/util/math.h"

class Piece;

namespace HexGeometry {

inline constexpr float EDGE_SIZE = 42;
inline constexpr float WIDTH = 84;
inline constexpr float HEIGHT = 72.744f;
// The tray draws the same cells at this scale.
inline constexpr float SCALED_TILE = 0.53f;
// Canvas units per world unit of the puzzle.
inline constexpr float kCanvasPerWorld = 100;

// Centre of cell (c, r) in board space (z = 0).
eng::Vector3 LocalPosition(int c, int r);
// The cell's components are truncated toward zero first.
eng::Vector3 LocalPosition(eng::Vector2 cell);

// Two cells are the same when they are closer than 1e-5.
bool SameCell(eng::Vector2 a, eng::Vector2 b);
bool SameCells(const std::vector<eng::Vector2>& a, const std::vector<eng::Vector2>& b);

// The cells a shape takes when its anchor, standing on `anchorCell`, is put on `target`. The
// offsets are each tile's cell minus the anchor's; a move by an odd number of columns flips the
// column parity, so tiles at an odd column offset shift their row to keep the shape.
std::vector<eng::Vector2> MatchPositions(const std::vector<eng::Vector2>& offsets, eng::Vector2 anchorCell,
                                         eng::Vector2 target);

} // namespace HexGeometry

class Tile : public eng::Component,
             public eng::ui::PointerDownHandler,
             public eng::ui::PointerUpHandler,
             public eng::ui::PointerClickHandler,
             public eng::ui::InitializePotentialDragHandler,
             public eng::ui::DragHandler {
    ENG_COMPONENT(Tile, "TilePuzzle.Tile")
public:
    enum class Type { Background = 0, Normal = 1, Stone = 2 };

    static constexpr float EDGE_SIZE = HexGeometry::EDGE_SIZE;
    static constexpr float WIDTH = HexGeometry::WIDTH;
    static constexpr float HEIGHT = HexGeometry::HEIGHT;

    Type type = Type::Normal;
    bool hasCover = false;
    // A field tile's own cell; a piece tile's solution cell.
    eng::Vector2 position;
    // A piece tile's field cell while its piece lies on the field.
    eng::Vector2 boardPosition;
    eng::Ref<Piece> piece;
    // The level maker's piece (a Piece subclass with its own drag steps).
    eng::Ref<Piece> piece2;
    eng::Ref<eng::ui::Image> image;

    bool IsActive() const { return isActive; }
    // Used by the level maker: an inactive tile is fully transparent, its label too.
    void SetActive(bool active);

    void onCreate() override;
    void onPointerDown(eng::ui::PointerEventData& e) override;
    void onInitializePotentialDrag(eng::ui::PointerEventData& e) override;
    void onDrag(eng::ui::PointerEventData& e) override;
    void onPointerUp(eng::ui::PointerEventData& e) override;
    // While the level maker is open, a click on a field cell switches it on or off.
    void onPointerClick(eng::ui::PointerEventData& e) override;

private:
    bool isActive = true;
};
