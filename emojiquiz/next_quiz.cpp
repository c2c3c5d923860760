/*
 * Keeps one reloader alive across scene loads and, on request, recentres the camera and reloads
 * the active scene.
 */
#include "emojiquiz/next_quiz.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"

void NextQuiz::onCreate() {
    for (NextQuiz* other : eng::findAll<NextQuiz>(true)) {
        // An instance already due for destruction does not count, so it cannot make this one
        // remove itself.
        if (other == this || other->isDestroyRequested()) continue;
        eng::destroy(&node());
        return;
    }
    eng::keepAcrossLoads(node().root());
}

void NextQuiz::nextQuizScene() {
    if (eng::Node* camera = eng::findByName("Main Camera")) camera->setPosition(kCameraHome);
    else eng::log::warning("[NextQuiz] no \"Main Camera\" to put back");
    eng::Engine& engine = eng::Engine::get();
    engine.loadScene(engine.activeScene().name);
}
