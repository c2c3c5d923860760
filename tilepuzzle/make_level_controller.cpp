/*
 * Turns the on/off state of field cells into the position and piece strings of one GameLevel, and
 * writes it out after each step. OnLoadClick has to come first, since the generating steps return
 * at once while hasLevel is false. From then on listSlots is a snapshot of the cells that were on
 * when it was collected, and GeneratePieces looks in it for cells switched off since. The board
 * region works on the same gameLevel through a pointer and reports tray changes back through a
 * callback.
 */
#include "tilepuzzle/make_level_controller.h"

#include <algorithm>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "shell/level_store.h"
#include "tilepuzzle/tile_region2.h"

eng::Ref<MakeLevelController> MakeLevelController::instance;
std::string MakeLevelController::levelFolder;

namespace {

// The comma expression registers the reset hook during static initialisation, and the bool only
// gives that call a place to run. The hook drops the static reference, so it does not outlive an
// engine reset.
const bool kResetRegistered = (eng::onReset([] { MakeLevelController::instance.reset(); }), true);

std::string cellText(eng::Vector2 c) { return Tarnwick::Utils::ConvertToString(c); }

bool contains(const std::vector<eng::Ref<Tile>>& list, const Tile* t) {
    return std::any_of(list.begin(), list.end(), [&](const eng::Ref<Tile>& r) { return r.get() == t; });
}

} // namespace

// The two limits differ: 8 or 12 rows give 7, while 8 or 12 columns give 9. Zero and negative
// numbers give 1 in both.
int MakeLevelController::ClampRows(int rows) { return rows <= 0 ? 1 : rows >= 8 ? 7 : rows; }
int MakeLevelController::ClampColumns(int columns) { return columns <= 0 ? 1 : columns >= 8 ? 9 : columns; }

void MakeLevelController::Awake() {
    BaseController::Awake();
    instance = this;
    Tarnwick::Utils::SetMakingLevel(true);
}

void MakeLevelController::onDestroy() {
    if (instance.get() == this) instance.reset();
    Tarnwick::Utils::SetMakingLevel(false);
}

void MakeLevelController::Start() {
    BaseController::Start();
    if (TileRegion2* r = tileRegion.get()) {
        // The region holds a pointer to this member, so OnLoadClick assigns into gameLevel and the
        // pointer stays good.
        r->gameLevel = &gameLevel;
        r->onPiecesAdjusted = [this] {
            piecesResult = gameLevel.pieces;
            SaveLevel();
        };
        r->CreateBottomSlots();
    }
    world = eng::Prefs::getInt(kWorldKey, 1);
    level = eng::Prefs::getInt(kLevelKey, 1);
    struct Init {
        eng::Ref<eng::ui::InputField>& field;
        std::string text;
    } inits[] = {{worldInput, std::to_string(world)},
                 {levelInput, std::to_string(level)},
                 {numRowInput, "5"},
                 {numColInput, "6"}};
    for (Init& i : inits)
        if (eng::ui::InputField* f = i.field.get()) {
            // Filled silently and before the listener is added, so OnInputValueChanged runs once,
            // from the call after the loop, and not with some fields still blank.
            f->setTextWithoutNotify(i.text);
            f->onValueChanged.add([self = eng::Ref<MakeLevelController>(this)](const std::string&) {
                if (MakeLevelController* c = self.get()) c->OnInputValueChanged();
            });
        }
    OnInputValueChanged();
    UpdateUI();
}

void MakeLevelController::OnInputValueChanged() {
    for (eng::ui::InputField* f : {worldInput.get(), levelInput.get(), numRowInput.get(), numColInput.get()})
        if (f && f->text() == "-") f->setTextWithoutNotify("");
    // An empty or unparsable field gives nullopt, which keeps the last number read while the user
    // is typing.
    auto read = [](eng::ui::InputField* f) -> std::optional<int> {
        if (!f || f->text().empty()) return std::nullopt;
        auto v = eng::parseInt(f->text());
        return v ? std::optional<int>(int(*v)) : std::nullopt;
    };
    if (auto v = read(worldInput.get())) world = *v;
    if (auto v = read(levelInput.get())) level = *v;
    if (auto v = read(numRowInput.get())) {
        numRow = ClampRows(*v);
        if (numRow != *v) numRowInput->setTextWithoutNotify(std::to_string(numRow));
    }
    if (auto v = read(numColInput.get())) {
        // Typing 8 gives numCol 9 and the field is rewritten to 9; the silent setter keeps the
        // handler from being called again from within itself.
        numCol = ClampColumns(*v);
        if (numCol != *v) numColInput->setTextWithoutNotify(std::to_string(numCol));
    }
    if (eng::ui::Text* t = loadLevelText.get())
        t->setText(eng::Resources::exists(GameLevel::ResourcePath(world, level)) ? "Load" : "Add");
}

