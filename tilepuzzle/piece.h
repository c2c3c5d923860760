#pragma once
// A draggable piece of the tile puzzle: a group of hexagon tiles whose origin is its anchor
// tile. The player lifts it out of the tray (it grows to full size and rises 1.3 world units
// above the finger), drags it over the field, where the board shows the free slots it would
// cover, and drops it: on a full match it flies onto those slots, otherwise back to its own
// tray place.
//
// States: OnBottom (in the tray) and OnBoard take a press while the game is playable and
// become Dragging; a release turns Dragging into OnTween, which ends as OnBoard or OnBottom when
// the move's named completion ("CompleteMoveToBoard", "CompleteMoveToBottom_EndDrag") is
// called. Replay sends an OnBoard piece through OnTween to OnBottom ("CompleteMoveToBottom").
// A press during OnTween changes nothing.
//
// Every step is virtual so the level maker's piece can replace the drag with its own.
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/ui/events.h"
#include "engine/util/math.h"

class Tile;
class TileRegion;

class Piece : public eng::Component {
    ENG_COMPONENT(Piece, "TilePuzzle.Piece")
public:
    enum class Status { Dragging = 0, OnBoard = 1, OnBottom = 2, OnTween = 3 };

    // World units (100 canvas units each) and world units per second.
    static constexpr float kLift = 1.3f;
    static constexpr float kLiftSeconds = 0.06f;
    static constexpr float kToBoardSpeed = 10;
    static constexpr float kToBottomSpeed = 15;
    static constexpr float kReplaySpeed = 20;
    static constexpr float kScaleSpeed = 4;

    int id = 0;
    eng::Vector2 center;
    std::vector<eng::Vector2> defaultPositions;
    std::vector<eng::Vector2> boardPositions;
    std::vector<eng::Vector2> tilePositions;
    std::vector<eng::Ref<Tile>> matches;
    std::vector<eng::Ref<Tile>> tiles;
    eng::Vector2 bottomPosition;
    eng::Ref<Tile> bottomBackground;
    Status status = Status::OnBottom;
    // Canvas space (PuzzleSpace).
    eng::Vector3 beginPosition;
    eng::Vector3 beginTouchPosition;
    eng::Vector3 upDelta;
    bool isExtra = false;
    eng::Ref<eng::Node> shadows;
    // The board it belongs to (its TileRegion, or the level maker's).
    eng::Ref<TileRegion> region;

    Piece();

    Tile* tileCenter() const;

    void onStart() override;

    virtual void OnPointerDown(eng::ui::PointerEventData& e);
    virtual void OnDrag(eng::ui::PointerEventData& e);
    virtual void OnEndDrag(eng::ui::PointerEventData& e);
    virtual void MoveToBottom();
    virtual void CompleteMoveToBoard();
    virtual void CompleteMoveToBottom();
    virtual void CompleteMoveToBottom_EndDrag();
    virtual void ResetMatchColor();
    virtual void HighlightMatchColor();
    void UpdateTileBoardPosition();
    // Shadows show exactly while the piece is in the tray.
    void UpdatePiece();
    // Every tile fully opaque again (after a completion's fade).
    void FadeIn();

protected:
    // Places the piece's origin at a canvas-space point.
    void SetCanvasPosition(eng::Vector3 p);
    eng::TweenHandle liftTween;
};
