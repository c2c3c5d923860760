#pragma once
// A small picture-quiz world for tests: a streaming folder with language files written by the
// test, a headless runner whose private folder can outlive it (a restart), and the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/data_manager_node.h"
#include "tests/framework/kept_install.h"

namespace fs = std::filesystem;

// A language file: `sets` directories of `levels` levels each, answers "<dir>-<n>".
inline std::string LanguageFile(const std::string& playText, int levels = 3, const std::string& dir = "animals") {
    std::string out = R"({"tasksData":[{"name":")" + dir + R"(","localizedName":")" + dir + R"J( (loc)","gameType":0,"orderNumber":1,"Levels":[)J";
    for (int i = 1; i <= levels; ++i) {
        if (i > 1) out += ",";
        out += R"({"number":)" + std::to_string(i) + R"(,"rightAnswer":")" + dir + "-" + std::to_string(i) +
               R"(","imageText":"text )" + std::to_string(i) + R"(","cost":)" + (i == 2 ? "7" : "0") + "}";
    }
    out += R"(]}],"gameItems":[{"key":0,"value":")" + playText + R"("},{"key":23,"value":"no"}],"randomLetters":["q","w"]})";
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    fs::path streaming;
    std::string privateFolder;
    std::unique_ptr<eng::test::Runner> runner;

    void SetUp() override {
        streaming = fs::temp_directory_path() / fs::path("menagerie-store-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(streaming);
        fs::create_directories(streaming);
        eng::Resources::setStreamingRoot(streaming.string());
    }
    void TearDown() override {
        runner.reset();
        eng::Resources::setStreamingRoot("");
        fs::remove_all(streaming);
        if (!privateFolder.empty()) fs::remove_all(privateFolder);
    }

    void WriteStreaming(const std::string& name, const std::string& text) {
        std::ofstream(streaming / name, std::ios::binary) << text;
    }
    fs::path PrivateFile(const std::string& name) const { return fs::path(privateFolder) / name; }

    // Starts (or restarts, keeping the private folder) the game on an empty scene.
    void Start() {
        KeptInstall::Relaunch(runner, privateFolder);
        runner->scenes().add(0, "Start", [] {});
        runner->scenes().add(1, "Other", [] {});
        ASSERT_TRUE(runner->start());
        runner->runFrames(1);
    }
    // A store made with the shipped configuration, then `configure`d, alive at once.
    template <class F>
    DataManager* MakeStore(F configure) {
        eng::Node* n = eng::Node::create("DataManager");
        n->setActive(false);
        auto* dm = n->addComponent<DataManager>();
        DataManagerNode::ConfigureShipped(*dm);
        configure(*dm);
        n->setActive(true);
        runner->runFrames(1);
        return dm;
    }
    DataManager* MakeStore() {
        return MakeStore([](DataManager&) {});
    }
};
