#pragma once
// Starting the same install again: a test that relaunches the game (to see what survives a
// restart) keeps one private folder across its runners.
#include <memory>
#include <string>

#include "engine/test/runner.h"

namespace KeptInstall {

// Ends `runner` (one engine at a time), then makes a new one on `privateFolder` (a fresh folder
// when it is empty) that keeps its folder, and writes that folder's path back. The caller removes
// the folder at tear-down.
inline void Relaunch(std::unique_ptr<eng::test::Runner>& runner, std::string& privateFolder,
                     eng::test::RunnerConfig cfg = {}) {
    runner.reset();
    cfg.keepPrivateFolder = true;
    cfg.privateFolder = privateFolder;
    runner = std::make_unique<eng::test::Runner>(cfg);
    privateFolder = runner->privateFolder();
}

} // namespace KeptInstall
