/*
 * Runs small scenes through a headless runner to check what a base controller does on entering a
 * scene: it brings up one lasting root with its services, counts the entry, flushes the prefs,
 * raises the entry hook and picks the music. The fixture registers three scenes, and its Enter
 * helper moves between them by the usual load call. The services are reached through static
 * instance references, so they can be compared across loads. Further tests cover surplus copies of
 * lasting objects, missing services, timed removal and the leaderboard score.
 */
#include "framework/base_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/cutils_prefs.h"

namespace {

// Reads the prefs file from disk rather than the values in memory, which is what tells a flushed
// value from one merely set. A missing file gives an empty string, so a search in it finds
// nothing.
std::string StoredPrefsText() {
    std::ifstream in(eng::Prefs::filePath());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts whole-line matches in the captured log; a line that merely contains the text does not
// count.
int CountLogLines(std::string_view text) {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.text == text) ++n;
    return n;
}

// Scenes 0 ("Home") and 1 ("Level") are built the standard way; scene 2 has a base controller
// with no root template and nothing else.
class BaseControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is static and has to be in place before the runner starts, because the root is
        // built during start. It captures the fixture, so TearDown must clear it before the
        // fixture goes away.
        PersistentRoot::extraPersistentComponents = [this](eng::Node& root) {
            ++extraCalls;
            // Made-up clips: the tests do not depend on the generated sound files.
            root.getComponent<Music>()->musicClips = {nullptr, eng::AudioClip::make("main_music", 60)};
        };
        runner.scenes().add(0, "Home", [] { AddStandardSceneObjects<HomeController>("Home"); });
        runner.scenes().add(1, "Level", [] { AddStandardSceneObjects("Level", Music::Type::MainMusic); });
        runner.scenes().add(2, "Bare", [] {
            eng::Node::create("SceneController")->addComponent<BaseController>()->sceneName = "Bare";
        });
    }
    void TearDown() override { PersistentRoot::extraPersistentComponents = nullptr; }
    // Returns with the new scene's start step done, so its entry count, flush, hook and music
    // request can be checked straight away.
    void Enter(int index) {
        CUtils::LoadScene(index);
        runner.step(); // loads at the end of this frame
        runner.step(); // starts
    }
    BaseController* Controller() { return eng::findFirst<BaseController>(); }

    int extraCalls = 0;
    eng::test::Runner runner;
};

TEST_F(BaseControllerTest, PersistentRootIsMadeOnceAndCarriesTheServices) {
    ASSERT_TRUE(runner.start());
    GameMaster* root = GameMaster::instance.get();
    ASSERT_NE(root, nullptr);
    // The copy's creation already ran inside the controller's creation step.
    EXPECT_EQ(runner.engine().persistentRoots().size(), 1u);
    // One call of the hook stands for one build of the root, so this count shows whether the
    // template was copied again.
    EXPECT_EQ(extraCalls, 1);
    eng::Node& n = root->node();
    EXPECT_EQ(JobWorker::instance.get(), n.getComponent<JobWorker>());
    EXPECT_EQ(ConfigController::instance.get(), n.getComponent<ConfigController>());
    EXPECT_EQ(Music::instance.get(), n.getComponent<Music>());
    EXPECT_EQ(Sound::instance.get(), n.getComponent<Sound>());
    EXPECT_EQ(ConfigController::Config().androidPackageID, "com.menagerie.game");

    // The last two entries load the same scene twice in a row, so a reload is covered as well as a
    // change.
    for (int i : {1, 0, 1, 1}) Enter(i);
    EXPECT_EQ(eng::findAll<GameMaster>().size(), 1u);
    EXPECT_EQ(GameMaster::instance.get(), root);
    EXPECT_EQ(runner.engine().persistentRoots().size(), 1u);
    EXPECT_EQ(extraCalls, 1) << "the template is copied only while no root is live";
}

TEST_F(BaseControllerTest, ASceneCopyOfTheRootRemovesItselfInItsFirstFrame) {
    runner.scenes().add(3, "WithOwnRoot", [] {
        eng::Node* own = eng::Node::create("GameMaster");
        PersistentRoot::BuildGameMaster(*own);
        eng::Node::create("KeepMe")->addComponent<DonotDestroyOnLoad>();
    });
    ASSERT_TRUE(runner.start());
    GameMaster* root = GameMaster::instance.get();
    JobWorker* worker = JobWorker::instance.get();
    Enter(3);
    EXPECT_EQ(GameMaster::instance.get(), root);
    EXPECT_EQ(JobWorker::instance.get(), worker) << "the surplus copy's other components never came up";
    EXPECT_EQ(eng::findAll<GameMaster>().size(), 1u);
    DonotDestroyOnLoad* keep = DonotDestroyOnLoad::instance.get();
    ASSERT_NE(keep, nullptr);

    Enter(3); // the same rule for DonotDestroyOnLoad
    EXPECT_EQ(DonotDestroyOnLoad::instance.get(), keep);
    EXPECT_EQ(eng::findAll<DonotDestroyOnLoad>().size(), 1u);
    EXPECT_EQ(eng::findAll<GameMaster>().size(), 1u);
    // The two lasting roots are the GameMaster and KeepMe; the second visit to scene 3 added
    // neither again.
    EXPECT_EQ(runner.engine().persistentRoots().size(), 2u);
}

