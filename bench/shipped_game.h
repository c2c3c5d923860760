#pragma once
// The shipped game run headless from the source tree's assets, for the benchmarks that measure
// whole scenes: the executable's services and scenes on the test runner's fixed frame step.
#include <string>

#include "app/scenes.h"
#include "app/services.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"

namespace bench {

// Points the data, resource and streaming roots at the source tree's assets.
inline void UseSourceAssets() {
    const std::string assets = std::string(MENAGERIE_SOURCE_DIR) + "/assets";
    eng::files::setDataPath(assets);
    eng::Resources::setRoot(assets + "/resources");
    eng::Resources::setStreamingRoot(assets + "/streaming");
}

// Wires the game into `runner` and loads the start menu. A returning player has agreed to the
// terms already, so no first-launch dialog covers the menu.
inline bool StartShippedGame(eng::test::Runner& runner, bool returningPlayer) {
    app::wireServices();
    app::registerScenes(runner.scenes());
    if (returningPlayer) eng::Prefs::setInt("firstLaunch", 1);
    return runner.start();
}

} // namespace bench
