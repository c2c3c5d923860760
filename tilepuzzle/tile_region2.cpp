/*
 * Builds the level maker's field, tray and pieces from a level, decides whether a dragged piece
 * fits on the tray, and writes the arrangement back as text. The tray has to be made before a
 * piece can match, since CheckMatch searches bottomSlots and BottomSlotAt turns a cell into an
 * index in that list. DrawPieces fills the pieces list through CreatePiece; CheckMatch reads it to
 * find occupied cells, and AdjustPieces reads it to rebuild the level's string. Templates and
 * containers come from the MonoUtils instance, and without it no tile or piece is created.
 */
#include "tilepuzzle/tile_region2.h"

#include <algorithm>
#include <limits>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/level_store.h"
#include "tilepuzzle/board_nodes.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/piece2.h"
#include "tilepuzzle/tile_region.h"

eng::Ref<TileRegion2> TileRegion2::instance;

namespace {

// The constant exists for its initialiser: the comma expression registers the hook during static
// initialisation, so an engine reset drops the static reference.
const bool kResetRegistered = (eng::onReset([] { TileRegion2::instance.reset(); }), true);

std::string cellText(eng::Vector2 c) { return Tarnwick::Utils::ConvertToString(c); }

} // namespace

void TileRegion2::onCreate() { instance = this; }

void TileRegion2::onDestroy() {
    // Cleared only while it still names this object, so destroying an old region after a newer one
    // was created keeps the newer reference.
    if (instance.get() == this) instance.reset();
}

void TileRegion2::CreateBottomSlots() {
    MonoUtils* mu = MonoUtils::instance.get();
    if (!mu) return;
    BoardNodes::DestroyChildren(mu->bottomRegionBGTransform.get());
    bottomSlots.clear();
    // Columns outside, rows inside: BottomSlotAt computes its index from this order, so the two
    // have to change together.
    for (int c = 0; c < kTrayColumns; ++c)
        for (int r = 0; r < kTrayRows; ++r) {
            eng::Vector3 local = HexGeometry::LocalPosition(c, r) * HexGeometry::SCALED_TILE;
            eng::Node* n = BoardNodes::Place(mu->tile_background_bottom, mu->bottomRegionBGTransform.get(), HexGeometry::SCALED_TILE, local);
            Tile* t = n ? n->getComponent<Tile>() : nullptr;
            if (!t) continue;
            t->position = {float(c), float(r)};
            if (auto* img = t->image.get()) img->setColor({1, 1, 1, kTrayOpacity});
            bottomSlots.emplace_back(t);
        }
}

void TileRegion2::DrawField(const GameLevel& level, int numCol, int numRow) {
    MonoUtils* mu = MonoUtils::instance.get();
    if (!mu) return;
    eng::Node* field = mu->backgroundTilesTransform.get();
    BoardNodes::DestroyChildren(field);
    slots.clear();
    std::vector<LevelCell> cells = LevelStrings::ParsePositions(level.positions);
    // The rectangle is a fallback for an empty string only; with positions given, numCol and
    // numRow have no effect.
    if (level.positions.empty())
        for (int c = 0; c < numCol; ++c)
            for (int r = 0; r < numRow; ++r) cells.push_back({{float(c), float(r)}, false});
    for (const LevelCell& c : cells) {
        eng::Node* n = BoardNodes::Place(c.stone ? mu->tile_stone : mu->tile_background, field, 1, HexGeometry::LocalPosition(c.cell));
        Tile* t = n ? n->getComponent<Tile>() : nullptr;
        if (!t) continue;
        t->position = c.cell;
        t->type = c.stone ? Tile::Type::Stone : Tile::Type::Background;
        if (eng::Node* label = n->find("Label"))
            if (auto* text = label->getComponent<eng::ui::Text>()) text->setText(cellText(c.cell));
        slots.emplace_back(t);
    }
    // The field's middle at the board's origin, whatever its shape.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        eng::Vector3 p = HexGeometry::LocalPosition(cells[i].cell);
        // The first cell seeds all four bounds. Starting from 0 would pull the origin into the
        // range: for x from 100 to 300 the middle is 200, but with 0 included it would be 150.
        minX = i ? std::min(minX, p.x) : p.x;
        maxX = i ? std::max(maxX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y;
        maxY = i ? std::max(maxY, p.y) : p.y;
    }
    field->setAnchoredPosition({-(minX + maxX) / 2, -(minY + maxY) / 2});
}

void TileRegion2::RemovePieces() {
    MonoUtils* mu = MonoUtils::instance.get();
    for (auto& p : pieces)
        if (Piece2* piece = p.get()) eng::destroyImmediate(&piece->node());
    pieces.clear();
    if (mu) BoardNodes::DestroyChildren(mu->dragRegion.get());
}

void TileRegion2::DrawPieces(const GameLevel& level) {
    // Old pieces go first, because any left in the list would still count as occupying cells in
    // CheckMatch and be written out by AdjustPieces.
    RemovePieces();
    for (const LevelPiece& lp : LevelStrings::ParsePieces(level.pieces))
        if (Piece2* p = CreatePiece(lp)) pieces.emplace_back(p);
}

