/*
 * Turns a level's strings into field slots, pieces and tray cells, then answers which slots a
 * dragged piece would cover. The hasCover flag on slot tiles is the shared state: restoring a
 * layout sets it, CheckMatch skips tiles that have it, ClearCovers removes it and completion needs
 * it on every live slot tile. Cells are looked up through slotIndex_, which stores indexes into
 * slots, so the order of slots must not change after loading. Saved records hold just a piece id
 * and its anchor cell; GetMatchPositions derives the rest of the shape again on loading.
 */
#include "tilepuzzle/tile_region.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/tween.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "shell/level_store.h"
#include "tilepuzzle/board_nodes.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/piece.h"
#include "tilepuzzle/puzzle_space.h"

eng::Ref<TileRegion> TileRegion::instance;

namespace {

// The comma expression registers the reset callback during static initialisation and leaves true
// as the constant's value.
const bool kResetRegistered = (eng::onReset([] { TileRegion::instance.reset(); }), true);

// Components are truncated, so lookups compare whole column and row numbers rather than floats.
std::pair<int, int> key(eng::Vector2 cell) { return {int(cell.x), int(cell.y)}; }

struct Bounds {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    bool any = false;
    void add(eng::Vector3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        any = true;
    }
    // This is min plus max, not max minus min: points are cell centres measured from the origin,
    // so the smallest centre doubles as the margin on the far side. Centres at x = 42 and x = 105
    // give 147, exactly the right edge of the second hexagon. With no points the extremes would be
    // meaningless, hence the zero size.
    eng::Vector2 size() const { return any ? eng::Vector2{minX + maxX, minY + maxY} : eng::Vector2{}; }
};

// Canvas units per unit of a node's own space (the board is never scaled unevenly).
float canvasPerLocal(const eng::Node& n) {
    const eng::Node* root = &n;
    while (root->parent()) root = root->parent();
    // Converting two points and subtracting cancels the node's offset, leaving only its scale.
    auto a = root->worldToLocal(n.localToWorld({0, 0, 0}));
    auto b = root->worldToLocal(n.localToWorld({1, 0, 0}));
    if (!a || !b) return 1;
    float dx = b->x - a->x, dy = b->y - a->y;
    float len = std::sqrt(dx * dx + dy * dy);
    // The fallback of 1 keeps CheckMatch from dividing by zero on a board scaled to nothing.
    return len > 0 ? len : 1;
}

} // namespace

void TileRegion::onCreate() { instance = this; }

void TileRegion::onDestroy() {
    // Another board may have registered itself since, and its registration must survive this one's
    // destruction.
    if (instance.get() == this) instance.reset();
}

std::vector<eng::Vector2> TileRegion::GetMatchPositions(const Piece& piece, eng::Vector2 cell) {
    // The anchor's column matters as well as the offsets, because its parity decides whether
    // odd-offset tiles shift a row.
    eng::Vector2 anchor = piece.center;
    if (Tile* t = piece.tileCenter()) anchor = t->position;
    return HexGeometry::MatchPositions(piece.tilePositions, anchor, cell);
}

Tile* TileRegion::SlotAt(eng::Vector2 cell) const {
    auto it = slotIndex_.find(key(cell));
    return it == slotIndex_.end() ? nullptr : slots[it->second].tile.get();
}

bool TileRegion::AllCovered() const {
    // Slots whose tile is gone are ignored, so a board without slots counts as covered.
    for (const Slot& s : slots)
        if (Tile* t = s.tile.get(); t && !t->hasCover) return false;
    return true;
}

// ---- loading ----

