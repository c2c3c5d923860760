/*
 * Builds the puzzle scene in code: the controller, dialogs, canvas layers, templates and buttons.
 * Build creates the controller first, then hands it the region, the labels and the button actions
 * as they come into being. MonoUtils receives the containers and templates from which the board's
 * nodes are made, and the highlight pool goes to the region. Siblings on the canvas are created
 * from back to front, so the order of the calls in Build is also the layering.
 */
#include "tilepuzzle/hexa_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/dialogs.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "monetisation/hint_shop.h"
#include "shell/game_state.h"
#include "shell/level_store.h"
#include "tilepuzzle/grid_tile.h"
#include "tilepuzzle/main_controller.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/piece.h"
#include "tilepuzzle/pooler.h"
#include "tilepuzzle/tile.h"
#include "tilepuzzle/tile_region.h"

using eng::Node;

namespace HexaPuzzleScene {

namespace {

constexpr int kPieceColours = 7;
constexpr eng::Vector2 kFieldCentre{0, 270};
constexpr eng::Vector2 kTrayCentre{0, -560};

// Every container of the board keeps its children's places independent of its own size: its
// pivot and its children's anchors sit at its bottom-left corner.
Node* container(Node* parent, const std::string& name, bool anchoredAtCentre) {
    Node* n = Node::createUI(name, parent);
    // The flag chooses where the container's corner sits: at the middle of the parent, or at the
    // parent's own bottom-left corner. Nested containers pass false, so they share their parent's
    // origin and the same cell has the same local position in each.
    eng::Vector2 a = anchoredAtCentre ? eng::Vector2{0.5f, 0.5f} : eng::Vector2{0, 0};
    n->setAnchors(a, a);
    n->setPivot({0, 0});
    n->setSizeDelta({0, 0});
    n->setAnchoredPosition({0, 0});
    return n;
}

eng::Template cellTemplate(const std::string& name, eng::SpritePtr sprite, Tile::Type type, bool takesTouches) {
    // The lambda is kept by the template and outlives this call, so it captures its values by
    // copy, never by reference.
    return eng::Template(name, [sprite, type, takesTouches](Node& root) {
        root.makeUIRect();
        root.setAnchors({0, 0}, {0, 0});
        root.setPivot({0.5f, 0.5f});
        root.setSizeDelta({Tile::WIDTH, Tile::HEIGHT});
        auto* img = root.addComponent<eng::ui::Image>();
        img->setSprite(sprite);
        // Decides whether a finger can hit the cell or whether the touch goes on to what lies
        // beneath it.
        img->raycastTarget = takesTouches;
        auto* t = root.addComponent<Tile>();
        t->type = type;
        t->image = img;
    });
}

// Like cellTemplate, but with a free size and no Tile component, and it does not take touches. It
// serves for pure decoration such as highlights, shadows and the pattern.
eng::Template imageTemplate(const std::string& name, eng::SpritePtr sprite, eng::Vector2 size) {
    return eng::Template(name, [sprite, size](Node& root) {
        root.makeUIRect();
        root.setAnchors({0, 0}, {0, 0});
        root.setPivot({0.5f, 0.5f});
        root.setSizeDelta(size);
        auto* img = root.addComponent<eng::ui::Image>();
        img->setSprite(sprite);
        img->raycastTarget = false;
    });
}

// The piece's root has no size and no picture of its own. It starts with one child, the shadow
// container, which is handed to the Piece component here so that it need not be searched for by
// name.
eng::Template pieceTemplate() {
    return eng::Template("Piece", [](Node& root) {
        root.makeUIRect();
        root.setAnchors({0, 0}, {0, 0});
        root.setPivot({0.5f, 0.5f});
        root.setSizeDelta({0, 0});
        auto* p = root.addComponent<Piece>();
        Node* shadows = container(&root, "Shadows", false);
        p->shadows = shadows;
    });
}

eng::SpritePtr sprite(const std::string& name) { return eng::SpriteResources::loadSprite("hexa/" + name); }

void buildTopBar(Node* canvas, MainController* mc) {
    // The click handler keeps a Ref and asks it again at each press, so a press after the
    // controller is gone does nothing.
    eng::Ref<MainController> ref(mc);
    auto* pause = UiBuild::TermButton(canvas, "PauseButton", "button_pause", "Pause", {-380, 840}, {240, 120},
                                      Theme::kSecondary);
    pause->onClick.add([] {
        DialogServices::PlayButton();
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    });
    auto* replay = UiBuild::TermButton(canvas, "ReplayButton", "button_replay", "Replay", {380, 840}, {240, 120},
                                       Theme::kSecondary);
    replay->onClick.add([] {
        DialogServices::PlayButton();
        DialogController* dc = DialogController::instance.get();
        if (!dc) return;
        dc->ShowYesNoTerms(
            {"button_replay", "Replay"}, {"hexa_replay_question", "Start this level again from an empty field?"},
            [] {
                // Starting again means an empty field: the layout kept for the level goes first.
                Tarnwick::Utils::SetLevelData(GameState::chosenWorld, GameState::chosenLevel, "");
                // The new scene's MainController::Start reads the stored layout. It finds the
                // empty text and begins with an empty LevelPrefs, which is why the reload must not
                // come before the text is cleared.
                CUtils::ReloadScene(true);
            },
            {}, DialogShow::STACK);
    });
    // The runner adds the level's number after the term when it starts.
    auto* caption = UiBuild::TermLabel(canvas, "LevelText", "level_title", "Level", {0, 840}, {420, 120},
                                       Theme::kFontTitle, Theme::kTextOnColour);
    caption->setFontStyle(eng::ui::FontStyle::Bold);
    mc->levelText = caption;

    auto* hint = UiBuild::TermButton(canvas, "HintButton", "button_hint", "Hint", {360, 690}, {300, 110},
                                     Theme::kPrimary);
    hint->onClick.add([ref] {
        DialogServices::PlayButton();
        if (MainController* m = ref.get()) m->ShowHint();
    });
    // The balance is written into the button's own caption. If the button had no "Label" child,
    // hintText would stay unset and RefreshHintText would skip it.
    if (Node* label = hint->node().find("Label")) mc->hintText = label->getComponent<eng::ui::Text>();
}

} // namespace

eng::Template PauseTemplate() {
    return eng::Template("PauseDialog", [](Node& root) {
        DialogTemplates::Frame f = DialogTemplates::BuildFrame(root, 900, "Paused", false);
        DialogTemplates::TermTitle(f, "pause_title", "Paused");
        auto* d = DialogTemplates::AddDialog<PauseDialog>(f);
        const eng::Vector2 size{Theme::kButtonWidth, Theme::kButtonHeight};
        // The panel's buttons share this reference to the dialog and test it before use, since the
        // dialog may be gone when a click arrives.
        eng::Ref<PauseDialog> ref(d);
        DialogTemplates::TermButton(f.panel, "ContinueButton", "button_continue", "Continue", Theme::kPrimary,
                                    {0, 130}, size)
            ->onClick.add([ref] {
                if (PauseDialog* p = ref.get()) p->Close();
            });
        DialogTemplates::TermButton(f.panel, "ReplayButton", "button_replay", "Replay", Theme::kSecondary, {0, -60},
                                    size)
            ->onClick.add([ref] {
                if (PauseDialog* p = ref.get()) p->OnReplayClick();
            });
        DialogTemplates::TermButton(f.panel, "LevelsButton", "button_levels", "Levels", Theme::kSecondary,
                                    {0, -250}, size)
            ->onClick.add([ref] {
                // Only Close depends on the dialog still being there; the sound and the change of
                // scene follow in either case.
                if (PauseDialog* p = ref.get()) p->Close();
                DialogServices::PlayButton();
                DialogServices::LoadScene(SceneIds::kLevelSelection, true);
            });
    });
}

void Build() {
    auto* mc = AddStandardSceneObjects<MainController>(SceneIds::kHexaPuzzleName, Music::Type::MainMusic);
    auto* pool = mc->node().addComponent<Pooler>();
    pool->objectTemplate = imageTemplate("Highlight", sprite("highlight"), {Tile::WIDTH, Tile::HEIGHT});

    // The list is indexed by DialogType, so a dialog is replaced by assigning to its slot: Pause
    // gets this scene's version and Shop the hint shop. Both changes must come before
    // CreateDialogLayer, which takes the list over by move.
    std::vector<eng::Template> slots = DialogTemplates::Standard();
    slots[size_t(DialogType::Pause)] = PauseTemplate();
    slots[size_t(DialogType::Shop)] = HintShop::ShopTemplate();
    DialogTemplates::CreateDialogLayer(std::move(slots));

    // MainController::ShowHint looks for this component when the balance is zero. Without an
    // enabled Purchaser the hint button would not open the shop.
    auto* purchaser = Node::create("Purchaser")->addComponent<Purchaser>();
    purchaser->iapItems = Purchaser::DefaultItems();

    Node* canvas = UiBuild::NewCanvas("HexaPuzzleCanvas");
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground)->raycastTarget = false;

