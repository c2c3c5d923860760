#pragma once
// The emoji quiz's level controller, the word source of the picture level: when the scene
// starts it takes the chosen world and level, picks the answer from the English answer table,
// shows the level's two emoji pictures, sizes the letter board in the data store and counts the
// level start; when a solved level is left (OnComplete) it stores the level record, asks for an
// interstitial, unlocks the next level and loads the next level or the world map.
//
// Order and rules:
//   - It starts before the screen and the level manager (kPriority; see level_manager.h), so
//     its word and board size are set when they start.
//   - A chosen level outside 1..40, or a table row at or beyond 200, is no level: it logs,
//     marks no level (the managers skip their set-up) and loads the world map with the fade.
//     A missing answer table is no level too.
//   - Worlds 1..6 set the world offset 40 x (world - 1); any other world keeps the last one.
//   - The picture of name N is the sprite resource "emoji/N"; a missing one logs and leaves
//     the image empty.
//   - OnComplete acts once per scene: a second tap during the fade changes nothing.
//   - The picture level and the tile puzzle share their keys per world and level
//     ("unlocked_level_world_" + w, "level_data_w_l", "num_move_w_l"): one progress for both.
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/util/json.h"
#include "framework/base_controller.h"
#include "picturequiz/level_word_source.h"

class AnswerBase;
class Word_Database;

class Game_Controller : public BaseController, public LevelWordSource {
    ENG_COMPONENT(Game_Controller, "Game_Controller")
public:
    static constexpr int kPriority = -30;
    int executionPriority() const override { return kPriority; }
    static constexpr int kLevelsPerWorld = 40;
    static constexpr int kRows = 200;

    static inline eng::Ref<Game_Controller> instance;

    int world = 1, level = 1;
    int worldIndex = 0;
    int emojiLevelIndex = 0;
    std::string word = "Don't change";
    eng::Ref<AnswerBase> answerbase;
    eng::Ref<Word_Database> wordDB;
    eng::Ref<eng::Node> cameraObj;
    eng::Ref<eng::ui::Image> e1, e2;
    std::vector<std::string> level_emoji_1_4, level_emoji_2_3;
    eng::json::Json levelPrefs = eng::json::Json::object();
    // The picture directory this level was opened from (scene 1), whose saved level moves on
    // when the level is left solved; empty on the level-list road.
    std::string directory;

    void findObjectsOfVariables();
    void SetImageAndWord();
    void OnComplete();

    bool HasLevel() const override { return hasLevel_; }
    std::string Word() const override { return word; }

    void onDestroy() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void sizeBoard();
    void validateWord() const;
    bool hasLevel_ = false;
    bool completed_ = false;
};
