#pragma once
// A small game for the rating flow: a start scene with the prompt's controller configured by
// the test (plus a canvas, an event system and a fader), the feedback scene (9) and the
// thank-you scene as the game builds them, the shipped terms and picture-quiz content, and
// sessions that restart the game on the same private folder with the clock moved on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engagement/rate_box.h"
#include "engagement/rate_box_ui.h"
#include "engagement/rate_scenes.h"
#include "engine/core/node.h"
#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/net/scripted_http.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/base_controller.h"
#include "framework/cutils_platform.h"
#include "framework/picture_cache.h"
#include "framework/scene_ids.h"
#include "framework/ui_build.h"

namespace fs = std::filesystem;

class RateFlowTest : public ::testing::Test {
protected:
    static constexpr const char* kReach = "https://reach.test/";
    static constexpr int64_t kMinute = 60;

    std::string folder;
    std::unique_ptr<eng::test::Runner> runner;
    eng::net::ScriptedHttp* http = nullptr;
    // The prompt's settings of the next session.
    std::function<void(RateBox&)> configure = [](RateBox&) {};
    bool reachable = true;

    void SetUp() override {
        folder = (fs::temp_directory_path() / ("menagerie-rate-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        fs::remove_all(folder);
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        eng::Resources::setStreamingRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/streaming");
    }
    void TearDown() override {
        runner.reset();
        eng::platform::UrlOpener::reset();
        eng::net::Hosts::set(CUtils::kReachabilityHostName, "");
        eng::net::Hosts::set(CUtils::kStoreHostName, "");
        eng::Resources::setRoot("");
        eng::Resources::setStreamingRoot("");
        fs::remove_all(folder);
    }

    // Starts a session (ending any running one, whose preferences are saved) `minutesLater`
    // minutes after the fixed test date, and runs its first frame.
    void Session(int64_t minutesLater = 0) {
        if (runner) runner->quit();
        runner.reset();
        eng::platform::UrlOpener::reset();
        eng::test::RunnerConfig config;
        config.privateFolder = folder;
        config.keepPrivateFolder = true;
        config.clockStartUtcTicks += minutesLater * kMinute * 10'000'000LL;
        runner = std::make_unique<eng::test::Runner>(config);
        eng::net::Hosts::set(CUtils::kReachabilityHostName, kReach);
        eng::net::Hosts::set(CUtils::kStoreHostName, "store.test");
        http = eng::net::Http::scripted();
        http->on(kReach, reachable ? eng::net::FakeReply::ok("<html/>") : eng::net::FakeReply::failure("offline"));
        auto config0 = configure;
        runner->scenes().add(SceneIds::kStartMenu, SceneIds::kStartMenuName, [config0] {
            AddStandardSceneObjects<HomeController>(SceneIds::kStartMenuName);
            UiBuild::NewCanvas("Menu");
            UiBuild::NewEventSystem();
            eng::Node* n = eng::Node::create(RateScenes::kRateBoxNodeName);
            n->setActive(false);
            config0(*n->addComponent<RateBox>());
            n->setActive(true);
        });
        runner->scenes().add(SceneIds::kRateFeedback, SceneIds::kRateFeedbackName, RateScenes::BuildRateFeedbackScene);
        runner->scenes().add(SceneIds::kNoIndex, SceneIds::kBadReviewName, RateScenes::BuildThankYouScene);
        runner->start();
        runner->step();
    }

    // Ends the running session and forgets everything it stored: a new install.
    void FreshInstall() {
        if (runner) runner->quit();
        runner.reset();
        fs::remove_all(folder);
    }

    // How many prompt views are on screen.
    static int Prompts() {
        int n = 0;
        for (RateBoxUI* ui : eng::findAll<RateBoxUI>())
            if (!ui->isDestroyRequested()) ++n;
        return n;
    }
    static eng::Node* Find(const std::string& name) { return eng::findByName(name); }
    // Taps a node the way a finger does and lets the press and release arrive.
    void Tap(const std::string& name) {
        eng::Node* n = Find(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(eng::ui::tapNode(*n)) << name;
        runner->runFrames(3);
    }
    static int Pref(const char* key) { return eng::Prefs::getInt(key, -99); }
    std::string Scene() const { return runner->activeScene().name; }
    static std::string Text(const std::string& name) {
        eng::Node* n = eng::findByName(name);
        auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};
