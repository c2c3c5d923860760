/*
 * Carries a puzzle piece between tray and board. A press records where piece and finger were, a
 * drag shifts the piece by the finger's travel and has the region check for a match, and a release
 * reads matches to choose where the piece flies. The tween ends by calling a completion by its
 * registered name, and there the piece gets its settled status and parent and tells the region
 * that the layout changed. Status checks at the top of the handlers keep these stages from
 * overlapping.
 */
#include "tilepuzzle/piece.h"

#include <algorithm>
#include <limits>

#include "engine/ui/image.h"
#include "framework/audio.h"
#include "shell/game_state.h"
#include "shell/level_store.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/pooler.h"
#include "tilepuzzle/puzzle_space.h"
#include "tilepuzzle/tile.h"
#include "tilepuzzle/tile_region.h"

namespace {

void play(Sound::Others type) {
    if (Sound* s = Sound::instance.get()) s->Play(type, 1.0f);
}

// Null when there is no registry or the field is unset; callers then leave the piece under its
// present parent.
eng::Node* container(eng::Ref<eng::Node> MonoUtils::*field) {
    MonoUtils* mu = MonoUtils::instance.get();
    return mu ? (mu->*field).get() : nullptr;
}

} // namespace

// Tweens name their completion as a string, so these names must match the ones passed to
// MoveAtSpeed. The lambdas call virtual methods, so a subclass's override is the one that runs.
Piece::Piece() {
    registerCall("CompleteMoveToBoard", [this] { CompleteMoveToBoard(); });
    registerCall("CompleteMoveToBottom", [this] { CompleteMoveToBottom(); });
    registerCall("CompleteMoveToBottom_EndDrag", [this] { CompleteMoveToBottom_EndDrag(); });
}

Tile* Piece::tileCenter() const { return tiles.empty() ? nullptr : tiles.front().get(); }

void Piece::onStart() {
    if (MonoUtils* mu = MonoUtils::instance.get())
        if (eng::SpritePtr s = mu->SpriteFor(id))
            for (auto& t : tiles)
                if (Tile* tile = t.get())
                    if (auto* img = tile->image.get()) img->setSprite(s);
    UpdatePiece();
}

void Piece::SetCanvasPosition(eng::Vector3 p) { node().setPosition(PuzzleSpace::ToEngineWorld(node(), p)); }

void Piece::OnPointerDown(eng::ui::PointerEventData& e) {
    if (status != Status::OnBoard && status != Status::OnBottom) return;
    if (!GameState::canPlay) return;
    auto touch = PuzzleSpace::FromScreen(node(), e.position);
    if (!touch) return;
    beginPosition = PuzzleSpace::PositionOf(node());
    beginTouchPosition = *touch;
    float lowest = std::numeric_limits<float>::max();
    for (auto& t : tiles)
        if (Tile* tile = t.get()) lowest = std::min(lowest, PuzzleSpace::PositionOf(tile->node()).y);
    if (tiles.empty()) lowest = beginPosition.y;
    // Lifts by the lowest tile so that a tall piece clears the finger as well. With 100 canvas
    // units to a world unit, a touch at y 200 and the lowest tile at 150, the rise is 200 + 130 -
    // 150 = 180, which takes that tile to 330.
    upDelta = {0, touch->y + kLift * HexGeometry::kCanvasPerWorld - lowest, 0};

    PuzzleSpace::ScaleOver(&node(), 1, kLiftSeconds);
    liftTween = PuzzleSpace::MoveOver(&node(), beginPosition + upDelta, kLiftSeconds);

    if (eng::Node* drag = container(&MonoUtils::dragRegion)) node().setParent(drag);
    // Called while boardPositions still holds the cells the piece lay on; the list is cleared only
    // afterwards.
    if (status == Status::OnBoard)
        if (TileRegion* r = region.get()) r->ClearCovers(this);
    status = Status::Dragging;
    matches.clear();
    boardPositions.clear();
    UpdatePiece();
    play(Sound::Others::Select);
}

void Piece::OnDrag(eng::ui::PointerEventData& e) {
    if (status != Status::Dragging) return;
    auto touch = PuzzleSpace::FromScreen(node(), e.position);
    if (!touch) return;
    // The finger rules from its first move on: the lift must not pull the piece back.
    liftTween.kill();
    SetCanvasPosition(*touch - beginTouchPosition + beginPosition + upDelta);
    if (TileRegion* r = region.get()) r->CheckMatch(this);
}