TEST_F(BaseControllerTest, CountsEntriesPerSceneName) {
    ASSERT_TRUE(runner.start());
    Enter(1);
    Enter(1);
    Enter(0);
    Enter(1);
    EXPECT_EQ(Controller()->numofEnterScene, 3);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Level"), 3);
    // Starting the runner in scene 0 is itself an entry, so Home has one from the start and one
    // from Enter(0).
    EXPECT_EQ(CUtils::GetNumofEnterScene("Home"), 2);
    EXPECT_TRUE(eng::SecurePrefs::cipher());
}

TEST_F(BaseControllerTest, FlushesAtSceneStartAndOnPauseAndResume) {
    // Each value has its own key, so finding that key in the file proves a flush took place after
    // it was set.
    eng::Prefs::setInt("beforeStart", 1);
    ASSERT_TRUE(runner.start());
    EXPECT_EQ(StoredPrefsText().find("beforeStart"), std::string::npos) << "nothing written before the start step";
    runner.step();
    EXPECT_NE(StoredPrefsText().find("beforeStart"), std::string::npos);

    eng::Prefs::setInt("beforePause", 1);
    runner.pause();
    runner.step();
    EXPECT_NE(StoredPrefsText().find("beforePause"), std::string::npos);
    eng::Prefs::setInt("whilePaused", 1);
    runner.resume();
    runner.step();
    EXPECT_NE(StoredPrefsText().find("whilePaused"), std::string::npos);
    // The same line is logged for the pause and for the resume, hence two.
    EXPECT_EQ(CountLogLines("On Application Pause"), 2);

    eng::Prefs::setInt("beforeNextScene", 1);
    Enter(1);
    EXPECT_NE(StoredPrefsText().find("beforeNextScene"), std::string::npos);
}

TEST_F(BaseControllerTest, StartRaisesTheEntryHookAndStartsTheSceneMusic) {
    ASSERT_TRUE(runner.start());
    runner.step();
    std::vector<std::string> entered;
    // The hook is set after the first scene has started, so that first Home entry is not in the
    // list.
    JobWorker::instance->onEnterScene = [&](const std::string& s) { entered.push_back(s); };
    Enter(1);
    Enter(0);
    EXPECT_EQ(entered, (std::vector<std::string>{"Level", "Home"}));

    // Scene 1 asked for the main music: it starts after the half-second fade and keeps playing
    // through the Home scene, which asks for none.
    auto* rec = eng::Audio::recording();
    ASSERT_NE(rec, nullptr);
    // Forty frames outlast the half-second fade, which is 30 frames at 60 a second.
    runner.runFrames(40);
    using Kind = eng::RecordingAudioBackend::Kind;
    auto plays = rec->entriesOf(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "main_music");
    EXPECT_TRUE(Music::instance->audioSource->isPlaying());

    // Stops are compared with a count taken beforehand, since earlier steps may have recorded
    // some.
    size_t stops = rec->entriesOf(Kind::Stop).size();
    Enter(1); // the same music again: no restart, no stop
    runner.runFrames(40);
    EXPECT_EQ(rec->entriesOf(Kind::Play).size(), 1u);
    EXPECT_EQ(rec->entriesOf(Kind::Stop).size(), stops);
}

TEST_F(BaseControllerTest, MissingServicesAreSkippedWithALogLine) {
    ASSERT_TRUE(runner.start());
    // A scene without a root template while none is live: the start step has nothing to call.
    eng::destroy(&GameMaster::instance->node());
    runner.step();
    // Clears what the destruction logged, so the lines found below come from entering scene 2.
    eng::log::clearCaptured();
    Enter(2);
    EXPECT_EQ(GameMaster::instance.get(), nullptr);
    EXPECT_TRUE(eng::log::capturedContains("no JobWorker"));
    EXPECT_TRUE(eng::log::capturedContains("no music player"));
    EXPECT_EQ(CUtils::GetNumofEnterScene("Bare"), 1);
    EXPECT_EQ(ConfigController::Config().androidPackageID, "") << "an empty record without a controller";
}

TEST_F(BaseControllerTest, DestroyAfterTimeRemovesItsObjectWhenDue) {
    ASSERT_TRUE(runner.start());
    runner.step();
    eng::Node* now = eng::Node::create("now");
    now->addComponent<DestroyAfterTime>();
    eng::Node* later = eng::Node::create("later");
    later->addComponent<DestroyAfterTime>()->time = 0.5f;
    eng::Ref<eng::Node> a(now), b(later);
    runner.step(); // both start in this frame; time 0 goes at its end
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(b.alive());
    // Half a second is 30 frames at 60 a second. With the step above this makes 29 frames, just
    // short of the time; two more make 31, just past it.
    runner.runFrames(28);
    EXPECT_TRUE(b.alive());
    runner.runFrames(2);
    EXPECT_FALSE(b.alive());
}

TEST_F(BaseControllerTest, BalanceIncreaseAddsToTheLeaderboardScore) {
    ASSERT_TRUE(runner.start());
    runner.step(); // the worker subscribes when it starts
    CUtils::SetLeaderboardScore(250);
    CurrencyBalanceIncreased().invoke(100);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 350);
    // One below the largest value: adding 100 must stop at INT32_MAX and not wrap round to a
    // negative score.
    CUtils::SetLeaderboardScore(INT32_MAX - 1);
    CurrencyBalanceIncreased().invoke(100);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), INT32_MAX);
}

} // namespace
