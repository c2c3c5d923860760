// Scene loads at the edges: nodes made while the old scene is torn down, roots a builder keeps
// across loads, and load requests that replace one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/util/log.h"

using namespace eng;

namespace {

std::vector<std::string> calls;

struct Probe : Component {
    ENG_COMPONENT(Probe, "Test.SceneLoadProbe")
public:
    // Empty: the node's name (a component created inside addComponent has no id yet).
    std::string id;
    std::function<void(Probe&)> whenCreated, whenDisabled, whenDestroyed;
    void onCreate() override {
        calls.push_back(who() + ".create");
        if (whenCreated) whenCreated(*this);
    }
    void onEnable() override { calls.push_back(who() + ".enable"); }
    void onStart() override { calls.push_back(who() + ".start"); }
    void onDisable() override {
        calls.push_back(who() + ".disable");
        if (whenDisabled) whenDisabled(*this);
    }
    void onDestroy() override {
        calls.push_back(who() + ".destroy");
        if (whenDestroyed) whenDestroyed(*this);
    }

private:
    std::string who() const { return id.empty() ? node().name() : id; }
};

Probe* probe(Node* n, std::string id) {
    auto* p = n->addComponent<Probe>();
    p->id = std::move(id);
    return p;
}

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        log::setEcho(false);
        log::clearCaptured();
        log::startCapture();
    }
    void TearDown() override {
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
    }
    bool called(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
    Engine engine;
};

// A node made in a teardown callback of the old scene used to stay attached to that scene after
// it was freed (the next start phase read the freed scene) and was never destroyed.
TEST_F(SceneLoad, NodesMadeDuringTeardownGoWithTheOldSceneOrSurviveWhenKept) {
    static Ref<Node> madeInDisable, madeInDestroy, keptFromDestroy;
    madeInDisable.reset();
    madeInDestroy.reset();
    keptFromDestroy.reset();
    engine.scenes().add(0, "Old", [] {
        Probe* p = probe(Node::create("leaving"), "leaving");
        p->whenDisabled = [](Probe&) {
            Node* n = Node::create("fromDisable");
            Node::create("child", n);
            probe(n, "fromDisable");
            madeInDisable = Ref<Node>(n);
        };
        p->whenDestroyed = [](Probe&) {
            Node* n = Node::create("fromDestroy");
            probe(n, "fromDestroy");
            madeInDestroy = Ref<Node>(n);
            Node* k = Node::create("kept");
            probe(k, "kept");
            keepAcrossLoads(k);
            keptFromDestroy = Ref<Node>(k);
        };
    });
    engine.scenes().add(1, "New", [] { probe(Node::create("arriving"), "arriving"); });
    engine.startWith(0);
    engine.step();
    calls.clear();

    engine.loadScene(1);
    engine.step();
    EXPECT_EQ(engine.activeScene().name, "New");
    EXPECT_FALSE(madeInDisable.alive());
    EXPECT_FALSE(madeInDestroy.alive());
    // Made live in the old scene, so each got its whole life.
    for (const char* c : {"fromDisable.create", "fromDisable.disable", "fromDisable.destroy", "fromDestroy.create",
                          "fromDestroy.destroy"})
        EXPECT_TRUE(called(c)) << c;
    ASSERT_TRUE(keptFromDestroy.alive());
    EXPECT_TRUE(keptFromDestroy->isLive());
    EXPECT_EQ(engine.persistentRoots(), std::vector<Node*>{keptFromDestroy.get()});
    EXPECT_FALSE(called("kept.destroy"));

    calls.clear();
    engine.step();
    engine.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.start", "arriving.start"})); // by creation
    EXPECT_EQ(findByName("fromDisable"), nullptr);
    EXPECT_EQ(findByName("kept"), keptFromDestroy.get());
}

// Builders build with callbacks suspended, a root they keep across loads included: its callbacks
// run in the activation pass, in its place among the scene's roots.
TEST_F(SceneLoad, RootKeptByTheBuilderIsActivatedWithItsScene) {
    std::vector<std::string> duringBuild;
    engine.scenes().add(0, "Start", [] {});
    engine.scenes().add(1, "WithKeeper", [&duringBuild] {
        probe(Node::create("first"), "first");
        Node* keeper = Node::create("keeper");
        probe(keeper, "keeper");
        keepAcrossLoads(keeper);
        probe(keeper, "addedAfterKeep");
        probe(Node::create("keeperChild", keeper), "keeperChild");
        probe(Node::create("last"), "last");
        duringBuild = calls;
    });
    engine.scenes().add(2, "Next", [] {});
    engine.sceneLoaded.add([](SceneInfo s, LoadMode) { calls.push_back("loaded:" + s.name); });
    engine.startWith(0);
    calls.clear();

    engine.loadScene(1);
    engine.step();
    EXPECT_TRUE(duringBuild.empty()) << duringBuild.front();
    EXPECT_EQ(calls, (std::vector<std::string>{"first.create", "first.enable", "keeper.create", "keeper.enable",
                                               "addedAfterKeep.create", "addedAfterKeep.enable", "keeperChild.create",
                                               "keeperChild.enable", "last.create", "last.enable",
                                               "loaded:WithKeeper"}));
    Node* keeper = findByName("keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(engine.persistentRoots(), std::vector<Node*>{keeper});

    calls.clear();
    engine.loadScene(2);
    engine.step();
    EXPECT_EQ(findByName("keeper"), keeper);
    EXPECT_EQ(findByName("first"), nullptr);
    EXPECT_FALSE(called("keeper.destroy"));
    EXPECT_TRUE(called("first.destroy"));
}

// The load a new scene requests in its creation and the one requested in the notification
// (which wins) both apply at the end of the next frame; the dropped one is named.
TEST_F(SceneLoad, RequestReplacedAfterTheLoadIsNamedInAWarning) {
    engine.scenes().add(0, "Start", [] {});
    engine.scenes().add(1, "Hub", [] {
        probe(Node::create("hub"), "hub")->whenCreated = [](Probe&) { Engine::current()->loadScene("FromCreate"); };
    });
    engine.scenes().add(2, "FromCreate", [] {});
    engine.scenes().add(3, "FromNotification", [] {});
    engine.sceneLoaded.add([this](SceneInfo s, LoadMode) {
        if (s.buildIndex == 1) engine.loadScene("FromNotification");
    });
    engine.startWith(0);
    engine.loadScene(1);
    engine.step();
    ASSERT_EQ(engine.activeScene().name, "Hub");
    EXPECT_TRUE(log::capturedContains("request for FromCreate replaced by FromNotification"));
    engine.step();
    EXPECT_EQ(engine.activeScene().name, "FromNotification");
}

TEST_F(SceneLoad, TwoRequestsInsideTheNotificationWarnToo) {
    engine.scenes().add(0, "Start", [] {});
    engine.scenes().add(1, "A", [] {});
    engine.scenes().add(2, "B", [] {});
    engine.sceneLoaded.add([this](SceneInfo s, LoadMode) {
        if (s.buildIndex != 0) return;
        engine.loadScene("A");
        engine.loadScene("B");
    });
    engine.startWith(0);
    EXPECT_TRUE(log::capturedContains("request for A replaced by B"));
    engine.step();
    EXPECT_EQ(engine.activeScene().name, "B");
}

} // namespace
