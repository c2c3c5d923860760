#include "framework/base_controller.h"

#include "engine/storage/prefs.h"
#include "engine/util/log.h"

void BaseController::Awake() {
    if (!GameMaster::instance.live() && gameMaster.valid()) {
        // The copy's creation step runs inside instantiate, so the root is registered and kept
        // across loads before the counter below is touched.
        eng::instantiate(gameMaster);
    }
    // Tweens here are planar already; there is no dimension mode to set.
    eng::SecurePrefs::setCipher(true);
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
    eng::Prefs::save();
    if (JobWorker* worker = JobWorker::instance.get()) {
        if (worker->onEnterScene) worker->onEnterScene(sceneName);
    } else {
        eng::log::warning("[BaseController] no JobWorker; the scene-entry hook is skipped for " + sceneName);
    }
    if (Music* m = Music::instance.get()) m->Play(music);
    else eng::log::warning("[BaseController] no music player; the music of " + sceneName + " is not started");
}

void BaseController::OnApplicationPause(bool pause) {
    eng::log::info("On Application Pause");
    eng::Prefs::save();
}
