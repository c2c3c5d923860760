#include "monetisation/gtil_fetch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/net/scripted_http.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "framework/virtual_camera.h"
#include "monetisation/network_hosts.h"

namespace {

constexpr const char* kUrl = "https://settings.test/games/slatepuzzle_analytic.txt";

class GTilFetchTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    eng::net::ScriptedHttp* http = nullptr;
    void SetUp() override {
        http = &eng::net::Http::useScripted();
        for (int i = 0; i < 3; ++i) runner.scenes().add(i, "S" + std::to_string(i), [] {});
        ASSERT_TRUE(runner.start());
        GTilFetch::Install();
        eng::Node* root = eng::Node::create("UICamera");
        root->addComponent<eng::ui::Canvas>();
        root->addComponent<DDOLCameraUI>();
        eng::keepAcrossLoads(root);
        runner.step();
    }
    void load(int scene) {
        runner.engine().loadScene(scene);
        runner.runFrames(3);
    }
};

TEST_F(GTilFetchTest, EverySceneLoadFetchesOverHttpsAndKeepsWhatTheReplyCarries) {
    eng::net::Hosts::set(NetworkHosts::kAdSettings, "https://settings.test");
    eng::Prefs::setString("ia", "earlier");
    http->onSequence(kUrl, {eng::net::FakeReply::ok(R"({"ba":"unit-1"})"),
                            eng::net::FakeReply::withStatus(404, R"({"ba":"error-page"})"),
                            eng::net::FakeReply::ok("")});
    load(1);
    load(2);
    load(0);
    EXPECT_EQ(http->urls(), (std::vector<std::string>{kUrl, kUrl, kUrl}));
    EXPECT_EQ(eng::Prefs::getString("ba"), "unit-1");
    EXPECT_EQ(eng::Prefs::getString("ia"), "earlier");
}

TEST_F(GTilFetchTest, NoHostNoRequest) {
    load(1);
    EXPECT_TRUE(http->urls().empty());
}

} // namespace