void TileRegion::Load(const GameLevel& gameLevel, LevelPrefs* prefs) {
    // Without a caller's record the board writes to its own, so the later steps can use levelPrefs
    // unchecked.
    levelPrefs = prefs ? prefs : &ownPrefs_;
    MonoUtils* mu = MonoUtils::instance.get();
    if (!mu) {
        eng::log::error("TileRegion: no MonoUtils in the scene");
        return;
    }
    eng::Node* field = mu->backgroundTilesTransform.get();
    const std::vector<LevelCell> cells = LevelStrings::ParsePositions(gameLevel.positions);
    // Under-layer tiles know their cell but never enter slotIndex_, so SlotAt cannot return them.
    for (const LevelCell& c : cells)
        if (eng::Node* n = BoardNodes::Place(mu->tile_background2, field, 1, GetLocalPosition(c.cell)))
            if (Tile* t = n->getComponent<Tile>()) t->position = c.cell;

    Bounds b;
    for (const LevelCell& c : cells) {
        eng::Vector3 local = GetLocalPosition(c.cell);
        eng::Node* n = BoardNodes::Place(c.stone ? mu->tile_stone : mu->tile_background, field, 1, local);
        if (!n) continue;
        Tile* t = n->getComponent<Tile>();
        if (t) {
            t->position = c.cell;
            t->type = c.stone ? Tile::Type::Stone : Tile::Type::Background;
        }
        b.add(local);
        // Stones stay out of the slots: a shape reaching over one finds no slot and is refused,
        // and completion doesn't wait for it. For a repeated cell the first tile keeps the slot.
        if (!c.stone && t && !slotIndex_.count(key(c.cell))) {
            slotIndex_[key(c.cell)] = slots.size();
            slots.push_back({c.cell, local, eng::Ref<Tile>(t)});
        }
    }
    if (!homeKnown_) {
        // Taken once, because the line below that sets the position builds a centring shift into
        // it; reading it again on another load would add the shift twice.
        homePosition_ = node().localPosition();
        homeKnown_ = true;
    }
    eng::Vector2 size = b.size();
    node().setSizeDelta(size);
    // Cell positions grow right and up from the node's origin, so moving back by half the size
    // centres the field on its home position.
    node().setLocalPosition(homePosition_ - eng::Vector3{size.x / 2, size.y / 2, 0});
    LoadPieces(gameLevel);
}

void TileRegion::LoadPieces(const GameLevel& gameLevel) {
    MonoUtils* mu = MonoUtils::instance.get();
    const std::vector<LevelPiece> list = LevelStrings::ParsePieces(gameLevel.pieces);
    Bounds tray;
    // Tiles already taken by restored pieces: two saved pieces on one cell do not fit.
    for (const LevelPiece& lp : list) {
        const PiecePrefs* saved = levelPrefs->Find(lp.id);
        // A piece with a saved record goes straight into the field container at full size; the
        // others start in the tray container at tray scale.
        eng::Node* holder = saved ? mu->piecesTransform.get() : mu->piecesBottomTransform.get();
        Piece* piece = CreatePiece(lp.cells, holder);
        if (!piece) return;
        piece->isExtra = lp.isExtra;
        piece->id = lp.id;
        piece->bottomPosition = lp.bottomPosition;
        pieces.emplace_back(piece);
        float scale = saved ? 1.f : HexGeometry::SCALED_TILE;
        piece->node().setLocalScale({scale, scale, 1});

        if (saved) {
            piece->status = Piece::Status::OnBoard;
            bool ok = true;
            eng::Vector2 cell = Tarnwick::Utils::ConvertToVector2(saved->boardPosition, &ok);
            piece->node().setLocalPosition(GetLocalPosition(cell));
            piece->boardPositions = GetMatchPositions(*piece, cell);
            piece->UpdateTileBoardPosition();
            // Covers are set cell by cell, so a later restored piece that overlaps an earlier one
            // finds hasCover and fails. Covers set before the failure are undone by ResetLayout.
            for (eng::Vector2 c : piece->boardPositions) {
                Tile* slot = SlotAt(c);
                if (!slot || slot->hasCover) ok = false;
                if (!ok) break;
                slot->hasCover = true;
            }
            if (!ok) {
                ResetLayout();
                // ResetLayout has emptied the saved records, so this second pass puts every piece
                // in the tray. The return is essential: the rest of this loop would add pieces the
                // new pass has already made.
                LoadPieces(gameLevel);
                return;
            }
        } else {
            piece->node().setLocalPosition(GetLocalPosition(lp.bottomPosition) * HexGeometry::SCALED_TILE);
        }

        bool first = true;
        // Tray cells are made for restored pieces too, so they have a place to return to. The
        // first match is the anchor's cell, since its offset is (0, 0), and that tile becomes
        // bottomBackground.
        for (eng::Vector2 c : GetMatchPositions(*piece, lp.bottomPosition)) {
            eng::Vector3 local = GetLocalPosition(c) * HexGeometry::SCALED_TILE;
            eng::Node* n =
                BoardNodes::Place(mu->tile_background_bottom, mu->bottomRegionBGTransform.get(), HexGeometry::SCALED_TILE, local);
            if (!n) continue;
            Tile* t = n->getComponent<Tile>();
            if (t) t->position = c;
            if (first) piece->bottomBackground = t;
            first = false;
            tray.add(local);
        }
    }
    eng::Vector2 size = tray.size();
    // A tray of 300 by 100 is put at (-150, -36.3).
    eng::Vector3 at{-size.x / 2, kTrayRaise - size.y / 2, 0};
    // Both containers get the same size and position, otherwise the pieces would no longer line up
    // with their tray cells.
    for (eng::Node* n : {mu->bottomRegionBGTransform.get(), mu->piecesBottomTransform.get()}) {
        if (!n) continue;
        n->setSizeDelta(size);
        n->setLocalPosition(at);
    }
}

