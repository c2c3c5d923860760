#pragma once
// The shipped puzzle scene in a headless runner, played through the frame loop with injected
// pointer input, plus the board operations the tests drive directly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/widgets.h"
#include "framework/dialog_controller.h"
#include "framework/dialogs.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "shell/game_state.h"
#include "tilepuzzle/hexa_scene.h"
#include "tilepuzzle/main_controller.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/piece.h"
#include "tilepuzzle/puzzle_space.h"
#include "tilepuzzle/tile.h"
#include "tilepuzzle/tile_region.h"

class PuzzleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(resourceRoot.empty() ? std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources"
                                                     : resourceRoot);
        runner = std::make_unique<eng::test::Runner>();
        runner->scenes().add(0, "Start", [] {});
        runner->scenes().add(SceneIds::kLevelSelection, SceneIds::kLevelSelectionName, [] {});
        runner->scenes().add(SceneIds::kHexaPuzzle, SceneIds::kHexaPuzzleName, HexaPuzzleScene::Build);
        DialogServices::hint = &GameState::hint;
        DialogServices::chosenLevel = &GameState::chosenLevel;
        DialogServices::loadScene = [](int index, bool fade) { CUtils::LoadScene(index, fade); };
        ASSERT_TRUE(runner->start());
    }
    void TearDown() override {
        runner.reset();
        DialogServices::hint = nullptr;
        DialogServices::chosenLevel = nullptr;
        DialogServices::loadScene = nullptr;
        eng::Resources::setRoot("");
    }

    void Open(int world, int level) {
        GameState::chosenWorld = world;
        GameState::chosenLevel = level;
        runner->engine().loadScene(SceneIds::kHexaPuzzle);
        // The fader uncovers the scene before it takes touches.
        runner->runSeconds(0.6);
        board = TileRegion::instance.get();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(MainController::instance.get(), nullptr);
    }

    std::vector<Piece*> Pieces() const {
        std::vector<Piece*> out;
        for (auto& r : board->pieces) out.push_back(r.get());
        return out;
    }
    Piece* Real(size_t k) const {
        for (Piece* p : Pieces())
            if (!p->isExtra && k-- == 0) return p;
        return nullptr;
    }
    static eng::Node* Find(const std::string& name) {
        eng::Node* found = nullptr;
        eng::forEachLiveNode([&](eng::Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        return found;
    }
    static eng::Vector2 Screen(const eng::Node& n) { return *eng::ui::screenCentreOf(n); }
    eng::Vector2 SlotScreen(eng::Vector2 cell) const { return Screen(board->SlotAt(cell)->node()); }

    // Puts a piece at its solution place through the board's own steps, as a drop there would.
    void PlaceAt(Piece* p, eng::Vector2 anchorCell) {
        p->status = Piece::Status::Dragging;
        p->node().setParent(MonoUtils::instance->dragRegion.get());
        p->node().setPosition(board->SlotAt(anchorCell)->node().position());
        ASSERT_TRUE(board->CheckMatch(p));
        p->CompleteMoveToBoard();
    }

    // A finger on the piece's anchor tile, moved so the anchor ends over `target` (a screen
    // point, y up), released there; then the flight is given time to end. The piece rises so
    // its lowest tile stands 1.3 world units (130 pixels on this screen) over the finger.
    void Drag(Piece* p, eng::Vector2 target, bool settle = true, const std::function<void()>& beforeRelease = {}) {
        eng::Vector2 a = Screen(p->tileCenter()->node());
        float lowest = a.y;
        for (auto& t : p->tiles) lowest = std::min(lowest, Screen(t->node()).y);
        const float lift = Piece::kLift * HexGeometry::kCanvasPerWorld;
        eng::Vector2 end{target.x, target.y - a.y - lift + lowest};
        eng::Input::injectPointerDown(a);
        runner->step();
        for (int i = 1; i <= 6; ++i) {
            eng::Input::injectPointerMove(a + (end - a) * (float(i) / 6));
            runner->step();
        }
        if (beforeRelease) beforeRelease();
        eng::Input::injectPointerUp(end);
        runner->step();
        if (settle) runner->runSeconds(1.5);
    }

    int CurrentDialog() const {
        DialogController* dc = DialogController::instance.get();
        return dc ? dc->CurrentDialogType() : -1;
    }

    std::string resourceRoot;
    std::unique_ptr<eng::test::Runner> runner;
    TileRegion* board = nullptr;
};