    // The pattern: enough quadrant copies to cover the design area.
    eng::SpritePtr gridSprite = sprite("grid");
    Node* pattern = container(canvas, "Pattern", true);
    auto* grid = pattern->addComponent<GridTile>();
    // The copies go into the same node that carries the component, whose origin is the middle of
    // the canvas.
    grid->parentTransform = pattern;
    // Without the sprite both counts stay zero and GridTile::onStart returns at once, so the scene
    // just lacks its pattern.
    if (gridSprite) {
        grid->tile = imageTemplate("GridCell", gridSprite, {gridSprite->rect.width, gridSprite->rect.height});
        // Each quadrant has to cover 540 by 960 units, and rounding up avoids a gap at the edge. A
        // sprite 80 wide gives 540 / 80 = 6.75, hence 7 columns reaching 560.
        grid->numRight = int(std::ceil(540 / gridSprite->rect.width));
        grid->numTop = int(std::ceil(960 / gridSprite->rect.height));
    }

    // The tray's panel, under everything of the board.
    Node* trayPanel = UiBuild::Panel(canvas, "TrayPanel", kTrayCentre, {1040, 660}, {0, 0, 0, 0.18f});
    trayPanel->getComponent<eng::ui::Image>()->raycastTarget = false;

    Node* fieldArea = Node::createUI("FieldArea", canvas);
    // The area has no size and only marks a point. The region's container hangs at it, so moving
    // kFieldCentre moves the whole field.
    UiBuild::Place(fieldArea, kFieldCentre, {0, 0});
    Node* regionNode = container(fieldArea, "TileRegion", true);
    auto* region = regionNode->addComponent<TileRegion>();
    region->highlightPool = pool;
    mc->tileRegion = region;

