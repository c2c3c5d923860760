/*
 * Builds the level maker's scene: number fields and buttons above, an editable field in the middle
 * and a tray of pieces below. The controller is created first and receives the inputs, buttons and
 * region as they are made, while the buttons call back into it through a checked reference.
 * MonoUtils gets the containers and templates for the field and tray. As in the puzzle scene,
 * later siblings lie on top, which is why the drag layer comes last among the canvas's children
 * made here.
 */
#include "tilepuzzle/level_maker_scene.h"

#include <string>

#include "engine/render/sprite_resources.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/dialog_templates.h"
#include "framework/scene_ids.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "tilepuzzle/make_level_controller.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/piece2.h"
#include "tilepuzzle/tile.h"
#include "tilepuzzle/tile_region2.h"

using eng::Node;

namespace LevelMakerScene {

namespace {

constexpr int kPieceColours = 7;
constexpr eng::Vector2 kFieldCentre{0, 170};
constexpr eng::Vector2 kTrayCentre{0, -570};

// A container whose children's places do not depend on its size: pivot and children's anchors
// at its bottom-left corner, which sits at `at` from the parent's centre.
Node* container(Node* parent, const std::string& name, eng::Vector2 at) {
    Node* n = Node::createUI(name, parent);
    n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->setPivot({0, 0});
    n->setSizeDelta({0, 0});
    n->setAnchoredPosition(at);
    return n;
}

eng::SpritePtr sprite(const std::string& name) { return eng::SpriteResources::loadSprite("hexa/" + name); }

// Makes a hexagonal cell with its Tile component. With `labelled` set it also gets a "Label"
// child, an empty text stretched over the cell that can be filled in later.
eng::Template cellTemplate(const std::string& name, eng::SpritePtr image, Tile::Type type, bool takesTouches,
                           bool labelled) {
    return eng::Template(name, [image, type, takesTouches, labelled](Node& root) {
        root.makeUIRect();
        root.setAnchors({0, 0}, {0, 0});
        root.setPivot({0.5f, 0.5f});
        root.setSizeDelta({Tile::WIDTH, Tile::HEIGHT});
        auto* img = root.addComponent<eng::ui::Image>();
        img->setSprite(image);
        img->raycastTarget = takesTouches;
        auto* t = root.addComponent<Tile>();
        t->type = type;
        t->image = img;
        if (!labelled) return;
        Node* label = root.createUIChild("Label");
        UiBuild::Stretch(label);
        // The text covers the whole cell, so it must not take touches, or it would catch those
        // meant for the cell's image.
        UiBuild::AddText(label, "", 24, Theme::kTextOnColour)->raycastTarget = false;
    });
}

// The board's bottom-left corner for a grid of cells, so that the grid's middle sits at the
// container's origin.
eng::Vector2 centredCorner(int columns, int rows, float scale) {
    // Columns step by 1.5 edges and a hexagon is 2 edges wide, so 3 columns take 1.5 * 2 + 2 = 5
    // edges and the corner lies 2.5 scaled edges left of the middle.
    const float w = ((1.5f * float(columns - 1) + 1) * Tile::EDGE_SIZE + Tile::EDGE_SIZE) * scale;
    // The extra half row leaves room for columns shifted by half a tile: 2 rows take 2.5 tile
    // heights, which puts the corner 1.25 scaled heights below the middle.
    const float h = (float(rows) + 0.5f) * Tile::HEIGHT * scale;
    return {-w / 2, -h / 2};
}

// Makes one number field with its caption above and stores it in `slot`, a reference to the
// controller's own member, so the controller can read it without a search.
void labelledField(Node* canvas, eng::Ref<eng::ui::InputField>& slot, const std::string& name,
                   const std::string& caption, float x) {
    UiBuild::Label(canvas, name + "Caption", caption, {x, 765}, {240, 50}, Theme::kFontSmall, Theme::kTextOnColour);
    eng::ui::InputField* f = eng::ui::makeInputField(canvas, name, {x, 690}, {220, 100}, Theme::kFontBody);
    f->contentType = eng::ui::InputField::ContentType::IntegerNumber;
    // Three characters keep the number at 999 or below. The limit does not check that the number
    // suits a level or a grid, so whoever reads the field has to.
    f->characterLimit = 3;
    slot = f;
}

} // namespace

void Build() {
    // Everything below writes into this controller or refers to it, so it has to exist before the
    // canvas is filled.
    auto* mc = AddStandardSceneObjects<MakeLevelController>(SceneIds::kLevelMakerName);
    DialogTemplates::CreateDialogLayer();
    // The button handlers share this reference and test it on each click instead of holding the
    // bare pointer.
    eng::Ref<MakeLevelController> ref(mc);

    Node* canvas = UiBuild::NewCanvas("LevelMakerCanvas");
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground);

    eng::ui::Button* back = UiBuild::Button(canvas, "BackButton", "Back", {-400, 860}, {220, 100}, Theme::kPrimary);
    UiBuild::Label(canvas, "Title", "Level maker", {110, 860}, {700, 110}, Theme::kFontHeading, Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);

