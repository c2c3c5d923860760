#pragma once
// The shipped word-game scene, loaded from a blank start scene and run for a second so its
// controller and screens are live; tests then play it through taps as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/widgets.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"
#include "letterboard/board_host.h"
#include "letterboard/letter_board.h"
#include "wordgame/game_controller.h"
#include "wordgame/word_game_scene.h"

class WordGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        runner = std::make_unique<eng::test::Runner>();
        runner->scenes().add(0, "Start", [] {});
        runner->scenes().add(SceneIds::kWordGame, SceneIds::kWordGameName, WordGameScene::Build);
        eng::Prefs::setInt("firstLaunch", 1);
        ASSERT_TRUE(runner->start());
        runner->engine().loadScene(SceneIds::kWordGame);
        runner->runSeconds(1);
        gc = GameController::Instance();
        sc = ScreenController::Instance();
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(sc, nullptr);
    }
    void TearDown() override {
        runner.reset();
        eng::Resources::setRoot("");
    }

    // The first node of that name (only an active one when `activeOnly`).
    static eng::Node* Find(const std::string& name, bool activeOnly = false) {
        eng::Node* found = nullptr;
        eng::forEachLiveNode([&](eng::Node& n) {
            if (!found && n.name() == name && (!activeOnly || n.activeInHierarchy())) found = &n;
        });
        return found;
    }
    void Tap(eng::Node* n, const std::string& name) {
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(eng::ui::tapNode(*n)) << name;
        runner->runFrames(3);
    }
    // Taps the tiles spelling the answer, one letter at a time, from letter `from` on.
    void SpellAnswer(size_t from = 0) {
        const BoardChars answer = LetterBoard::Chars(PictureAnswerLevel::rightAnswerNoSpaces);
        for (BoardChar c : BoardChars(answer.begin() + long(from), answer.end())) {
            Letter* tile = nullptr;
            for (const auto& ref : gc->letterListUI)
                if (ref.live() && ref->tappable() && ref->text() == LetterBoard::UpperText(c)) {
                    tile = ref.get();
                    break;
                }
            ASSERT_NE(tile, nullptr);
            ASSERT_TRUE(eng::ui::tapNode(tile->node()));
            runner->runFrames(3);
        }
    }

    std::unique_ptr<eng::test::Runner> runner;
    GameController* gc = nullptr;
    ScreenController* sc = nullptr;
};
