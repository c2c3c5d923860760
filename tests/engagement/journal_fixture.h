#pragma once
// The start scene as the game builds it (the picture quiz's menu and the journal's features
// added from above) over a one-set picture quiz, with the shipped resources. The private folder
// outlives a relaunch, so a test can play a later visit of the same install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engagement/journal_features.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/dialog_controller.h"
#include "framework/scene_ids.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/main_menu.h"
#include "tests/framework/kept_install.h"
#include "tests/framework/node_paths.h"

class JournalFixture : public ::testing::Test {
protected:
    std::filesystem::path streaming;
    std::string privateFolder;
    std::unique_ptr<eng::test::Runner> runner;

    void SetUp() override {
        namespace fs = std::filesystem;
        streaming = fs::temp_directory_path() /
                    ("menagerie-journal-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(streaming);
        fs::create_directories(streaming);
        std::ofstream(streaming / "English.json", std::ios::binary)
            << R"({"tasksData":[{"name":"animals","localizedName":"Animals","gameType":0,"orderNumber":1,)"
               R"("Levels":[{"number":1,"rightAnswer":"cat","imageText":"","cost":0}]}],)"
               R"("gameItems":[{"key":0,"value":"PLAY"}],"randomLetters":["a"]})";
        eng::Resources::setStreamingRoot(streaming.string());
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
    }
    void TearDown() override {
        runner.reset();
        eng::Resources::setStreamingRoot("");
        eng::Resources::setRoot("");
        std::filesystem::remove_all(streaming);
        if (!privateFolder.empty()) std::filesystem::remove_all(privateFolder);
    }

    // Starts (or relaunches) the install on the start scene with the terms agreed; `before`
    // runs before the scene is built.
    template <class F>
    void Launch(F before) {
        KeptInstall::Relaunch(runner, privateFolder);
        runner->scenes().add(SceneIds::kStartMenu, SceneIds::kStartMenuName, [] {
            StartMenu::Scene scene = StartMenu::Build();
            PictureQuizMenu::AddToStartMenu(scene);
            JournalFeatures::AddToStartMenu(scene);
        });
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
    void Tap(const std::string& path) { NodePaths::Tap(*runner, path); }
    static int Coins() {
        DataManager* store = DataManager::Instance.get();
        return store ? store->GetCoinsCount() : -1;
    }
    static int DialogType() {
        DialogController* dc = DialogController::instance.get();
        return dc ? dc->CurrentDialogType() : -2;
    }
};