    // The four fields use the same x positions as the four buttons under them, 260 units apart, so
    // a change in one row needs the same change in the other.
    labelledField(canvas, mc->worldInput, "WorldInput", "World", -390);
    labelledField(canvas, mc->levelInput, "LevelInput", "Level", -130);
    labelledField(canvas, mc->numColInput, "ColumnsInput", "Columns", 130);
    labelledField(canvas, mc->numRowInput, "RowsInput", "Rows", 390);

    const eng::Vector2 buttonSize{230, 110};
    auto* load = UiBuild::Button(canvas, "LoadButton", "Add", {-390, 560}, buttonSize, Theme::kPrimary);
    load->onClick.add([ref] {
        if (MakeLevelController* c = ref.get()) c->OnLoadClick();
    });
    // The controller gets the caption itself, not just the button, so it can change the word "Add"
    // while the scene runs.
    if (Node* label = load->node().find("Label")) mc->loadLevelText = label->getComponent<eng::ui::Text>();
    auto* map = UiBuild::Button(canvas, "MapButton", "Map", {-130, 560}, buttonSize, Theme::kSecondary);
    map->onClick.add([ref] {
        if (MakeLevelController* c = ref.get()) c->GeneratePositions();
    });
    auto* piecesButton = UiBuild::Button(canvas, "PiecesButton", "Pieces", {130, 560}, buttonSize, Theme::kSecondary);
    piecesButton->onClick.add([ref] {
        if (MakeLevelController* c = ref.get()) c->GeneratePieces();
    });
    auto* apply = UiBuild::Button(canvas, "ApplyButton", "Apply", {390, 560}, buttonSize, Theme::kPositive);
    apply->onClick.add([ref] {
        if (MakeLevelController* c = ref.get()) c->ApplyLevel();
    });
    // The controller also keeps these three buttons. Their click actions are already bound above,
    // so this gives it access to the buttons and does not add a second handler.
    mc->mapButton = map;
    mc->piecesButton = piecesButton;
    mc->applyButton = apply;

    // The field: at most 9 columns by 7 rows, drawn around its middle.
    Node* fieldArea = container(canvas, "FieldArea", kFieldCentre);
    Node* regionNode = container(fieldArea, "TileRegion2", {0, 0});
    mc->tileRegion = regionNode->addComponent<TileRegion2>();
    Node* fieldCells = container(regionNode, "BackgroundTiles", {0, 0});

    Node* trayPanel = UiBuild::Panel(canvas, "TrayPanel", kTrayCentre, {1040, 660}, {0, 0, 0, 0.18f});
    trayPanel->getComponent<eng::ui::Image>()->raycastTarget = false;
    // The tray's grid has a fixed size, so its corner can be worked out once here. The scale must
    // be the one its cells are drawn with, or the grid would sit off the panel's middle.
    const eng::Vector2 trayCorner =
        kTrayCentre + centredCorner(TileRegion2::kTrayColumns, TileRegion2::kTrayRows, HexGeometry::SCALED_TILE);
    Node* trayCells = container(canvas, "BottomRegionBG", trayCorner);
    // Cells and pieces share one corner, so equal local positions fall on the same spot. The
    // pieces' container comes second and is drawn above the cells.
    Node* trayPieces = container(canvas, "PieceRegion", trayCorner);

    auto* mu = Node::create("MonoUtils")->addComponent<MonoUtils>();
    mu->backgroundTilesTransform = fieldCells;
    mu->bottomRegionBGTransform = trayCells;
    mu->bottomRegion = trayCells;
    mu->pieceRegion = trayPieces;
    // Field cells take touches and carry a label. Stones are labelled too but let touches pass,
    // and the tray's cells have neither.
    mu->tile_background = cellTemplate("MakerCell", sprite("field"), Tile::Type::Background, true, true);
    mu->tile_stone = cellTemplate("MakerStone", sprite("stone"), Tile::Type::Stone, false, true);
    mu->tile_background_bottom = cellTemplate("MakerTrayCell", sprite("field"), Tile::Type::Background, false, false);
    mu->tile_normal = cellTemplate("MakerPieceTile", sprite("tile_0"), Tile::Type::Normal, true, false);
    // The root is a bare anchor point without size or image, carrying just the component.
    mu->piece2 = eng::Template("Piece2", [](Node& root) {
        root.makeUIRect();
        root.setAnchors({0, 0}, {0, 0});
        root.setPivot({0.5f, 0.5f});
        root.setSizeDelta({0, 0});
        root.addComponent<Piece2>();
    });
    for (int i = 0; i < kPieceColours; ++i) mu->tileSprites.push_back(sprite("tile_" + std::to_string(i)));

    // Over everything: a dragged piece.
    mu->dragRegion = container(canvas, "DragRegion", {0, 0});

    // The Back button got no click handler above; it is handed over here together with the scene
    // it should lead to.
    BackKeyRoad::Create(SceneIds::kStartMenu, back);
    UiBuild::NewEventSystem();
}

} // namespace LevelMakerScene
