#pragma once
// The real start scene with the picture quiz's menu over test content: language files in a
// streaming folder, and a resources folder with the shipped sounds and terms plus small
// pictures for the sets, the default picture and the flags the test asks for. Scene 1 (the
// picture level) is an empty stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/texture.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/dialog_controller.h"
#include "framework/scene_ids.h"
#include "picturequiz/main_menu.h"
#include "store_fixture.h"
#include "tests/framework/kept_install.h"
#include "tests/framework/node_paths.h"

struct SetRow {
    std::string name;
    int order;
    int levels;
};

// A language file with several sets; level n of a set answers "<set>-<n>" and is worth n coins
// except level 2, worth 0.
inline std::string SetsFile(const std::vector<SetRow>& sets, const std::string& playText = "PLAY") {
    std::string out = R"({"tasksData":[)";
    for (size_t s = 0; s < sets.size(); ++s) {
        if (s) out += ",";
        out += R"({"name":")" + sets[s].name + R"(","localizedName":")" + sets[s].name + R"( set","gameType":0,"orderNumber":)" +
               std::to_string(sets[s].order) + R"(,"Levels":[)";
        for (int i = 1; i <= sets[s].levels; ++i) {
            if (i > 1) out += ",";
            out += R"({"number":)" + std::to_string(i) + R"(,"rightAnswer":")" + sets[s].name + "-" + std::to_string(i) +
                   R"(","imageText":"","cost":)" + std::to_string(i == 2 ? 0 : i) + "}";
        }
        out += "]}";
    }
    out += R"(],"gameItems":[{"key":0,"value":")" + playText + R"("}],"randomLetters":["a"]})";
    return out;
}

class MenuTest : public StoreTest {
protected:
    fs::path resources;
    // The screen of the next Launch.
    int screenWidth = 1080, screenHeight = 1920;

    void SetUp() override {
        StoreTest::SetUp();
        resources = streaming.string() + "-resources";
        fs::remove_all(resources);
        fs::create_directories(resources);
        const fs::path shipped = fs::path(MENAGERIE_SOURCE_DIR) / "assets/resources";
        for (const char* dir : {"sounds", "localisation"}) fs::create_directory_symlink(shipped / dir, resources / dir);
        Picture("picturequiz/default");
        eng::Resources::setRoot(resources.string());
    }
    void TearDown() override {
        StoreTest::TearDown();
        eng::Resources::setRoot("");
        fs::remove_all(resources);
    }

    // A 4x4 picture resource.
    void Picture(const std::string& path) {
        fs::create_directories((resources / path).parent_path());
        eng::Texture t(4, 4);
        std::ofstream(resources / (path + ".png"), std::ios::binary) << t.encodePNG();
    }
    void Pictures(const std::string& set, int count) {
        for (int i = 1; i <= count; ++i) Picture(set + "/" + std::to_string(i));
    }

    // Starts the game on the start scene, with the terms agreed; `before` runs on the fresh
    // install before the scene is built (preferences).
    template <class F>
    void Launch(F before) {
        eng::test::RunnerConfig cfg;
        cfg.screenWidth = screenWidth;
        cfg.screenHeight = screenHeight;
        KeptInstall::Relaunch(runner, privateFolder, cfg);
        runner->scenes().add(SceneIds::kStartMenu, SceneIds::kStartMenuName, [] {
            StartMenu::Scene scene = StartMenu::Build();
            PictureQuizMenu::AddToStartMenu(scene);
        });
        runner->scenes().add(SceneIds::kPictureLevel, SceneIds::kPictureLevelName, [] {});
        eng::Prefs::setInt("firstLaunch", 1);
        before();
        ASSERT_TRUE(runner->start());
        runner->runFrames(40); // the fader has uncovered the scene
    }
    void Launch() {
        Launch([] {});
    }

    static eng::Node* Find(const std::string& path) { return NodePaths::Find(path); }
    static bool Active(const std::string& path) { return NodePaths::Active(path); }
    static std::string Text(const std::string& path) { return NodePaths::Text(path); }
    void Tap(const std::string& path, int frames = 3) { NodePaths::Tap(*runner, path, frames); }
    void Back(int frames = 3) {
        eng::Input::injectKeyPress(eng::Key::Back);
        runner->runFrames(frames);
    }
    static int DialogType() {
        DialogController* dc = DialogController::instance.get();
        return dc ? dc->CurrentDialogType() : -2;
    }
    // The quiz's named sounds played since the last call (button clicks of the scene's own
    // sound player left out).
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        if (auto* rec = eng::Audio::recording()) {
            for (const auto& e : rec->entriesOf(eng::RecordingAudioBackend::Kind::OneShot))
                if (e.nodeName == "MusicManager") out.push_back(e.clip);
            rec->clear();
        }
        return out;
    }
};
