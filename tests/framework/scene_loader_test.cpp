/*
 * Runs scene loads with and without a screen fade, and checks the counters of scene entries. A
 * faded load covers the screen, changes the scene after 12 frames (0.2 s), and the fader that is
 * live afterwards uncovers it in another 12. Tests that need a clear screen therefore run 20
 * frames first. Timing is pinned by looking at frame 11, where nothing may have changed yet, and
 * at frame 12.
 */
#include "framework/scene_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/system.h"
#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"

namespace {

// This and StateOf accept a null fader, so a scene without one gives null or an empty name.
eng::ui::Image* CoverOf(ScreenFader* f) { return f ? f->node().getComponent<eng::ui::Image>() : nullptr; }
std::string StateOf(ScreenFader* f) { return f ? f->node().getComponent<eng::Animator>()->currentStateName() : ""; }

// Scenes 0, 3 and 4 carry their own fader; scene 7 has none.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i : {0, 3, 4}) runner.scenes().add(i, "Scene" + std::to_string(i), [] { CreateScreenFader(); });
        runner.scenes().add(7, "Bare", [] { eng::Node::create("nothing"); });
        ASSERT_TRUE(runner.start());
    }
    // Read anew after each load: a fader normally goes with its scene, and a pointer taken earlier
    // is then good for comparing alone.
    ScreenFader* fader() { return ScreenFader::instance.get(); }
    int active() { return runner.activeScene().buildIndex; }
    eng::test::Runner runner;
};

TEST_F(SceneLoaderTest, EverySceneStartsCoveredAndUncoversItselfInTwoTenths) {
    ScreenFader* f = fader();
    ASSERT_NE(f, nullptr);
    // The scene-loaded notification of the first scene already asked for the fade in.
    EXPECT_TRUE(CoverOf(f)->enabled());
    EXPECT_EQ(CoverOf(f)->node().parent()->getComponent<eng::ui::Canvas>()->sortingOrder, kScreenFaderSortingOrder);
    // SetUp starts the runner without stepping, so these are the first 11 of the 12 frames.
    runner.runFrames(11);
    EXPECT_TRUE(CoverOf(f)->enabled());
    runner.step();
    EXPECT_FALSE(CoverOf(f)->enabled());
    EXPECT_FALSE(f->IsCovered());
    EXPECT_EQ(StateOf(f), ScreenFader::kClearState);
    EXPECT_FLOAT_EQ(CoverOf(f)->color().a, 0.f);
}

TEST_F(SceneLoaderTest, FadedLoadCoversForTwoTenthsLoadsThenUncovers) {
    runner.runFrames(20);
    ScreenFader* old = fader();
    ASSERT_FALSE(CoverOf(old)->enabled());
    // Forgets the start-up fade, so the history holds what this test causes.
    eng::anim::clearHistory();

    CUtils::LoadScene(3, true);
    EXPECT_TRUE(CoverOf(old)->enabled()); // covers at once
    runner.step();
    EXPECT_EQ(StateOf(old), "FadingOut"); // the trigger acted in this frame
    // Together with the step above this makes 11 frames, one short of the change.
    runner.runFrames(10);
    EXPECT_EQ(active(), 0);
    runner.step(); // 12 frames = 0.2 s: the scene changes at the end of this frame
    EXPECT_EQ(active(), 3);

    ScreenFader* now = fader();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_TRUE(CoverOf(now)->enabled());
    runner.runFrames(11);
    EXPECT_TRUE(CoverOf(now)->enabled());
    runner.step();
    EXPECT_FALSE(CoverOf(now)->enabled());
    EXPECT_EQ(StateOf(now), ScreenFader::kClearState);
}

TEST_F(SceneLoaderTest, PlainLoadsAndReloadsHappenInTheSameFrame) {
    runner.runFrames(20);
    ScreenFader* old = fader();
    eng::anim::clearHistory();
    CUtils::LoadScene(3, false);
    EXPECT_FALSE(CoverOf(old)->enabled());
    runner.step();
    EXPECT_EQ(active(), 3);
    // The new scene's own fade in may be in the history, so one state name is looked for, not an
    // empty list.
    for (const auto& h : eng::anim::history()) EXPECT_NE(h.name, "FadingOut");

    CUtils::LoadScene(4);
    runner.step();
    ASSERT_EQ(active(), 4);
    // A reload leaves the build index at 4, so the serial, which grows by one per load, is what
    // shows that it happened.
    uint64_t serial = runner.engine().loadSerial();
    CUtils::ReloadScene();
    runner.step();
    EXPECT_EQ(active(), 4);
    EXPECT_EQ(runner.engine().loadSerial(), serial + 1);

    CUtils::ReloadScene(true);
    runner.runFrames(11);
    EXPECT_EQ(runner.engine().loadSerial(), serial + 1);
    runner.step();
    EXPECT_EQ(runner.engine().loadSerial(), serial + 2);
    EXPECT_EQ(active(), 4);
}