void TileRegion::ResetLayout() {
    eng::log::warning("TileRegion: the saved layout does not fit the level; every piece starts in the tray");
    levelPrefs->piecesPrefs.clear();
    MonoUtils* mu = MonoUtils::instance.get();
    BoardNodes::DestroyChildren(mu->piecesTransform.get());
    BoardNodes::DestroyChildren(mu->piecesBottomTransform.get());
    // The tray cells of the pieces loaded so far would be made twice.
    BoardNodes::DestroyChildren(mu->bottomRegionBGTransform.get());
    // Leftover covers would block free slots in CheckMatch and count towards AllCovered.
    for (Slot& s : slots)
        if (Tile* t = s.tile.get()) t->hasCover = false;
    pieces.clear();
}

// Builds a piece from its solution cells, the first being the anchor. Null comes back when the
// template, the Piece component or the cells are absent, so callers must check. The result is not
// added to pieces; the caller decides which list holds it.
Piece* TileRegion::CreatePiece(const std::vector<eng::Vector2>& cells, eng::Node* container) {
    MonoUtils* mu = MonoUtils::instance.get();
    if (!mu || !mu->piece || cells.empty()) return nullptr;
    eng::Node* n = eng::instantiate(mu->piece, container);
    Piece* piece = n->getComponent<Piece>();
    if (!piece) return nullptr;
    piece->region = this;
    piece->center = cells.front();
    piece->defaultPositions = cells;
    if (!piece->shadows) piece->shadows = n->find("Shadows");
    const eng::Vector3 anchor = GetLocalPosition(cells.front());
    for (eng::Vector2 c : cells) {
        // Tiles sit relative to the anchor, so placing the piece's node at a cell's local position
        // puts the anchor tile there. For cells (2, 1) and (3, 1) the second tile lies at (63,
        // 36.372).
        eng::Vector3 local = GetLocalPosition(c) - anchor;
        if (eng::Node* t = BoardNodes::Place(mu->tile_normal, n, 1, local)) {
            Tile* tile = t->getComponent<Tile>();
            if (tile) {
                tile->position = c;
                tile->piece = piece;
                piece->tiles.emplace_back(tile);
            }
        }
        BoardNodes::Place(mu->tile_shadow, piece->shadows.get(), 1, local + eng::Vector3{kShadowOffset, -kShadowOffset, 0});
        // Offsets are recorded even if no tile could be made, in the order of the cells;
        // FindSamePieces relies on that order.
        piece->tilePositions.push_back({c.x - cells.front().x, c.y - cells.front().y});
    }
    return piece;
}

// ---- dragging ----

