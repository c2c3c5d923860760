#pragma once
// The level maker's controller: a development tool that writes tile-puzzle levels in the file
// format the game reads (game_level.h).
//
// The round trip, one button each:
//   Load / Add - opens "Levels/World_<world>/Level_<level>" (Add: a new, empty level) and draws
//                its field, or a rectangle of the column and row inputs when it has no
//                positions, and its pieces in the tray;
//   Map        - the cells left switched on become the level's positions;
//   Pieces     - the cells switched off that belong to no piece become one piece; once every
//                mapped cell belongs to a piece the pieces are drawn in the tray, every cell is
//                switched on again, and each later press makes the cells switched off (and not
//                yet used so) into one decoy piece;
//   dragging a piece onto the tray grid sets its tray place;
//   Apply      - nothing (the level is written by every step already).
// Every step ends by writing the level file into `levelFolder`; with no folder (a shipped
// build) nothing is written and the tool can only open levels that exist.
//
// Inputs: a field holding just "-" is emptied; world and level are read when not empty; rows are
// kept to 1..7 and columns to 1..9, where 8 columns become 9 (the odd column count keeps the
// rectangle's two edge columns alike).
// While the controller lives, Tarnwick::Utils::IsMakingLevel() is true. The last world and level
// opened are the plain preferences "level_editor_world" and "level_editor_level" (default 1).
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/base_controller.h"
#include "tilepuzzle/game_level.h"
#include "tilepuzzle/tile.h"

class TileRegion2;

class MakeLevelController : public BaseController {
    ENG_COMPONENT(MakeLevelController, "TilePuzzle.MakeLevelController")
public:
    static eng::Ref<MakeLevelController> instance;
    // The resource folder level files are written to ("<folder>/Levels/World_w/Level_l.json");
    // empty in a shipped build. The app sets it in a development build run from a source tree.
    static std::string levelFolder;

    static constexpr const char* kWorldKey = "level_editor_world";
    static constexpr const char* kLevelKey = "level_editor_level";

    eng::Ref<TileRegion2> tileRegion;
    GameLevel gameLevel;
    bool hasLevel = false;
    eng::Ref<eng::ui::InputField> worldInput, levelInput, numColInput, numRowInput;
    eng::Ref<eng::ui::Text> loadLevelText;
    eng::Ref<eng::ui::Button> mapButton, piecesButton, applyButton;
    int world = 1, level = 1, numRow = 5, numCol = 6;
    // The field cells switched on, in grid order (by column, then row).
    std::vector<eng::Ref<Tile>> listSlots;
    // Cells already used by decoy pieces.
    std::vector<eng::Ref<Tile>> listExtraTile;
    bool doneGeneratePieces = false;
    std::string piecesResult;
    std::vector<std::vector<eng::Ref<Tile>>> pieces;
    int totalTiles = 0;

    static int ClampRows(int rows);
    static int ClampColumns(int columns);

    void OnInputValueChanged();
    void OnLoadClick();
    void GeneratePositions();
    void GeneratePieces();
    void ApplyLevel() {}
    void UpdateUI();
    // Writes the level file (nothing without a folder); the path written, or empty.
    std::string SaveLevel() const;

    void onDestroy() override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<Tile*> FreeOffTiles(bool excludeExtra) const;
    void RebuildPiecesResult();
    void ActivateAll();
    void CollectSlots();
};