TEST_F(SceneLoaderTest, BadRequestsAreLoggedNotFollowed) {
    runner.runFrames(20);
    ScreenFader* f = fader();
    uint64_t serial = runner.engine().loadSerial();
    for (bool faded : {false, true}) {
        eng::log::clearCaptured();
        CUtils::LoadScene(42, faded);
        EXPECT_TRUE(eng::log::capturedContains("no scene with build index 42")) << faded;
        EXPECT_FALSE(CoverOf(f)->enabled()) << "no fade for a refused load";
        // Longer than the 12 frames of a fade, so a load that was merely delayed would show up in
        // the serial.
        runner.runFrames(15);
        EXPECT_EQ(runner.engine().loadSerial(), serial);
    }

    // Scene 7 has no fader: a faded load from it is made at once, and said so.
    CUtils::LoadScene(7);
    runner.step();
    ASSERT_EQ(active(), 7);
    EXPECT_FALSE(ScreenFader::instance.live());
    eng::log::clearCaptured();
    CUtils::LoadScene(3, true);
    EXPECT_TRUE(eng::log::capturedContains("no live screen fader"));
    // One frame is enough here, where a fade would have taken 12.
    runner.step();
    EXPECT_EQ(active(), 3);
}

TEST_F(SceneLoaderTest, AFaderKeptAcrossLoadsFadesInOnlyWhenItWasCovered) {
    runner.runFrames(20);
    // Scene 7 has no fader of its own, so only the kept one answers its notifications.
    eng::Node* canvasRoot = fader()->node().parent();
    // The fader's node is a child of its canvas, so the canvas root is what has to be kept.
    eng::keepAcrossLoads(canvasRoot);
    ScreenFader* kept = fader();
    ASSERT_FALSE(CoverOf(kept)->enabled());

    eng::anim::clearHistory();
    CUtils::LoadScene(7);
    runner.runFrames(20);
    ASSERT_EQ(active(), 7);
    EXPECT_FALSE(CoverOf(kept)->enabled());
    EXPECT_TRUE(eng::anim::history().empty()) << "a clear fader gets no fade in";

    CUtils::LoadScene(7, true);
    runner.runFrames(12);
    // At frame 12 the scene has changed and the cover is still up. Being covered is what makes the
    // kept fader answer this load with a fade in, unlike the load before.
    EXPECT_EQ(StateOf(kept), ScreenFader::kCoveredState);
    EXPECT_TRUE(CoverOf(kept)->enabled());
    runner.runFrames(12);
    EXPECT_FALSE(CoverOf(kept)->enabled());
    EXPECT_EQ(StateOf(kept), ScreenFader::kClearState);
}

TEST_F(SceneLoaderTest, FadeHalvesCallTheirCompletionAfterTheDuration) {
    runner.runFrames(20);
    ScreenFader* f = fader();
    int out = 0, in = 0;
    f->FadeOut([&] { ++out; });
    runner.runFrames(11);
    EXPECT_EQ(out, 0);
    runner.step();
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(f->IsCovered());
    f->FadeIn([&] { ++in; });
    // Starting the fade in does not uncover; the screen counts as covered until the fade ends.
    EXPECT_TRUE(f->IsCovered());
    runner.runFrames(12);
    EXPECT_EQ(in, 1);
    EXPECT_FALSE(f->IsCovered());
    f->FadeOut();
    f->FadeIn(); // no completions: fine
    // The later call decides the end state. 30 frames would be enough even for two fades in a row,
    // 24 frames.
    runner.runFrames(30);
    EXPECT_FALSE(f->IsCovered());
}

TEST(SceneEntryCounters, CountFromZeroPerSceneName) {
    eng::test::Runner runner;
    runner.scenes().add(0, "A", [] {});
    runner.start();
    EXPECT_EQ(CUtils::GetNumofEnterScene("World"), 0);
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene("World"), 1);
    EXPECT_EQ(CUtils::GetNumofEnterScene("World"), 1);
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene("World"), 2);
    EXPECT_EQ(CUtils::GetNumofEnterScene("world"), 0) << "names are compared exactly";
    // An empty name is a counter like the others and starts from zero.
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene(""), 1);
    CUtils::SetNumofEnterScene("Level", 41);
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Level"), 42);
    // Kept in the secure layer under the prefixed name, invisible to the plain layer.
    EXPECT_TRUE(eng::SecurePrefs::hasKey("numof_enter_scene_Level"));
    EXPECT_FALSE(eng::Prefs::hasKey("numof_enter_scene_Level"));
    CUtils::SetNumofEnterScene("Top", INT32_MAX);
    // The counter stops at its maximum, as one more step would overflow a signed integer.
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Top"), INT32_MAX);
}

} // namespace