bool TileRegion::CheckMatch(Piece* piece) {
    Tile* anchor = piece ? piece->tileCenter() : nullptr;
    if (!anchor) return false;
    MonoUtils* mu = MonoUtils::instance.get();
    eng::Node* field = mu ? mu->backgroundTilesTransform.get() : nullptr;
    if (!field) return false;
    // The anchor in the field's own space: one conversion instead of one per slot.
    auto local = field->worldToLocal(anchor->node().position());
    const Slot* best = nullptr;
    // Squared distances are enough to rank slots and save a square root for each one.
    float bestSq = std::numeric_limits<float>::max();
    if (local)
        for (const Slot& s : slots) {
            Tile* t = s.tile.get();
            // Covered slots are passed over, so the anchor snaps to the nearest free one, even if
            // a covered one is closer.
            if (!t || t->hasCover) continue;
            float dx = s.localPosition.x - local->x, dy = s.localPosition.y - local->y;
            float sq = dx * dx + dy * dy;
            if (sq < bestSq) {
                bestSq = sq;
                best = &s;
            }
        }
    // The previous match is dropped ahead of the failing returns below, so moving away from a
    // valid place also removes its tint.
    piece->ResetMatchColor();
    piece->matches.clear();
    if (!best) return false;
    // The radius is 40 canvas units converted to the field's own units: on a board drawn at 0.8
    // scale it is 50. A distance of exactly the radius is no match.
    const float radius = kMatchRadius * HexGeometry::kCanvasPerWorld / canvasPerLocal(*field);
    if (bestSq >= radius * radius) return false;
    for (eng::Vector2 c : GetMatchPositions(*piece, best->cell)) {
        Tile* t = SlotAt(c);
        // One absent or covered cell refuses the whole place, and highlighting waits until all
        // cells have passed.
        if (!t || t->hasCover) return false;
        piece->matches.emplace_back(t);
    }
    piece->HighlightMatchColor();
    return true;
}

void TileRegion::ClearCovers(Piece* piece) {
    if (!piece) return;
    // Works from boardPositions, so it must run while they still name the cells being left; the
    // list itself is kept.
    for (eng::Vector2 c : piece->boardPositions)
        if (Tile* t = SlotAt(c)) t->hasCover = false;
}

// ---- completion ----

void TileRegion::CheckGameComplete() {
    if (!AllCovered()) return;
    SavePrefs();
    std::vector<Tile*> tiles = GetTileOnBoard();
    // The sum of column and row puts the top right first: (3, 2) with 5 fades before (1, 3) with
    // 4. Equal sums keep the order of the pieces.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) {
        return a->boardPosition.x + a->boardPosition.y > b->boardPosition.x + b->boardPosition.y;
    });
    FadeTiles(tiles);
    hintPieces.clear();
    if (MonoUtils* mu = MonoUtils::instance.get())
        if (eng::Node* h = mu->hintPiecesTransform.get())
            for (eng::Node* c : h->children()) eng::destroy(c);
    // The callback comes right after the fade is started, not when it ends.
    if (onComplete) onComplete(int(tiles.size()));
}

std::vector<Tile*> TileRegion::GetTileOnBoard() const {
    std::vector<Tile*> out;
    for (const auto& ref : pieces) {
        Piece* p = ref.get();
        if (!p || p->status != Piece::Status::OnBoard) continue;
        for (const auto& t : p->tiles)
            if (Tile* tile = t.get()) out.push_back(tile);
    }
    return out;
}

void TileRegion::FadeTiles(std::vector<Tile*> tiles) {
    // A fade already under way is stopped first, so two routines never work on the tiles together.
    StopFade();
    // The routine outlives this call, so it gets references it can test after each wait instead of
    // raw pointers to tiles that may be destroyed meanwhile.
    std::vector<eng::Ref<Tile>> refs(tiles.begin(), tiles.end());
    fade_ = startRoutine(FadeRoutine(std::move(refs)));
}

eng::Routine TileRegion::FadeRoutine(std::vector<eng::Ref<Tile>> tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (Tile* t = tiles[i].get())
            if (auto* img = t->image.get()) img->crossFadeAlpha(0, kFadeSeconds, true);
        // Fades overlap: with 20 tiles the last starts after about 0.57 seconds and ends near
        // 1.07. No wait follows the last tile.
        if (i + 1 < tiles.size()) co_await eng::wait(double(kFadeStep));
    }
}

void TileRegion::StopFade() {
    if (fade_.running()) fade_.stop();
}

void TileRegion::SavePrefs() {
    if (!levelPrefs) levelPrefs = &ownPrefs_;
    // The record is rebuilt from scratch, so a piece taken off the field disappears from it and
    // starts in the tray next time.
    levelPrefs->piecesPrefs.clear();
    for (const auto& ref : pieces) {
        Piece* p = ref.get();
        if (!p || p->status != Piece::Status::OnBoard || p->boardPositions.empty()) continue;
        // The front entry is the anchor's cell, the one LoadPieces needs to work out the others.
        levelPrefs->piecesPrefs.push_back({p->id, Tarnwick::Utils::ConvertToString(p->boardPositions.front())});
    }
}