void MakeLevelController::OnLoadClick() {
    std::optional<GameLevel> loaded;
    if (eng::Resources::exists(GameLevel::ResourcePath(world, level))) {
        loaded = GameLevel::Load(world, level);
        // A file that is there but cannot be read is left alone rather than written over.
        if (!loaded) {
            eng::log::error("LevelMaker: " + GameLevel::ResourcePath(world, level) + " cannot be read; not opened");
            return;
        }
    }
    gameLevel = loaded.value_or(GameLevel{});
    hasLevel = true;
    piecesResult.clear();
    totalTiles = 0;
    pieces.clear();
    listExtraTile.clear();
    doneGeneratePieces = false;
    TileRegion2* r = tileRegion.get();
    if (r) r->DrawField(gameLevel, numCol, numRow);
    // Has to follow DrawField, since it collects from the region's slots, and the piece cells
    // below are matched against listSlots.
    CollectSlots();
    if (!gameLevel.pieces.empty()) {
        if (r) r->DrawPieces(gameLevel);
        for (const LevelPiece& lp : LevelStrings::ParsePieces(gameLevel.pieces)) {
            std::vector<eng::Ref<Tile>> tiles;
            for (eng::Vector2 c : lp.cells)
                for (const auto& s : listSlots)
                    if (Tile* t = s.get(); t && HexGeometry::SameCell(t->position, c)) tiles.push_back(s);
            if (!lp.isExtra) totalTiles += int(lp.cells.size());
            pieces.push_back(std::move(tiles));
        }
        // A level stored with pieces counts as fully divided, so the next GeneratePieces call
        // makes a decoy.
        doneGeneratePieces = true;
        piecesResult = gameLevel.pieces;
    } else if (r) {
        r->RemovePieces();
    }
    UpdateUI();
    eng::Prefs::setInt(kWorldKey, world);
    eng::Prefs::setInt(kLevelKey, level);
    SaveLevel();
    OnInputValueChanged(); // an added level exists now: the caption says so
}

// Takes active background cells only. A cell switched off before this call is left out of
// listSlots and cannot go into a piece; one switched off afterwards can.
void MakeLevelController::CollectSlots() {
    listSlots.clear();
    if (TileRegion2* r = tileRegion.get())
        for (const auto& s : r->slots)
            if (Tile* t = s.get(); t && t->type == Tile::Type::Background && t->IsActive()) listSlots.push_back(s);
    std::stable_sort(listSlots.begin(), listSlots.end(), [](const eng::Ref<Tile>& a, const eng::Ref<Tile>& b) {
        const Tile *x = a.get(), *y = b.get();
        return x->position.x != y->position.x ? x->position.x < y->position.x : x->position.y < y->position.y;
    });
}

void MakeLevelController::GeneratePositions() {
    if (!hasLevel) return;
    CollectSlots();
    // Stones are no slots, but they stay part of the field.
    std::vector<Tile*> field;
    for (const auto& s : listSlots) field.push_back(s.get());
    if (TileRegion2* r = tileRegion.get())
        for (const auto& s : r->slots)
            if (Tile* t = s.get(); t && t->type == Tile::Type::Stone) field.push_back(t);
    std::stable_sort(field.begin(), field.end(), [](const Tile* x, const Tile* y) {
        return x->position.x != y->position.x ? x->position.x < y->position.x : x->position.y < y->position.y;
    });
    std::string positions;
    // A plain cell is written as its text and "|", a stone as its text and ",1|". The joint sort
    // above puts stones in grid order among the slots.
    for (const Tile* t : field) positions += cellText(t->position) + (t->type == Tile::Type::Stone ? ",1|" : "|");
    gameLevel.positions = positions;
    eng::log::info("LevelMaker: positions " + positions);
    UpdateUI();
    SaveLevel();
}

