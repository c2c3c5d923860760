// The level reloader: one across reloads, and the reload puts the camera back first.
#include "emojiquiz/next_quiz.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/test/runner.h"

namespace {

TEST(NextQuizTest, OneReloaderSurvivesReloadsAndTheReloadPutsTheCameraBackFirst) {
    eng::test::Runner runner;
    // Counts how often the scene is built: 1 at the start, then one more for each reload.
    int builds = 0;
    runner.scenes().add(0, "Quiz", [&builds] {
        ++builds;
        eng::Node* cam = eng::Node::create("Main Camera");
        // The camera starts away from the board, so the position checked after the reload call
        // cannot come from the build.
        cam->setPosition({-8, 0, -10});
        cam->addComponent<eng::Camera>();
        eng::Node::create("NextQuiz")->addComponent<NextQuiz>();
    });
    ASSERT_TRUE(runner.start());
    runner.runFrames(1);
    ASSERT_EQ(eng::findAll<NextQuiz>().size(), 1u);
    NextQuiz* first = eng::findAll<NextQuiz>().front();

    const uint64_t loads = runner.engine().loadSerial();
    first->nextQuizScene();
    // Checked before any frame runs: nextQuizScene itself moves the camera, and the load follows
    // in the frames after.
    EXPECT_EQ(eng::findByName("Main Camera")->position(), (eng::Vector3{0, 0, -10}));
    runner.runFrames(2);
    EXPECT_EQ(runner.engine().loadSerial(), loads + 1);
    EXPECT_EQ(runner.activeScene().name, "Quiz");
    EXPECT_EQ(builds, 2);
    ASSERT_EQ(eng::findAll<NextQuiz>().size(), 1u) << "the copy of the reloaded scene removed itself";
    // It is the same object, not an equal one, so this pointer stays good for the second reload
    // below.
    EXPECT_EQ(eng::findAll<NextQuiz>().front(), first);

    // The survivor still reloads.
    first->nextQuizScene();
    runner.runFrames(2);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(eng::findAll<NextQuiz>().size(), 1u);
}

} // namespace
