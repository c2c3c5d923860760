#pragma once
// The level maker's board: the field it shapes and the tray grid it places pieces on.
//
// The field is drawn from a level's positions, or as a rectangle of columns by rows, created
// column by column and, within a column, from the bottom row up; every cell shows "c,r" and is
// switched on or off by a click while the maker is open (Tile). The tray is a fixed grid of
// kTrayColumns by kTrayRows cells at the tray's scale and 0.4 opacity, made once at start.
// Pieces are drawn from a level's pieces string, each with its anchor on its tray place; a piece
// dragged over the tray is matched as the game matches on the field (the nearest cell to its
// anchor within the match radius, then every cell of its shape), except that the cells must
// be tray cells not taken by another piece.
//
// Positions are board space in canvas units (HexGeometry); templates and containers come from
// MonoUtils: tile_background (field cell with a label), tile_stone, tile_background_bottom (tray
// cell), tile_normal and piece2, in backgroundTilesTransform, bottomRegionBGTransform and
// pieceRegion.
#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/util/math.h"
#include "tilepuzzle/game_level.h"
#include "tilepuzzle/tile.h"

class Piece2;

class TileRegion2 : public eng::Component {
    ENG_COMPONENT(TileRegion2, "TilePuzzle.TileRegion2")
public:
    static eng::Ref<TileRegion2> instance;

    // The tray grid of the shipped levels.
    static constexpr int kTrayColumns = 26;
    static constexpr int kTrayRows = 15;
    static constexpr float kTrayOpacity = 0.4f;

    // Field cells (stones included) in the order drawn.
    std::vector<eng::Ref<Tile>> slots;
    // Tray cells, column by column from the bottom row up.
    std::vector<eng::Ref<Tile>> bottomSlots;
    std::vector<eng::Ref<Piece2>> pieces;
    // The level being edited (the controller's).
    GameLevel* gameLevel = nullptr;
    // Called after a landing has rewritten the level's pieces.
    std::function<void()> onPiecesAdjusted;

    void onCreate() override;
    void onDestroy() override;

    void CreateBottomSlots();
    // Removes the field and draws it from the level's positions, or else as a rectangle.
    void DrawField(const GameLevel& level, int numCol, int numRow);
    // Removes every piece and draws the level's pieces on their tray places.
    void DrawPieces(const GameLevel& level);
    void RemovePieces();

    Tile* BottomSlotAt(eng::Vector2 cell) const;
    bool CheckMatch(Piece2* piece);
    // Tints exactly these tray cells (the rest back to white).
    void TintTray(const std::vector<Tile*>& cells, eng::Color tint);
    // Rebuilds the level's pieces string from every piece: its solution cells each followed by
    // "-", its tray cell, "-r" for a decoy, then "|".
    void AdjustPieces();

private:
    Piece2* CreatePiece(const LevelPiece& lp);
};