// Candidates are cells of listSlots that are off now. With excludeExtra false, cells of an
// existing piece are dropped; with true, only cells of earlier decoys are, so a decoy may copy
// cells that belong to a real piece.
std::vector<Tile*> MakeLevelController::FreeOffTiles(bool excludeExtra) const {
    std::vector<Tile*> out;
    for (const auto& s : listSlots) {
        Tile* t = s.get();
        if (!t || t->IsActive()) continue;
        bool used = excludeExtra ? contains(listExtraTile, t) : false;
        if (!excludeExtra)
            for (const auto& p : pieces) used = used || contains(p, t);
        if (!used) out.push_back(t);
    }
    return out;
}

// Rewrites the whole string from pieces: cells a and b become "a-b-0,0|", where the closing 0,0
// holds the position of the tray place.
void MakeLevelController::RebuildPiecesResult() {
    piecesResult.clear();
    for (const auto& p : pieces) {
        for (const auto& t : p)
            if (const Tile* tile = t.get()) piecesResult += cellText(tile->position) + "-";
        piecesResult += "0,0|";
    }
}

void MakeLevelController::ActivateAll() {
    if (TileRegion2* r = tileRegion.get())
        for (const auto& s : r->slots)
            if (Tile* t = s.get(); t && t->type == Tile::Type::Background) t->SetActive(true);
}

void MakeLevelController::GeneratePieces() {
    if (!hasLevel || gameLevel.positions.empty()) return;
    TileRegion2* r = tileRegion.get();
    // With 30 mapped cells and pieces of 5, the first five calls only grow pieces and
    // piecesResult, and gameLevel.pieces stays empty in the saved file. The sixth brings
    // totalTiles to 30, and only then does the string enter the level.
    if (!doneGeneratePieces) {
        std::vector<Tile*> off = FreeOffTiles(false);
        if (off.empty()) return;
        pieces.emplace_back(off.begin(), off.end());
        totalTiles += int(off.size());
        RebuildPiecesResult();
        if (totalTiles == int(listSlots.size())) {
            doneGeneratePieces = true;
            gameLevel.pieces = piecesResult;
            if (r) r->DrawPieces(gameLevel);
            // Cells were switched off to form the pieces; left off, they would all be swept into
            // the next decoy.
            ActivateAll();
        }
    } else {
        std::vector<Tile*> off = FreeOffTiles(true);
        if (off.empty()) return;
        std::string entry;
        for (Tile* t : off) {
            entry += cellText(t->position) + "-";
            // These cells stay switched off, so they are remembered to keep the next decoy from
            // taking them again.
            listExtraTile.emplace_back(t);
        }
        entry += "0,0-r|";
        // The tray places set so far are in the level's string, not in piecesResult.
        piecesResult = gameLevel.pieces + entry;
        gameLevel.pieces = piecesResult;
        if (r) r->DrawPieces(gameLevel);
    }
    UpdateUI();
    SaveLevel();
}

void MakeLevelController::UpdateUI() {
    if (eng::ui::Button* b = mapButton.get()) b->setInteractable(hasLevel);
    if (eng::ui::Button* b = piecesButton.get()) b->setInteractable(hasLevel && !gameLevel.positions.empty());
    if (eng::ui::Button* b = applyButton.get()) b->setInteractable(hasLevel && doneGeneratePieces);
}

std::string MakeLevelController::SaveLevel() const {
    // Ends with a newline as the level generator writes them, so reopening a shipped level
    // leaves its file as it was.
    if (levelFolder.empty() || !hasLevel) return {};
    const std::string path = levelFolder + "/" + GameLevel::ResourcePath(world, level) + ".json";
    // Cutting at the last slash turns Levels/World_2/Level_7.json into Levels/World_2 under
    // levelFolder, which must exist before the write. If either step fails, the caller gets an
    // empty path.
    const std::string dir = path.substr(0, path.rfind('/'));
    if (!eng::files::createDir(dir) || !eng::files::writeText(path, gameLevel.ToJson() + "\n")) {
        eng::log::error("LevelMaker: cannot write " + path);
        return {};
    }
    eng::log::info("LevelMaker: wrote " + GameLevel::ResourcePath(world, level));
    return path;
}