void Piece::OnEndDrag(eng::ui::PointerEventData& e) {
    if (status != Status::Dragging) return;
    Tile* first = matches.empty() ? nullptr : matches.front().get();
    // Every tile needs a slot: 3 matches for 4 tiles send the piece back. The origin is the anchor
    // tile, so flying to the first match lines up the rest. matches stays filled because
    // CompleteMoveToBoard takes its cells from there.
    if (first && matches.size() == tiles.size()) {
        play(Sound::Others::OnBoard);
        PuzzleSpace::MoveAtSpeed(&node(), PuzzleSpace::PositionOf(first->node()), kToBoardSpeed,
                                 "CompleteMoveToBoard");
    } else {
        PuzzleSpace::ScaleAtSpeed(&node(), HexGeometry::SCALED_TILE, kScaleSpeed);
        eng::Vector3 target = beginPosition;
        if (Tile* b = bottomBackground.get()) target = PuzzleSpace::PositionOf(b->node());
        PuzzleSpace::MoveAtSpeed(&node(), target, kToBottomSpeed, "CompleteMoveToBottom_EndDrag");
    }
    status = Status::OnTween;
    ResetMatchColor();
}

// Covers and board positions are set before CheckGameComplete, so the check finds this piece in
// place. The layout is reported last, after the move has been counted.
void Piece::CompleteMoveToBoard() {
    status = Status::OnBoard;
    if (eng::Node* c = container(&MonoUtils::piecesTransform)) node().setParent(c);
    boardPositions.clear();
    for (auto& m : matches)
        if (Tile* t = m.get()) {
            t->hasCover = true;
            boardPositions.push_back(t->position);
        }
    UpdateTileBoardPosition();
    TileRegion* r = region.get();
    if (r) r->CheckGameComplete();
    UpdatePiece();
    Tarnwick::Utils::IncreaseNumMoves(GameState::chosenWorld, GameState::chosenLevel);
    if (r) r->LayoutChanged();
}

void Piece::CompleteMoveToBottom() {
    status = Status::OnBottom;
    if (eng::Node* c = container(&MonoUtils::piecesBottomTransform)) node().setParent(c);
    UpdatePiece();
    FadeIn();
    if (TileRegion* r = region.get()) r->LayoutChanged();
}

// The sound is added here only, so pieces sent back by MoveToBottom arrive silently.
void Piece::CompleteMoveToBottom_EndDrag() {
    CompleteMoveToBottom();
    play(Sound::Others::OnBottom);
}

void Piece::MoveToBottom() {
    if (status != Status::OnBoard) return;
    if (eng::Node* drag = container(&MonoUtils::dragRegion)) node().setParent(drag);
    if (TileRegion* r = region.get()) r->ClearCovers(this);
    boardPositions.clear();
    PuzzleSpace::ScaleAtSpeed(&node(), HexGeometry::SCALED_TILE, kScaleSpeed);
    eng::Vector3 target = PuzzleSpace::PositionOf(node());
    if (Tile* b = bottomBackground.get()) target = PuzzleSpace::PositionOf(b->node());
    PuzzleSpace::MoveAtSpeed(&node(), target, kReplaySpeed, "CompleteMoveToBottom");
    status = Status::OnTween;
}

void Piece::ResetMatchColor() {
    MonoUtils* mu = MonoUtils::instance.get();
    eng::Node* holder = mu ? mu->highlightsTransform.get() : nullptr;
    TileRegion* r = region.get();
    Pooler* pool = r ? r->highlightPool.get() : nullptr;
    if (!holder) return;
    // Active children are gathered first, so the second loop does not depend on what Push does to
    // the holder's child list.
    std::vector<eng::Node*> active;
    for (eng::Node* c : holder->children())
        if (c->activeSelf()) active.push_back(c);
    for (eng::Node* c : active) {
        if (pool)
            pool->Push(c);
        else
            c->setActive(false);
    }
}

// Adds highlights without removing earlier ones, and stops early when the pool has no object to
// give.
void Piece::HighlightMatchColor() {
    MonoUtils* mu = MonoUtils::instance.get();
    eng::Node* holder = mu ? mu->highlightsTransform.get() : nullptr;
    TileRegion* r = region.get();
    Pooler* pool = r ? r->highlightPool.get() : nullptr;
    if (!holder || !pool) return;
    for (auto& m : matches) {
        Tile* t = m.get();
        if (!t) continue;
        eng::Node* h = pool->GetPooledObject();
        if (!h) return;
        if (h->parent() != holder) h->setParent(holder, false);
        h->setLocalScale({1, 1, 1});
        h->setPosition(t->node().position());
    }
}

// Pairs tile i with slot i, so the slots must come in the order of tiles. The shorter list ends
// the loop.
void Piece::UpdateTileBoardPosition() {
    for (size_t i = 0; i < tiles.size() && i < boardPositions.size(); ++i)
        if (Tile* t = tiles[i].get()) t->boardPosition = boardPositions[i];
}

// Reads status, so it has to be called after status is changed.
void Piece::UpdatePiece() {
    if (eng::Node* s = shadows.get()) s->setActive(status == Status::OnBottom);
}

void Piece::FadeIn() {
    for (auto& t : tiles)
        if (Tile* tile = t.get())
            if (auto* img = tile->image.get()) img->crossFadeAlpha(1, 0, true);
}