    auto* mu = Node::create("MonoUtils")->addComponent<MonoUtils>();
    // These four containers are siblings drawn in the order of creation: slots, placed pieces,
    // hint ghosts, highlights. Swapping the calls would put, for example, the pieces under their
    // slots.
    mu->backgroundTilesTransform = container(regionNode, "BackgroundTiles", false);
    mu->piecesTransform = container(regionNode, "Pieces", false);
    Node* hints = container(regionNode, "HintPieces", false);
    // One group on the container fades everything placed in it and lets touches through to the
    // pieces below, whatever the raycast setting of the single tiles.
    auto* hintGroup = hints->addComponent<eng::ui::CanvasGroup>();
    hintGroup->alpha = 0.55f;
    hintGroup->blocksRaycasts = false;
    mu->hintPiecesTransform = hints;
    mu->highlightsTransform = container(regionNode, "Highlights", false);

    Node* trayArea = Node::createUI("TrayArea", canvas);
    UiBuild::Place(trayArea, kTrayCentre, {0, 0});
    mu->bottomRegion = trayArea;
    mu->bottomRegionBGTransform = container(trayArea, "BottomRegionBG", true);
    mu->piecesBottomTransform = container(trayArea, "PiecesBottom", true);

    mu->tile_background = cellTemplate("TileBackground", sprite("field"), Tile::Type::Background, false);
    mu->tile_background2 = imageTemplate("TileBackground2", sprite("field_under"), {Tile::WIDTH, Tile::HEIGHT});
    // imageTemplate adds no Tile, so the patch supplies one and marks the under-layer's copies as
    // background.
    mu->tile_background2.patch([](Node& root) { root.addComponent<Tile>()->type = Tile::Type::Background; });
    mu->tile_background_bottom = cellTemplate("TileBottom", sprite("tray"), Tile::Type::Background, false);
    mu->tile_shadow = imageTemplate("TileShadow", sprite("shadow"), {Tile::WIDTH, Tile::HEIGHT});
    mu->tile_stone = cellTemplate("TileStone", sprite("stone"), Tile::Type::Stone, false);
    // The one cell template here that takes touches; slots, stones and tray cells let them pass.
    mu->tile_normal = cellTemplate("TileNormal", sprite("tile_0"), Tile::Type::Normal, true);
    mu->piece = pieceTemplate();
    // The index in this list is the number in the sprite's name, from "tile_0" to "tile_6". A new
    // colour needs both its sprite and a higher kPieceColours.
    for (int i = 0; i < kPieceColours; ++i) mu->tileSprites.push_back(sprite("tile_" + std::to_string(i)));

    buildTopBar(canvas, mc);

    // Created after the tray and the buttons so that a dragged piece is drawn over both. It is
    // anchored at the canvas centre like the other top-level containers.
    Node* drag = container(canvas, "DragRegion", true);
    mu->dragRegion = drag;

    // This scene has no back button on screen, hence the null; the level maker passes its own
    // button here.
    BackKeyRoad::Create(SceneIds::kLevelSelection, nullptr);
    UiBuild::NewEventSystem();
}

} // namespace HexaPuzzleScene