// Instantiates the piece template and hangs one tile per cell around the first cell, which serves
// as the anchor. A piece without cells has no anchor and gives nullptr.
Piece2* TileRegion2::CreatePiece(const LevelPiece& lp) {
    MonoUtils* mu = MonoUtils::instance.get();
    if (!mu || !mu->piece2 || lp.cells.empty()) return nullptr;
    eng::Node* n = eng::instantiate(mu->piece2, mu->pieceRegion.get());
    Piece2* piece = n->getComponent<Piece2>();
    if (!piece) return nullptr;
    piece->region2 = this;
    piece->id = lp.id;
    piece->isExtra = lp.isExtra;
    piece->center = lp.cells.front();
    piece->defaultPositions = lp.cells;
    const eng::Vector3 anchor = HexGeometry::LocalPosition(lp.cells.front());
    for (eng::Vector2 c : lp.cells) {
        // Subtracting the anchor puts the first tile at the piece node's own origin, with the
        // others around it.
        if (eng::Node* t = BoardNodes::Place(mu->tile_normal, n, 1, HexGeometry::LocalPosition(c) - anchor))
            if (Tile* tile = t->getComponent<Tile>()) {
                tile->position = c;
                tile->piece2 = piece;
                tile->type = Tile::Type::Normal;
                piece->tiles.emplace_back(tile);
            }
        // Offsets in columns and rows from the first cell: cells 3,2 and 4,2 give 0,0 and 1,0.
        piece->tilePositions.push_back({c.x - lp.cells.front().x, c.y - lp.cells.front().y});
    }
    piece->PlaceOnTray(lp.bottomPosition);
    return piece;
}

Tile* TileRegion2::BottomSlotAt(eng::Vector2 cell) const {
    const int c = int(cell.x), r = int(cell.y);
    // Comparing back with the float refuses fractional cells, including -0.5, which truncates to 0
    // and would pass the range test.
    if (c < 0 || r < 0 || c >= kTrayColumns || r >= kTrayRows || cell.x != float(c) || cell.y != float(r)) return nullptr;
    // With 15 rows, cell 2,3 is at index 2 * 15 + 3 = 33.
    const size_t i = size_t(c) * kTrayRows + size_t(r);
    return i < bottomSlots.size() ? bottomSlots[i].get() : nullptr;
}

// Finds the tray cell nearest to the piece's anchor, then requires every cell of the shape to
// exist and be free. On success the cells are left in piece->matches and highlighted.
bool TileRegion2::CheckMatch(Piece2* piece) {
    Tile* anchor = piece ? piece->tileCenter() : nullptr;
    MonoUtils* mu = MonoUtils::instance.get();
    eng::Node* tray = mu ? mu->bottomRegionBGTransform.get() : nullptr;
    if (!anchor || !tray) return false;
    piece->ResetMatchColor();
    piece->matches.clear();
    auto local = tray->worldToLocal(anchor->node().position());
    if (!local) return false;
    // The tray container is unscaled, so its units are canvas units.
    const float radius = TileRegion::kMatchRadius * HexGeometry::kCanvasPerWorld;
    const Tile* best = nullptr;
    float bestSq = radius * radius;
    for (const auto& ref : bottomSlots) {
        const Tile* t = ref.get();
        if (!t) continue;
        eng::Vector3 p = t->node().localPosition();
        float dx = p.x - local->x, dy = p.y - local->y, sq = dx * dx + dy * dy;
        // Strictly less, so a cell exactly at the radius does not match and of two equally near
        // cells the earlier one wins.
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    if (!best) return false;
    // Cells taken by the other pieces.
    std::vector<eng::Vector2> taken;
    // The piece itself is skipped, so it may land on cells it covered before; pieces not resting
    // on the tray take no cells.
    for (const auto& ref : pieces)
        if (const Piece2* other = ref.get(); other && other != piece && other->status == Piece::Status::OnBottom)
            for (eng::Vector2 c : other->TrayCells(other->bottomPosition)) taken.push_back(c);
    for (eng::Vector2 c : piece->TrayCells(best->position)) {
        Tile* t = BottomSlotAt(c);
        const bool free = std::none_of(taken.begin(), taken.end(), [&](eng::Vector2 o) { return HexGeometry::SameCell(o, c); });
        if (!t || !free) {
            // All or nothing: cells gathered before the failing one are dropped, so no partial
            // match remains.
            piece->matches.clear();
            return false;
        }
        piece->matches.emplace_back(t);
    }
    piece->HighlightMatchColor();
    return true;
}

void TileRegion2::TintTray(const std::vector<Tile*>& cells, eng::Color tint) {
    for (const auto& ref : bottomSlots) {
        Tile* t = ref.get();
        auto* img = t ? t->image.get() : nullptr;
        if (!img) continue;
        const bool on = std::find(cells.begin(), cells.end(), t) != cells.end();
        // The tint's own alpha is ignored: chosen cells become opaque, the rest return to the
        // tray's opacity.
        eng::Color want = on ? eng::Color{tint.r, tint.g, tint.b, 1} : eng::Color{1, 1, 1, kTrayOpacity};
        if (!(img->color() == want)) img->setColor(want);
    }
}

// A decoy with solution cells 1,2 and 2,2 on tray cell 5,0 is written as "1,2-2,2-5,0-r|". Dead
// references are passed over.
void TileRegion2::AdjustPieces() {
    std::string out;
    for (const auto& ref : pieces) {
        const Piece2* p = ref.get();
        if (!p) continue;
        for (eng::Vector2 c : p->defaultPositions) out += cellText(c) + "-";
        out += cellText(p->bottomPosition);
        if (p->isExtra) out += "-r";
        out += "|";
    }
    // Stored before the callback runs, so a listener reads the new string.
    if (gameLevel) gameLevel->pieces = out;
    if (onPiecesAdjusted) onPiecesAdjusted();
}
