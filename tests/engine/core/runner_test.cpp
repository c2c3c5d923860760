/*
 * Runs whole engine sessions through the test runner and checks which callbacks components get
 * around pause and quit, how far the clocks move, and how templates are found by name. Watchers
 * write their callbacks to one shared list, which a test clears right before the stretch it
 * compares. Scenes are added first, then the runner is started, and only then are frames run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"

using namespace eng;

namespace {

std::vector<std::string> seen;

struct Watcher : Component {
    ENG_COMPONENT(Watcher, "Test.Watcher")
public:
    void onPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void onUpdate() override { seen.push_back("update"); }
    void onQuit() override {
        seen.push_back("quit");
        // Written during quit on purpose: the value can reach the disk only if saving comes after
        // onQuit.
        Prefs::setInt("savedAtQuit", 1);
    }
    void onDisable() override { seen.push_back("disable"); }
    void onDestroy() override { seen.push_back("destroy"); }
};

TEST(Runner, PauseIsDeliveredInThePollAndStopsTheRestOfTheFrame) {
    seen.clear();
    test::Runner r;
    r.scenes().add(0, "A", [] { Node::create("w")->addComponent<Watcher>(); });
    r.start();
    r.runFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"update"})); // never a pause at start-up
    seen.clear();
    float t = Time::time();
    r.pause();
    r.runFrames(3);
    // Three paused frames give one pause and no update, and game time stands still.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause"}));
    EXPECT_FLOAT_EQ(Time::time(), t);
    seen.clear();
    r.resume();
    r.runFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"resume", "update"}));
}

TEST(Runner, QuitRunsOnQuitThenSavesThenTearsDown) {
    seen.clear();
    std::string folder;
    {
        test::RunnerConfig cfg;
        // The folder has to outlive the runner, because the test opens it again afterwards and
        // removes it itself.
        cfg.keepPrivateFolder = true;
        test::Runner r(cfg);
        folder = r.privateFolder();
        r.scenes().add(0, "A", [] {
            Node::create("w")->addComponent<Watcher>();
            Node* keep = Node::create("keep");
            keep->addComponent<Watcher>();
            keepAcrossLoads(keep);
        });
        r.start();
        r.runFrames(1);
        seen.clear();
        // Quitting still runs one last frame, which is why two updates come before the quits
        // although the list was just cleared.
        r.quit();
        EXPECT_TRUE(r.engine().hasQuit());
        // onQuit on both, then the scene's teardown, then the persistent root's.
        EXPECT_EQ(seen, (std::vector<std::string>{"update", "update", "quit", "quit", "disable", "destroy",
                                                  "disable", "destroy"}));
        r.runFrames(5); // no frame runs after a quit
        EXPECT_EQ(seen.size(), 8u);
    }
    // The runner is gone by now, so the value is read back from what was saved in the folder.
    // Preferences are closed before the folder is deleted.
    Prefs::open(folder);
    EXPECT_EQ(Prefs::getInt("savedAtQuit"), 1);
    Prefs::close();
    std::filesystem::remove_all(folder);
}

TEST(Runner, TwelveFramesMakeTwoTenthsOfASecondAndTheClockMoves) {
    test::Runner r;
    r.scenes().add(0, "A", [] {});
    r.start();
    int64_t before = WallClock::utcTicks();
    r.runFrames(12);
    EXPECT_GE(Time::timeAsDouble(), 0.2);
    EXPECT_LT(Time::timeAsDouble(), 0.2 + 1.0 / 60);
    // Twelve frames of 16,666,667 ns are 2,000,000.04 ticks. Cutting each frame to 166,666 ticks
    // would give 1,999,992, so the clock must add up nanoseconds before it converts.
    EXPECT_EQ(WallClock::utcTicks() - before, 2'000'000); // 12 frame steps, in 100 ns ticks
    r.jumpClock(3600);
    EXPECT_EQ(WallClock::utcTicks() - before, 2'000'000 + 3600LL * WallClock::kTicksPerSecond);
}

TEST(Runner, NamedTemplatesAreFoundThroughResources) {
    test::Runner r;
    r.scenes().add(0, "A", [] {});
    r.start();
    Templates::add("RateBoxUI01", Template("RateBoxUI01", [](Node& root) { Node::create("Stars", &root); }));
    Template t = Resources::loadTemplate("RateBoxUI01");
    ASSERT_TRUE(t.valid());
    Node* n = instantiate(t);
    EXPECT_NE(n->find("Stars"), nullptr);
    // An unknown name gives an invalid template and a log line rather than an exception.
    EXPECT_FALSE(Resources::loadTemplate("Missing").valid());
    EXPECT_TRUE(eng::log::capturedContains("No template named Missing"));
    // The templates are registered globally, so they are cleared to keep this name out of later
    // tests.
    Templates::clear();
}

} // namespace
