// The level maker driven through the frame loop: taps on its fields, buttons and cells, typing
// into its inputs, a piece dragged with the pointer; the files it writes are read back by the
// game's own level loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"
#include "framework/scene_ids.h"
#include "shell/level_store.h"
#include "tilepuzzle/game_level.h"
#include "tilepuzzle/level_maker_scene.h"
#include "tilepuzzle/make_level_controller.h"
#include "tilepuzzle/piece2.h"
#include "tilepuzzle/tile_region2.h"

namespace fs = std::filesystem;
using eng::Vector2;

namespace {

// Gives each test a temporary folder that is both the game's resource root and the maker's output
// folder, so whatever the maker writes is what GameLevel::Load reads. The process id and test name
// in the path keep parallel runs apart, and the shipped assets are only copied from.
class LevelMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A resource folder of its own: one shipped level and the puzzle's sprites.
        folder = fs::temp_directory_path() / ("maker-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        const fs::path shipped = fs::path(MENAGERIE_SOURCE_DIR) / "assets/resources";
        fs::create_directories(folder / "Levels/World_1");
        // The only level present at the start; for any other number the maker has to offer "Add".
        fs::copy_file(shipped / "Levels/World_1/Level_1.json", folder / "Levels/World_1/Level_1.json");
        fs::copy(shipped / "hexa", folder / "hexa", fs::copy_options::recursive);
        eng::Resources::setRoot(folder.string());
        MakeLevelController::levelFolder = folder.string();
        runner = std::make_unique<eng::test::Runner>();
        // An empty scene to leave the maker for, which the last test uses to see maker mode end.
        runner->scenes().add(0, "Start", [] {});
        runner->scenes().add(SceneIds::kLevelMaker, SceneIds::kLevelMakerName, LevelMakerScene::Build);
        ASSERT_TRUE(runner->start());
        runner->engine().loadScene(SceneIds::kLevelMaker);
        runner->runSeconds(0.6); // the fader uncovers the scene
        mc = MakeLevelController::instance.get();
        ASSERT_NE(mc, nullptr);
        board = TileRegion2::instance.get();
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override {
        // The runner goes first, while the folder and both paths still stand, so nothing in the
        // scene outlives the files it may use.
        runner.reset();
        MakeLevelController::levelFolder.clear();
        eng::Resources::setRoot("");
        fs::remove_all(folder);
    }

    static eng::Node* Find(const std::string& name) { return eng::findByName(name); }
    void Tap(eng::Node& n) {
        ASSERT_TRUE(eng::ui::tapNode(n)) << n.name();
        runner->runFrames(3);
    }
    // The button must exist in the scene: the lookup result is dereferenced before Tap can check
    // anything.
    void Press(const std::string& button) { ASSERT_NO_FATAL_FAILURE(Tap(*Find(button))); }
    // Taps the input, clears it with backspaces and types the text.
    void Type(eng::ui::InputField* f, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(Tap(f->node()));
        // One backspace for each byte, which equals one for each character as long as the input
        // holds plain digits or a minus sign. The length is read after the tap, and the step lets
        // the input empty itself before the new text arrives.
        for (size_t i = f->text().size(); i > 0; --i) eng::Input::injectBackspace();
        runner->step();
        eng::Input::injectText(text);
        runner->runFrames(2);
    }
    // Finds a cell of the field by its coordinates. Exact comparison of floats works because they
    // are whole numbers. The result is null for a cell outside the map, so Click may only be given
    // cells that exist.
    Tile* Cell(int c, int r) const {
        for (auto& s : board->slots)
            if (s->position == Vector2{float(c), float(r)}) return s.get();
        return nullptr;
    }
    void Click(int c, int r) { ASSERT_NO_FATAL_FAILURE(Tap(Cell(c, r)->node())); }
    static Vector2 ScreenOf(const eng::Node& n) { return *eng::ui::screenCentreOf(n); }
    // A finger on the piece's anchor tile, moved in steps onto the centre of a tray cell.
    void DragTo(Piece2* p, Vector2 trayCell) {
        // Both ends are taken before the press, since the piece's own tile moves along with the
        // pointer.
        const Vector2 from = ScreenOf(p->tileCenter()->node());
        const Vector2 to = ScreenOf(board->BottomSlotAt(trayCell)->node());
        eng::Input::injectPointerDown(from);
        runner->step();
        // Eight equal moves with a frame after each, so the drag code sees a path rather than one
        // jump from press to release.
        for (int i = 1; i <= 8; ++i) {
            eng::Input::injectPointerMove(from + (to - from) * (float(i) / 8));
            runner->step();
        }
        eng::Input::injectPointerUp(to);
        runner->runFrames(2);
    }
    bool Interactable(const eng::Ref<eng::ui::Button>& b) const { return b->interactable(); }
    // A file that is missing or can't be opened reads as an empty string.
    std::string FileOf(int world, int level) const {
        std::ifstream in(folder / (GameLevel::ResourcePath(world, level) + ".json"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
    std::unique_ptr<eng::test::Runner> runner;
    // Both pointers are borrowed from the loaded scene and must not be used once another scene has
    // replaced it.
    MakeLevelController* mc = nullptr;
    TileRegion2* board = nullptr;
};

} // namespace

TEST_F(LevelMakerTest, OpensAShippedLevelWithItsFieldAndItsPiecesOnTheirTrayPlaces) {
    EXPECT_TRUE(Tarnwick::Utils::IsMakingLevel());
    EXPECT_EQ(mc->worldInput->text(), "1");
    EXPECT_EQ(mc->numColInput->text(), "6");
    EXPECT_EQ(mc->numRowInput->text(), "5");
    EXPECT_EQ(mc->loadLevelText->text(), "Load");
    // Nothing can be saved as a map until a level has been opened or added.
    EXPECT_FALSE(Interactable(mc->mapButton));
    EXPECT_EQ(board->bottomSlots.size(), size_t(TileRegion2::kTrayColumns * TileRegion2::kTrayRows));
    // Read before the button is pressed, because opening a level writes its file again and the
    // comparison below needs the earlier text.
    const std::string shipped = FileOf(1, 1);

    Press("LoadButton");
    ASSERT_EQ(board->slots.size(), 9u);
    EXPECT_EQ(Cell(2, 1)->node().find("Label")->getComponent<eng::ui::Text>()->text(), "2,1");
    ASSERT_EQ(board->pieces.size(), 3u);
    // Tray coordinates as the level file stores them, in the order of its pieces.
    const Vector2 places[] = {{0, 14}, {4, 14}, {8, 13}};
    for (size_t i = 0; i < 3; ++i) {
        Piece2* p = board->pieces[i].get();
        EXPECT_EQ(p->bottomPosition, places[i]);
        // Drawn on that tray cell.
        EXPECT_NEAR((ScreenOf(p->tileCenter()->node()) - ScreenOf(board->BottomSlotAt(places[i])->node())).magnitude(),
                    0, 0.5f);
    }
    EXPECT_TRUE(mc->doneGeneratePieces);
    // This level already has its map and its pieces, so every stage is open at once, unlike a new
    // level, which unlocks them one by one.
    EXPECT_TRUE(Interactable(mc->mapButton) && Interactable(mc->piecesButton) && Interactable(mc->applyButton));
    // Opening writes the level back as it was.
    EXPECT_EQ(GameLevel::Parse(FileOf(1, 1))->ToJson(), GameLevel::Parse(shipped)->ToJson());
    EXPECT_EQ(FileOf(1, 1), shipped) << "an opened, unchanged level must leave its file byte for byte";
    EXPECT_EQ(eng::Prefs::getInt(MakeLevelController::kWorldKey), 1);
}

TEST_F(LevelMakerTest, MakesALevelFromARectangleToPiecesPlacedInTheTray) {
    // World 7 has no folder here, so the caption turns to "Add" and the press builds a new
    // rectangle of 3 columns by 2 rows, which is 6 cells.
    ASSERT_NO_FATAL_FAILURE(Type(mc->worldInput.get(), "7"));
    EXPECT_EQ(mc->loadLevelText->text(), "Add");
    ASSERT_NO_FATAL_FAILURE(Type(mc->numColInput.get(), "3"));
    ASSERT_NO_FATAL_FAILURE(Type(mc->numRowInput.get(), "2"));
    Press("LoadButton");
    ASSERT_EQ(board->slots.size(), 6u);
    EXPECT_EQ(mc->loadLevelText->text(), "Load"); // added: the file exists now
    EXPECT_TRUE(Interactable(mc->mapButton));
    // The stages unlock in order: the map first, then the pieces, and applying only when the
    // pieces use up the map.
    EXPECT_FALSE(Interactable(mc->piecesButton));

    // A cell switched off is left out of the map.
    ASSERT_NO_FATAL_FAILURE(Click(2, 1));
    EXPECT_FALSE(Cell(2, 1)->IsActive());
    // The product is zero if either the tint or the colour is transparent, so the check holds
    // whichever one hides the cell.
    EXPECT_EQ(Cell(2, 1)->image->tint().a * Cell(2, 1)->image->color().a, 0);
    Press("MapButton");
    // Cells are written column by column with rows rising; 2,1 is missing as it was switched off.
    EXPECT_EQ(mc->gameLevel.positions, "0,0|0,1|1,0|1,1|2,0|");
    EXPECT_TRUE(Interactable(mc->piecesButton));
    EXPECT_FALSE(Interactable(mc->applyButton));

    // Two cells, then the other three: two pieces, and only then are they drawn.
    ASSERT_NO_FATAL_FAILURE(Click(0, 0));
    ASSERT_NO_FATAL_FAILURE(Click(0, 1));
    Press("PiecesButton");
    // The cells of the piece come first and its tray place last; a new piece starts at tray place
    // 0,0.
    EXPECT_EQ(mc->piecesResult, "0,0-0,1-0,0|");
    EXPECT_TRUE(board->pieces.empty());
    Press("PiecesButton"); // nothing new switched off: nothing happens
    EXPECT_EQ(mc->pieces.size(), 1u);
    // With 0,0 and 0,1 already taken, these three are all that is left of the five cells. The next
    // press therefore ends the division into pieces, draws both of them and switches the cells on
    // again.
    for (auto [c, r] : {std::pair{1, 0}, {1, 1}, {2, 0}}) ASSERT_NO_FATAL_FAILURE(Click(c, r));
    Press("PiecesButton");
    EXPECT_TRUE(mc->doneGeneratePieces);
    EXPECT_EQ(mc->gameLevel.pieces, "0,0-0,1-0,0|1,0-1,1-2,0-0,0|");
    EXPECT_EQ(board->pieces.size(), 2u);
    EXPECT_TRUE(Cell(0, 0)->IsActive() && Cell(1, 1)->IsActive());
    EXPECT_TRUE(Interactable(mc->applyButton));
    // Afterwards a press makes a decoy of what is switched off.
    ASSERT_NO_FATAL_FAILURE(Click(1, 1));
    Press("PiecesButton");
    EXPECT_EQ(mc->gameLevel.pieces, "0,0-0,1-0,0|1,0-1,1-2,0-0,0|1,1-0,0-r|");
    ASSERT_EQ(board->pieces.size(), 3u);

    // Every piece stands on tray cell 0,0; the decoy is on top. It goes to 5,3; the next piece
    // cannot go where the decoy is now and goes back, then lands on 8,3.
    Piece2* decoy = board->pieces[2].get();
    Piece2* second = board->pieces[1].get();
    // The decoy has to go first: while the pieces lie stacked on 0,0 it is the one on top that a
    // touch there reaches.
    ASSERT_NO_FATAL_FAILURE(DragTo(decoy, {5, 3}));
    EXPECT_EQ(decoy->bottomPosition, (Vector2{5, 3}));
    // Tray place 5,3 now belongs to the decoy, so the drop is refused and the piece keeps its
    // earlier place of 0,0.
    ASSERT_NO_FATAL_FAILURE(DragTo(second, {5, 3}));
    EXPECT_EQ(second->bottomPosition, (Vector2{0, 0}));
    EXPECT_EQ(second->status, Piece::Status::OnBottom);
    ASSERT_NO_FATAL_FAILURE(DragTo(second, {8, 3}));
    EXPECT_EQ(second->bottomPosition, (Vector2{8, 3}));

    // The game's loader reads what was written.
    auto written = GameLevel::Load(7, 1);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->positions, "0,0|0,1|1,0|1,1|2,0|");
    // The drags changed only the tray places: the second entry now ends in 8,3 and the decoy in
    // 5,3 before its "r". The first piece was never moved and keeps 0,0.
    EXPECT_EQ(written->pieces, "0,0-0,1-0,0|1,0-1,1-2,0-8,3|1,1-5,3-r|");
    auto pieces = LevelStrings::ParsePieces(written->pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].bottomPosition, (Vector2{8, 3}));
    EXPECT_TRUE(pieces[2].isExtra);
    EXPECT_EQ(LevelStrings::ParsePositions(written->positions).size(), 5u);
}

TEST_F(LevelMakerTest, InputsKeepRowsAndColumnsInRangeAndEmptyALoneMinus) {
    // Columns stay within 1 to 9 and rows within 1 to 7, so 12 columns become 9 and -3 rows become
    // 1. Typing 8 columns gives 9, although 8 is within the range. A lone minus leaves the input
    // empty while the number behind it reads 1.
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        int value;
    } cases[] = {
        {"ColumnsInput", "0", "1", 1},  {"ColumnsInput", "7", "7", 7},  {"ColumnsInput", "8", "9", 9},
        {"ColumnsInput", "12", "9", 9}, {"RowsInput", "0", "1", 1},     {"RowsInput", "8", "7", 7},
        {"RowsInput", "-3", "1", 1},    {"RowsInput", "-", "", 1},      {"WorldInput", "-", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        auto* f = Find(c.field)->getComponent<eng::ui::InputField>();
        ASSERT_NO_FATAL_FAILURE(Type(f, c.typed));
        EXPECT_EQ(f->text(), c.shown);
        const std::string field = c.field;
        // Picks the number that belongs to the field; any name other than the columns or rows
        // input means the world.
        EXPECT_EQ(field == "ColumnsInput" ? mc->numCol : field == "RowsInput" ? mc->numRow : mc->world, c.value);
    }
    // The clamped columns shape the rectangle.
    ASSERT_NO_FATAL_FAILURE(Type(mc->worldInput.get(), "9"));
    ASSERT_NO_FATAL_FAILURE(Type(mc->numColInput.get(), "8"));
    ASSERT_NO_FATAL_FAILURE(Type(mc->numRowInput.get(), "2"));
    Press("LoadButton");
    // The 8 typed for the columns became 9, so two rows give 9 * 2 = 18 cells.
    EXPECT_EQ(board->slots.size(), 18u);
}

TEST_F(LevelMakerTest, ADamagedLevelFileIsNotOpenedNorWrittenOver) {
    { std::ofstream(folder / "Levels/World_1/Level_2.json") << "{\"positions\": 5"; }
    ASSERT_NO_FATAL_FAILURE(Type(mc->levelInput.get(), "2"));
    // The caption goes by the file being there, not by whether it can be read, so a damaged file
    // still offers "Load".
    EXPECT_EQ(mc->loadLevelText->text(), "Load");
    Press("LoadButton");
    // Opening normally writes the level back; without a level there is nothing to write, and the
    // damaged text stays as it was for someone to repair.
    EXPECT_FALSE(mc->hasLevel);
    EXPECT_TRUE(board->slots.empty());
    EXPECT_EQ(FileOf(1, 2), "{\"positions\": 5");
}

TEST_F(LevelMakerTest, MakerModeEndsWithTheSceneAndWithoutAFolderNothingIsWritten) {
    // Cleared after SetUp, so the scene is already open and only the later presses meet the empty
    // path.
    MakeLevelController::levelFolder.clear();
    ASSERT_NO_FATAL_FAILURE(Type(mc->worldInput.get(), "8"));
    Press("LoadButton");
    Press("MapButton");
    EXPECT_FALSE(fs::exists(folder / "Levels/World_8"));
    // No file was made, so the caption does not change to "Load" as it does after a successful
    // add.
    EXPECT_EQ(mc->loadLevelText->text(), "Add");

    // From here on mc and board belong to a scene that is gone; only the static flag and the
    // runner are used.
    runner->engine().loadScene(0);
    runner->runFrames(2);
    EXPECT_FALSE(Tarnwick::Utils::IsMakingLevel());
}
