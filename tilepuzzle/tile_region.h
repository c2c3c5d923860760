#pragma once
// The board of the tile puzzle: the field of hexagon cells, the tray under it and the pieces.
//
// Load builds, in this order: the under-layer of every field cell, the slots and stones, then
// every piece with its tray cells, restoring the pieces the saved layout puts on the field (a
// layout that no longer fits, or whose pieces overlap, is dropped and every piece starts in the
// tray). While a piece is dragged, CheckMatch finds the free slots it would cover; a piece
// that lands asks CheckGameComplete, which, once every slot is covered, records the layout,
// fades the tiles out from the top right and reports the tile count to `onComplete`.
//
// The hint puts a ghost of a piece at a free solution place: first for a piece lying on the
// field at no solution place of its shape, then for a piece in the tray; decoys and pieces in
// the air are never hinted, and a piece is hinted once.
//
// Positions are board space in canvas units (HexGeometry); the board takes its templates and
// containers from MonoUtils. The steps a piece calls are virtual, so the level maker's board can
// match against its own grid.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/util/math.h"
#include "tilepuzzle/game_level.h"
#include "tilepuzzle/level_prefs.h"
#include "tilepuzzle/tile.h"

class Piece;
class Pooler;

class TileRegion : public eng::Component {
    ENG_COMPONENT(TileRegion, "TilePuzzle.TileRegion")
public:
    static eng::Ref<TileRegion> instance;

    // World units.
    static constexpr float kMatchRadius = 0.4f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadeStep = 0.03f;
    static constexpr float kHintStartScale = 7;
    static constexpr float kHintSeconds = 0.3f;
    static constexpr float kShadowOffset = 5;
    // The tray's lift above its centre line, in canvas units.
    static constexpr float kTrayRaise = 13.7f;

    struct Slot {
        eng::Vector2 cell;
        eng::Vector3 localPosition;
        eng::Ref<Tile> tile;
    };
    // In the order of the positions string.
    std::vector<Slot> slots;
    std::vector<eng::Ref<Piece>> pieces;
    std::vector<eng::Ref<Piece>> hintPieces;
    // The runner's record (the same object: what the board records, the runner stores).
    LevelPrefs* levelPrefs = nullptr;
    // The match highlights' pool (on the runner's object).
    eng::Ref<Pooler> highlightPool;

    // Called once every slot is covered, with the number of faded tiles.
    std::function<void(int numTile)> onComplete;
    // Called after a piece has settled on the field or in the tray, with the layout recorded.
    std::function<void()> onLayoutChanged;

    void onCreate() override;
    void onDestroy() override;

    void Load(const GameLevel& gameLevel, LevelPrefs* prefs);

    static eng::Vector3 GetLocalPosition(int c, int r) { return HexGeometry::LocalPosition(c, r); }
    static eng::Vector3 GetLocalPosition(eng::Vector2 cell) { return HexGeometry::LocalPosition(cell); }
    // The cells the piece's tiles take with its anchor tile on `cell` (the level maker's tray too).
    static std::vector<eng::Vector2> GetMatchPositions(const Piece& piece, eng::Vector2 cell);

    // The slot tile at a cell, or none.
    Tile* SlotAt(eng::Vector2 cell) const;

    virtual bool CheckMatch(Piece* piece);
    virtual void ClearCovers(Piece* piece);
    virtual void CheckGameComplete();
    virtual bool ShowHint();
    Piece* CreatePiece(const std::vector<eng::Vector2>& cells, eng::Node* container);

    bool ShowHint(Piece* piece);
    std::vector<Piece*> FindSamePieces(Piece* sample) const;
    static bool Compare2List(const std::vector<eng::Vector2>& a, const std::vector<eng::Vector2>& b);
    std::vector<Tile*> GetTileOnBoard() const;
    void FadeTiles(std::vector<Tile*> tiles);
    // Records the pieces lying on the field into levelPrefs.
    void SavePrefs();
    // SavePrefs, then tells onLayoutChanged.
    virtual void LayoutChanged();
    // Stops a completion fade that is still running (a replay during it).
    void StopFade();

    int NumSlots() const { return int(slots.size()); }
    bool AllCovered() const;

private:
    void LoadPieces(const GameLevel& gameLevel);
    // The saved layout does not fit: forget it, remove every piece, start the pieces again.
    void ResetLayout();
    eng::Routine FadeRoutine(std::vector<eng::Ref<Tile>> tiles);

    std::map<std::pair<int, int>, size_t> slotIndex_;
    LevelPrefs ownPrefs_;
    eng::RoutineHandle fade_;
    eng::Vector3 homePosition_{};
    bool homeKnown_ = false;
};
