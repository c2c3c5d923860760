/*
 * Supplies the hexagon arithmetic shared by the board code and passes pointer events from a tile
 * to the piece that owns it. The geometry functions keep no state; a tile holds its active flag
 * and references that may be empty, so handlers check them before each call.
 */
#include "tilepuzzle/tile.h"

#include <cmath>

#include "engine/ui/text.h"
#include "framework/extensions.h"
#include "shell/level_store.h"
#include "tilepuzzle/piece.h"

namespace HexGeometry {

eng::Vector3 LocalPosition(int c, int r) {
    float x = (1.5f * float(c) + 1) * EDGE_SIZE;
    // Columns are 1.5 edges apart: cell (0, 0) is centred at (42, 36.372) and cell (1, 0) at (105,
    // 72.744).
    float y = (c % 2 == 0) ? (float(r) + 0.5f) * HEIGHT : (float(r) + 1) * HEIGHT;
    return {x, y, 0};
}

eng::Vector3 LocalPosition(eng::Vector2 cell) { return LocalPosition(int(cell.x), int(cell.y)); }

bool SameCell(eng::Vector2 a, eng::Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool SameCells(const std::vector<eng::Vector2>& a, const std::vector<eng::Vector2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameCell(a[i], b[i])) return false;
    return true;
}

std::vector<eng::Vector2> MatchPositions(const std::vector<eng::Vector2>& offsets, eng::Vector2 anchorCell,
                                         eng::Vector2 target) {
    const int targetColumn = int(target.x);
    const int d = targetColumn - int(anchorCell.x);
    std::vector<eng::Vector2> out;
    out.reserve(offsets.size());
    for (eng::Vector2 o : offsets) {
        eng::Vector2 p = o;
        // With the anchor on (0, 0), offset (1, 0) moved to target (1, 0) becomes (2, 1), still
        // half a cell above the anchor. Testing against != 0 also covers leftward moves, where the
        // remainder is -1.
        if (d % 2 != 0 && int(o.x) % 2 != 0) p.y += (targetColumn % 2 == 0) ? -1.f : 1.f;
        out.push_back({p.x + target.x, p.y + target.y});
    }
    return out;
}

} // namespace HexGeometry

void Tile::onCreate() {
    if (!image) image = node().getComponent<eng::ui::Image>();
}

void Tile::SetActive(bool active) {
    isActive = active;
    // The flag changes even without an image; only direct children are searched for labels.
    if (auto* img = image.get()) PluginExtension::SetColorAlpha(img, active ? 1.f : 0.f);
    for (eng::Node* c : node().children())
        if (auto* label = c->getComponent<eng::ui::Text>()) PluginExtension::SetColorAlpha(label, active ? 1.f : 0.f);
}

void Tile::onPointerClick(eng::ui::PointerEventData&) {
    if (Tarnwick::Utils::IsMakingLevel() && type == Type::Background) SetActive(!isActive);
}

void Tile::onPointerDown(eng::ui::PointerEventData& e) {
    if (Piece* p = piece.get()) p->OnPointerDown(e);
    if (Piece* p = piece2.get()) p->OnPointerDown(e);
}

void Tile::onInitializePotentialDrag(eng::ui::PointerEventData& e) {
    // A lifted piece follows the finger from its first pixel of movement.
    e.useDragThreshold = false;
}

void Tile::onDrag(eng::ui::PointerEventData& e) {
    if (Piece* p = piece.get()) p->OnDrag(e);
    if (Piece* p = piece2.get()) p->OnDrag(e);
}

void Tile::onPointerUp(eng::ui::PointerEventData& e) {
    if (Piece* p = piece.get()) p->OnEndDrag(e);
    if (Piece* p = piece2.get()) p->OnEndDrag(e);
}
