#pragma once
// The picture level played headless as the game plays it: the shipped answer and term tables,
// a small emoji table with two generated pictures, the real scene under indexes 1 and 4, and
// empty stand-ins for the world map (2) and the level list (3).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "answers/answer_base.h"
#include "emojiquiz/game_controller.h"
#include "emojiquiz/picture_level_scene.h"
#include "engine/render/texture.h"
#include "engine/storage/resources.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/test/runner.h"
#include "engine/ui/widgets.h"
#include "framework/scene_ids.h"
#include "letterboard/letter_board.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/level_manager.h"
#include "picturequiz/ui_manager.h"
#include "shell/game_state.h"
#include "tests/framework/kept_install.h"

namespace fs = std::filesystem;

class PictureLevelTest : public ::testing::Test {
protected:
    fs::path root;
    std::string privateFolder;
    std::unique_ptr<eng::test::Runner> runner;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("menagerie-level-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        const fs::path shipped = fs::path(MENAGERIE_SOURCE_DIR) / "assets" / "resources";
        fs::create_directories(root / "resources" / "emoji");
        fs::create_directories(root / "streaming");
        fs::create_directory_symlink(shipped / "answers", root / "resources" / "answers");
        fs::create_directory_symlink(shipped / "localisation", root / "resources" / "localisation");
        // Level 1 shows two pictures; every other level names pictures that do not exist.
        std::string first = R"(["1f987")", second = R"(["1f468")";
        for (int i = 2; i <= 200; ++i) first += R"(,"x)" + std::to_string(i) + "\"", second += R"(,"y)" + std::to_string(i) + "\"";
        std::ofstream(root / "resources" / "emoji" / "tables.json")
            << R"({"level_emoji_1_4":)" << first << R"(],"level_emoji_2_3":)" << second << "]}";
        for (const char* name : {"1f987", "1f468"}) {
            eng::Texture t(8, 8);
            std::ofstream(root / "resources" / "emoji" / (std::string(name) + ".png"), std::ios::binary) << t.encodePNG();
        }
        eng::Resources::setRoot((root / "resources").string());
        eng::Resources::setStreamingRoot((root / "streaming").string());
        GameState::chosenWorld = 1;
        GameState::chosenLevel = 1;
    }
    void TearDown() override {
        runner.reset();
        eng::Resources::setRoot("");
        eng::Resources::setStreamingRoot("");
        fs::remove_all(root);
        if (!privateFolder.empty()) fs::remove_all(privateFolder);
        GameState::chosenWorld = 1;
        GameState::chosenLevel = 1;
    }

    // Starts the game (keeping the private folder of an earlier start) on an empty first scene.
    void Start(int width = 1080, int height = 1920) {
        eng::test::RunnerConfig cfg;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        KeptInstall::Relaunch(runner, privateFolder, cfg);
        runner->scenes().add(0, "Start", [] {});
        runner->scenes().add(SceneIds::kPictureLevel, SceneIds::kPictureLevelName,
                             [] { PictureLevelScene::Build(SceneIds::kPictureLevel); });
        runner->scenes().add(SceneIds::kEmojiLevel, SceneIds::kPictureLevelName,
                             [] { PictureLevelScene::Build(SceneIds::kEmojiLevel); });
        runner->scenes().add(SceneIds::kWorldSelection, SceneIds::kWorldSelectionName, [] {});
        runner->scenes().add(SceneIds::kLevelSelection, SceneIds::kLevelSelectionName, [] {});
        ASSERT_TRUE(runner->start());
    }
    // Loads a picture level scene, plays from its emoji menu and waits until its letters are up.
    void Enter(int world, int level, int scene = SceneIds::kEmojiLevel) {
        GameState::chosenWorld = world;
        GameState::chosenLevel = level;
        runner->engine().loadScene(scene);
        runner->runFrames(3);
        PressPlay();
        runner->runSeconds(3);
    }
    // A release over the emoji menu's play sprite, as a finger does it (no menu: nothing).
    void PressPlay() {
        eng::Node* play = Find("buttonPlay");
        auto* collider = play ? play->getComponent<eng::phys::Collider2D>() : nullptr;
        eng::Camera* cam = eng::Camera::main();
        if (!collider || !cam) return;
        const eng::Rect b = collider->worldBounds();
        const eng::Vector3 s = cam->worldToScreen({b.x + b.width / 2, b.y + b.height / 2, 0});
        eng::Input::injectPointerDown({s.x, s.y});
        runner->runFrames(1);
        eng::Input::injectPointerUp({s.x, s.y});
        runner->runFrames(1);
    }

    static UIManager& Screen() { return *UIManager::instance.get(); }
    static DataManager& Store() { return *DataManager::Instance.get(); }
    static eng::Node* Find(const std::string& name) {
        eng::Node* found = nullptr;
        eng::forEachLiveNode(
            [&](eng::Node& n) {
                if (!found && n.name() == name) found = &n;
            },
            true);
        return found;
    }
    void Tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(eng::ui::tapNode(*n)) << n->name();
        runner->runFrames(2);
    }
    void Tap(const std::string& name) { Tap(Find(name)); }
    // Taps the tile of each letter still missing from the answer, in order.
    void Spell(const std::string& text) {
        for (BoardChar c : LetterBoard::Chars(text)) {
            Letter* tile = nullptr;
            for (const auto& ref : Screen().letterList)
                if (ref.live() && ref->tappable() && ref->text() == LetterBoard::UpperText(c)) {
                    tile = ref.get();
                    break;
                }
            ASSERT_NE(tile, nullptr) << "no tile for " << LetterBoard::UpperText(c);
            Tap(&tile->node());
        }
    }
    // What the answer fields show, in list order.
    static std::string Fields() {
        std::string out;
        for (const auto& ref : Screen().letterFieldsList) out += ref->text ? ref->text->text() : std::string();
        return out;
    }
    static int Revealed() {
        int n = 0;
        for (const auto& ref : Screen().letterFieldsList) n += ref->isLocked ? 1 : 0;
        return n;
    }
    static bool Shown(const std::string& name) {
        eng::Node* n = Find(name);
        return n && n->activeInHierarchy();
    }
};
