/*
 * Plays whole levels through the puzzle scene and checks what its controller does around the
 * board: completion, replay, saved layouts, gifts, hints and navigation. The tests open a level
 * through the fixture, place or drag pieces, and let the runner advance time until a fade or
 * dialog is due. Unlocked levels, saved layouts, received gifts and the hint balance outlast a
 * scene, so tests set the values they depend on before opening a level. Opening or replaying can
 * replace the scene's objects, so pointers to them are fetched again afterwards. The grid test at
 * the end needs none of this and uses a runner of its own.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/ui/image.h"
#include "framework/progress_events.h"
#include "monetisation/hint_shop.h"
#include "shell/level_controller.h"
#include "shell/level_store.h"
#include "tests/framework/milestone_recorder.h"
#include "tests/tilepuzzle/puzzle_fixture.h"
#include "tilepuzzle/grid_tile.h"

using eng::Vector2;

namespace {

class MainControllerTest : public PuzzleFixture {
protected:
    // Places the real pieces on their solution places in list order and leaves the last ones in
    // the tray; with three real pieces and left = 1, the first two are placed. Decoys are not
    // counted. Writing the condition as a sum avoids an unsigned subtraction, so a left larger
    // than the number of pieces simply places none.
    void SolveAllBut(size_t left) {
        std::vector<Piece*> real;
        for (Piece* p : Pieces())
            if (!p->isExtra) real.push_back(p);
        for (size_t i = 0; i + left < real.size(); ++i) ASSERT_NO_FATAL_FAILURE(PlaceAt(real[i], real[i]->center));
    }
    int Ghosts() const { return int(board->hintPieces.size()); }
};

} // namespace

TEST_F(MainControllerTest, CompletionUnlocksOnlyTheNextLevelAndOpensTheDialogAfterTheFade) {
    // The reports the achievements count: one per first solve.
    MilestoneRecorder recorder;
    std::vector<ProgressEvents::Milestone>& reports = recorder.reports;
    // Solving level 5 while it is the newest unlocked level moves the mark to 6 and is reported.
    // With 9 already unlocked the same level is a repeat: the mark must not fall back to 6 and no
    // report is sent.
    for (auto [unlocked, after] : {std::pair{5, 6}, {9, 9}}) {
        SCOPED_TRACE(unlocked);
        reports.clear();
        LevelController::SetUnlockLevel(1, unlocked);
        // Without this, the second pass could begin with the layout left over from the first.
        Tarnwick::Utils::SetLevelData(1, 5, "");
        ASSERT_NO_FATAL_FAILURE(Open(1, 5));
        int tiles = 0;
        for (Piece* p : Pieces()) tiles += p->isExtra ? 0 : int(p->tiles.size());
        ASSERT_NO_FATAL_FAILURE(SolveAllBut(0));
        EXPECT_FALSE(GameState::canPlay);
        EXPECT_EQ(LevelController::GetUnlockLevel(1), after);
        EXPECT_EQ(reports.size(), unlocked == 5 ? 1u : 0u) << "only a first solve is reported";
        // The dialog waits longer the more tiles there are to fade: ten real tiles give 0.7 + 0.03
        // * 10 = 1.0 second. The checks below look 0.05 seconds before and after that moment.
        const double delay = 0.7 + 0.03 * tiles;
        runner->runSeconds(delay - 0.05);
        EXPECT_EQ(CurrentDialog(), -1);
        runner->runSeconds(0.1);
        EXPECT_EQ(CurrentDialog(), int(DialogType::Complete));
        // Every tile has faded out.
        for (Piece* p : Pieces()) {
            if (p->isExtra) continue;
            for (auto& t : p->tiles) EXPECT_EQ(t->image->tint().a, 0);
        }
    }
}

TEST_F(MainControllerTest, ReplayAfterCompletionBringsThePiecesBackOpaqueAndPlayable) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 2));
    ASSERT_NO_FATAL_FAILURE(SolveAllBut(0));
    // Covers the fade and the opening of the dialog, whose delay grows with the number of tiles.
    runner->runSeconds(2);
    ASSERT_EQ(CurrentDialog(), int(DialogType::Complete));
    eng::Node* replay = DialogController::instance->current->node().find("Panel/ReplayButton");
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(eng::ui::tapNode(*replay));
    runner->runSeconds(1.5);
    EXPECT_TRUE(GameState::canPlay);
    for (Piece* p : Pieces()) {
        EXPECT_EQ(p->status, Piece::Status::OnBottom);
        // The completion fade left these tints at zero, so replay has to restore them or the
        // pieces would be there but invisible.
        for (auto& t : p->tiles) EXPECT_EQ(t->image->tint().a, 1);
    }
    // A cover left behind would make its slot refuse the next piece.
    for (const auto& s : board->slots) EXPECT_FALSE(s.tile->hasCover);
    Piece* p = Real(0);
    // A real drag, unlike PlaceAt, also shows that the pieces take touches again.
    Drag(p, SlotScreen(p->center));
    EXPECT_EQ(p->status, Piece::Status::OnBoard);
}

TEST_F(MainControllerTest, AHalfDoneLevelComesBackAndADamagedLayoutStartsEmpty) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 10));
    Piece* first = Real(0);
    // The drop itself has to save the layout, as the level is opened again straight afterwards
    // with no other step between.
    Drag(first, SlotScreen(first->center));
    ASSERT_EQ(first->status, Piece::Status::OnBoard);
    // Kept as a measure for the damaged layouts below: starting over must not leave a second set
    // of tray cells.
    const int trayCells = int(MonoUtils::instance->bottomRegionBGTransform->childCount());

    ASSERT_NO_FATAL_FAILURE(Open(2, 10));
    EXPECT_EQ(Real(0)->status, Piece::Status::OnBoard);
    EXPECT_TRUE(HexGeometry::SameCells(Real(0)->boardPositions, Real(0)->defaultPositions));
    EXPECT_EQ(Real(1)->status, Piece::Status::OnBottom);

    const std::string a = std::to_string(Real(0)->id), b = std::to_string(Real(1)->id);
    const std::string cell = Tarnwick::Utils::ConvertToString(Real(0)->center);
    // Each text replaces the saved layout in turn. The second one names two pieces that exist and
    // puts both on the first piece's centre, so only their overlap is wrong.
    const std::string damaged[] = {
        "{not json",
        // Two pieces over the same cells.
        R"({"piecesPrefs":[{"id":)" + a + R"(,"boardPosition":")" + cell + R"("},{"id":)" + b +
            R"(,"boardPosition":")" + cell + R"("}]})",
        // A piece off the field.
        R"({"piecesPrefs":[{"id":)" + a + R"(,"boardPosition":"40,40"}]})",
        R"({"piecesPrefs":[{"id":)" + a + R"(,"boardPosition":"x,1"}]})",
    };
    for (const std::string& data : damaged) {
        SCOPED_TRACE(data);
        Tarnwick::Utils::SetLevelData(2, 10, data);
        ASSERT_NO_FATAL_FAILURE(Open(2, 10));
        // A layout is taken whole or not at all: in the overlapping case the first piece would fit
        // by itself, yet it has to be in the tray too.
        for (Piece* p : Pieces()) EXPECT_EQ(p->status, Piece::Status::OnBottom);
        for (const auto& s : board->slots) EXPECT_FALSE(s.tile->hasCover);
        EXPECT_EQ(int(MonoUtils::instance->bottomRegionBGTransform->childCount()), trayCells);
        // One node per piece, so a restore given up halfway leaves no extra pieces behind.
        EXPECT_EQ(int(MonoUtils::instance->piecesBottomTransform->childCount()), int(Pieces().size()));
    }
}

TEST_F(MainControllerTest, TheGiftOfEveryFourthLevelFromThreeOnIsHandedOutOnce) {
    const int before = GameState::hint.GetValue();
    // Gift levels are 3, 7, 11 and so on, those that leave 3 when divided by 4.
    ASSERT_NO_FATAL_FAILURE(Open(2, 7));
    // The gift counts as received once the level opens, before the box is tapped, so leaving
    // without opening it does not bring it back.
    EXPECT_TRUE(Tarnwick::Utils::IsGiftReceived(2, 7));
    runner->runSeconds(0.3);
    EXPECT_EQ(CurrentDialog(), int(DialogType::LevelGift));
    eng::Node* open = DialogController::instance->current->node().find("Panel/Before/OpenButton");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(eng::ui::tapNode(*open));
    runner->runSeconds(1.5);
    const int gained = GameState::hint.GetValue() - before;
    // The amount is random, so the test takes either value and then looks for the resulting
    // balance in the scene's hint text.
    EXPECT_TRUE(gained == 1 || gained == 2) << gained;
    EXPECT_NE(MainController::instance->hintText->text().find(std::to_string(before + gained)), std::string::npos);

    // Level 7 has given its gift already, level 4 is not a gift level, and level 3 has not been
    // opened in this world yet.
    for (auto [level, gift] : {std::pair{7, false}, {4, false}, {3, true}}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(Open(2, level));
        runner->runSeconds(0.5);
        EXPECT_EQ(CurrentDialog() == int(DialogType::LevelGift), gift);
    }
}

TEST_F(MainControllerTest, AHintIsSpentOnlyForAGhostAndNoHintOpensTheShop) {
    GameState::hint.SetValue(3);
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    MainController* mc = MainController::instance.get();
    mc->ShowHint();
    runner->runSeconds(0.5);
    ASSERT_EQ(Ghosts(), 1);
    EXPECT_EQ(GameState::hint.GetValue(), 2);
    // The ghost stands on its piece's solution place at full size and takes no touches.
    Piece* ghost = board->hintPieces[0].get();
    // A ghost carries the id of the piece it stands for, which is how its solution place is found.
    Piece* hinted = nullptr;
    for (Piece* p : Pieces())
        if (p->id == ghost->id) hinted = p;
    ASSERT_NE(hinted, nullptr);
    EXPECT_NEAR(ghost->node().localScale().x, 1, 1e-4);
    EXPECT_LT(std::hypot(Screen(ghost->tileCenter()->node()).x - SlotScreen(hinted->center).x,
                         Screen(ghost->tileCenter()->node()).y - SlotScreen(hinted->center).y),
              0.5f);
    // The touch at the ghost's centre must reach something else or nothing, or the ghost would
    // block the piece meant to be dropped there.
    EXPECT_EQ(eng::ui::hitTestNode(ghost->tileCenter()->node()).receiver != &ghost->tileCenter()->node(), true);

    // Every real piece in place: nothing to show, nothing spent.
    ASSERT_NO_FATAL_FAILURE(Open(1, 2));
    runner->runSeconds(1);
    const int left = GameState::hint.GetValue();
    // Leaves exactly one real piece in the tray, so there is only one thing a hint can show.
    ASSERT_NO_FATAL_FAILURE(SolveAllBut(1));
    Piece* last = nullptr;
    for (Piece* p : Pieces())
        if (!p->isExtra && p->status == Piece::Status::OnBottom) last = p;
    ASSERT_NE(last, nullptr);
    // Opening the second level loaded the scene again, so the controller has to be fetched anew.
    mc = MainController::instance.get();
    mc->ShowHint();
    EXPECT_EQ(GameState::hint.GetValue(), left - 1);
    mc->ShowHint();
    EXPECT_EQ(GameState::hint.GetValue(), left - 1) << "the one piece left is hinted already";

    // The one piece left is still hinted, so there is nothing new to show; the shop opens all the
    // same, because an empty balance decides first.
    GameState::hint.SetValue(0);
    mc->ShowHint();
    runner->runSeconds(0.5);
    EXPECT_EQ(CurrentDialog(), int(DialogType::Shop));
    EXPECT_EQ(GameState::hint.GetValue(), 0);
}

TEST_F(MainControllerTest, AMisplacedPieceWithNoFreePlaceForItsShapeGivesWayToTheNext) {
    // A piece of shape A lies off its place while a decoy of the same shape covers that place:
    // its shape has no free solution place left, so the single-tile piece in the tray is
    // hinted instead.
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("hexa_hint_" + std::to_string(::getpid()));
    fs::create_directories(root / "Levels" / "World_9");
    std::ofstream(root / "Levels" / "World_9" / "Level_1.json")
        << R"({"positions":"0,0|0,1|2,0|2,1|4,0|","pieces":"0,0-0,1-0,0|4,0-3,0|0,0-0,1-6,0-r|"})";
    // The test framework has already run SetUp, so the fixture is closed and built again to take
    // up the new resource root. The framework's own TearDown later closes this second one.
    TearDown();
    resourceRoot = root.string();
    SetUp();
    GameState::hint.SetValue(5);
    ASSERT_NO_FATAL_FAILURE(Open(9, 1));
    // The decoy goes down first and covers 0,0 and 0,1, the solution place of the first piece.
    // That piece then takes 2,0 and 2,1, which leaves 4,0 as the only free cell, and only the
    // piece with id 1 belongs there.
    ASSERT_NO_FATAL_FAILURE(PlaceAt(Pieces()[2], {0, 0}));
    ASSERT_NO_FATAL_FAILURE(PlaceAt(Pieces()[0], {2, 0}));
    MainController::instance->ShowHint();
    ASSERT_EQ(Ghosts(), 1);
    EXPECT_EQ(board->hintPieces[0]->id, 1);
    EXPECT_EQ(GameState::hint.GetValue(), 4);
    std::error_code ec;
    // The error code form does not throw, so a folder that can't be removed does not fail the
    // test.
    fs::remove_all(root, ec);
}

TEST_F(MainControllerTest, TheButtonsAndTheBackKeyLeadWhereTheySay) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    Piece* p = Real(0);
    Drag(p, SlotScreen(p->center));
    // Shows that the drop was saved; otherwise the empty field after replay would prove nothing.
    ASSERT_FALSE(Tarnwick::Utils::GetLevelData(1, 1).empty());

    // Pause: the dialog, closed again by the back key.
    ASSERT_TRUE(eng::ui::tapNode(*Find("PauseButton")));
    runner->runSeconds(0.5);
    EXPECT_EQ(CurrentDialog(), int(DialogType::Pause));
    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runSeconds(0.5);
    EXPECT_EQ(CurrentDialog(), -1);
    // The back key closes only the dialog when one is open; the same press must not leave the
    // level as well.
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kHexaPuzzle);

    // Replay asks over nothing else, then starts the level again from an empty field.
    ASSERT_TRUE(eng::ui::tapNode(*Find("ReplayButton")));
    runner->runSeconds(0.5);
    ASSERT_EQ(CurrentDialog(), int(DialogType::YesNo));
    ASSERT_TRUE(eng::ui::tapNode(*DialogController::instance->current->node().find("Panel/YesButton")));
    runner->runSeconds(1);
    // Replay may have built the region anew, so the pointer is refreshed before Pieces is used.
    board = TileRegion::instance.get();
    for (Piece* q : Pieces()) EXPECT_EQ(q->status, Piece::Status::OnBottom);

    // With no dialog the back key goes to the level list.
    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runSeconds(1);
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kLevelSelection);
}

TEST_F(MainControllerTest, AMissingLevelGoesBackToTheLevelList) {
    GameState::chosenWorld = 1;
    // World 1 has levels 1 to 40, so this is the first number without a level.
    GameState::chosenLevel = 41;
    runner->engine().loadScene(SceneIds::kHexaPuzzle);
    runner->runSeconds(1.5);
    EXPECT_EQ(runner->activeScene().buildIndex, SceneIds::kLevelSelection);
}

TEST(GridTileTest, FourCopiesPerColumnAndRowOfAQuadrant) {
    eng::test::Runner runner;
    GridTile* grid = nullptr;
    runner.scenes().add(0, "Grid", [&] {
        eng::Node* holder = eng::Node::createUI("Holder");
        grid = holder->addComponent<GridTile>();
        grid->parentTransform = holder;
        // The template builds each cell from a 10 by 20 sprite, and this size sets the spacing of
        // the copies.
        grid->tile = eng::Template("Cell", [](eng::Node& root) {
            auto tex = std::make_shared<eng::Texture>(10, 20);
            root.makeUIRect();
            root.addComponent<eng::ui::Image>()->setSprite(eng::Sprite::create(tex, {0, 0, 10, 20}));
        });
        // Two columns and one row to a quadrant make 4 * 2 * 1 = 8 copies. They are set while the
        // scene is being built, before the frames in which the grid fills itself.
        grid->numRight = 2;
        grid->numTop = 1;
    });
    ASSERT_TRUE(runner.start());
    runner.runFrames(2);
    ASSERT_EQ(grid->node().childCount(), 8u);
    // The last copy is centred in the second column and first row: x = 1.5 * 10 = 15 and y = 0.5 *
    // 20 = 10.
    EXPECT_EQ(grid->node().child(7)->localPosition().x, 15);
    EXPECT_EQ(grid->node().child(7)->localPosition().y, 10);
}
