// The progress reset as it reaches the running word game: a completed level, its points and
// coins are forgotten in memory, so the next Play starts level 1 again and the next save
// writes the fresh start.
#include "wordgame/progress_reset_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/json.h"
#include "framework/scene_ids.h"
#include "letterboard/board_host.h"
#include "letterboard/letter_board.h"
#include "wordgame/game_controller.h"
#include "wordgame/word_game_scene.h"
#include "tests/wordgame/word_game_fixture.h"

namespace {

class WordGameResetTest : public WordGameFixture {
protected:
    void Tap(const std::string& name) { WordGameFixture::Tap(Find(name, true), name); }
    void SolveLevel() {
        Tap("PlayButton");
        runner->runSeconds(1.2);
        SpellAnswer();
        runner->runSeconds(1.5);
    }

};

TEST_F(WordGameResetTest, AResetForgetsTheLevelsPointsAndCoinsHeldInMemory) {
    SolveLevel();
    ASSERT_GT(gc->GamePoints, 0);
    ASSERT_EQ(gc->NextLevelIndex, 1);
    gc->NumLevelsTillAdShows = 2;

    ProgressResetTarget* target = ProgressReset::Current();
    ASSERT_NE(target, nullptr) << "the scene registers its reset";
    EXPECT_EQ(target->SaveFilePath(), gc->SaveFilePath());
    EXPECT_EQ(ProgressReset::SaveFilePath(), gc->SaveFilePath());
    target->ResetProgress(1000);

    EXPECT_EQ(gc->Coins, 1000);
    EXPECT_EQ(gc->GamePoints, 0);
    EXPECT_EQ(gc->NumLevelsTillAdShows, 0);
    EXPECT_EQ(gc->NextPackIndex, 0);
    EXPECT_EQ(gc->NextCategoryIndex, 0);
    EXPECT_EQ(gc->NextLevelIndex, 0);
    for (const auto& [id, record] : gc->levelSaveDatas) EXPECT_FALSE(record->completed) << id;

    // The next save writes the fresh start, not the progress that was reset.
    runner->pause();
    runner->runFrames(2);
    runner->resume();
    runner->runFrames(2);
    auto text = eng::files::readText(gc->SaveFilePath());
    ASSERT_TRUE(text.has_value());
    auto saved = eng::json::Json::parse(*text, nullptr, false);
    EXPECT_EQ(saved.value("coins", -1), 1000);
    EXPECT_EQ(saved.value("game_points", -1), 0);
    EXPECT_EQ(saved.value("num_levels_till_ad_shown", -1), 0);
    EXPECT_EQ(text->find("\"completed\":true"), std::string::npos) << *text;
}

TEST_F(WordGameResetTest, WithoutTheSceneTheResetUsesTheDefaultSaveFile) {
    runner->engine().loadScene(0);
    runner->runFrames(3);
    EXPECT_EQ(ProgressReset::Current(), nullptr);
    EXPECT_EQ(ProgressReset::SaveFilePath(), eng::files::join(eng::files::privatePath(), "save.json"));
}

} // namespace