void TileRegion::LayoutChanged() {
    SavePrefs();
    if (onLayoutChanged) onLayoutChanged();
}

// ---- hints ----

bool TileRegion::Compare2List(const std::vector<eng::Vector2>& a, const std::vector<eng::Vector2>& b) {
    return HexGeometry::SameCells(a, b);
}

std::vector<Piece*> TileRegion::FindSamePieces(Piece* sample) const {
    std::vector<Piece*> out{sample};
    for (const auto& ref : pieces) {
        Piece* p = ref.get();
        if (!p || p == sample) continue;
        // Moves the other piece's shape onto the sample's anchor and compares cell by cell, in
        // order. A piece on (2, 0), (3, 0) moved to anchor (1, 0) gives (1, 0), (2, 1), so it
        // equals a sample with those cells. The sample must not be null and comes first in the
        // result.
        if (Compare2List(GetMatchPositions(*p, sample->center), sample->defaultPositions)) out.push_back(p);
    }
    return out;
}

namespace {
bool hasGhost(const std::vector<eng::Ref<Piece>>& ghosts, int id) {
    // A ghost carries the id of the piece it was made for, not of the piece whose solution place
    // it shows.
    for (const auto& g : ghosts)
        if (const Piece* p = g.get(); p && p->id == id) return true;
    return false;
}
} // namespace

bool TileRegion::ShowHint() {
    for (const auto& ref : pieces) {
        Piece* p = ref.get();
        if (!p || p->isExtra || p->status != Piece::Status::OnBoard || hasGhost(hintPieces, p->id)) continue;
        if (p->boardPositions.empty()) continue;
        bool rightPlace = false;
        // Identical shapes are interchangeable, so standing on the solution place of any of them
        // counts as right.
        for (Piece* same : FindSamePieces(p))
            if (HexGeometry::SameCell(p->boardPositions.front(), same->center)) rightPlace = true;
        // A misplaced piece whose shape has no free solution place left gets no ghost; the
        // next piece may still have one.
        if (!rightPlace && ShowHint(p)) return true;
    }
    for (const auto& ref : pieces) {
        Piece* p = ref.get();
        if (!p || p->isExtra || p->status != Piece::Status::OnBottom || hasGhost(hintPieces, p->id)) continue;
        if (ShowHint(p)) return true;
    }
    return false;
}

bool TileRegion::ShowHint(Piece* piece) {
    MonoUtils* mu = MonoUtils::instance.get();
    if (!piece || !mu) return false;
    const std::vector<Piece*> same = FindSamePieces(piece);
    for (Piece* q : same) {
        if (q->isExtra) continue;
        bool taken = false;
        // A place counts as taken only when a piece of the same shape has its anchor there; a
        // different shape lying across those cells doesn't rule it out.
        for (Piece* p : same)
            if (p->status == Piece::Status::OnBoard && !p->boardPositions.empty() &&
                HexGeometry::SameCell(p->boardPositions.front(), q->center))
                taken = true;
        if (taken) continue;
        Piece* ghost = CreatePiece(q->defaultPositions, mu->hintPiecesTransform.get());
        if (!ghost) return false;
        // Without a region, tile links or raycasts the ghost cannot be dragged, and presses don't
        // stop at its tile images. It is kept in hintPieces rather than pieces, so SavePrefs and
        // GetTileOnBoard don't see it.
        ghost->region.reset();
        ghost->id = piece->id;
        for (auto& t : ghost->tiles)
            if (Tile* tile = t.get()) {
                tile->piece.reset();
                if (auto* img = tile->image.get()) img->raycastTarget = false;
            }
        // The large starting scale has to be set before the tween, which shrinks the ghost from 7
        // to 1 in 0.3 seconds.
        ghost->node().setLocalScale({kHintStartScale, kHintStartScale, 1});
        ghost->node().setLocalPosition(GetLocalPosition(q->center));
        PuzzleSpace::ScaleOver(&ghost->node(), 1, kHintSeconds);
        hintPieces.emplace_back(ghost);
        return true;
    }
    return false;
}
