// Entering the word game from the start menu and starting its first level, headless: the wall
// time of each engine frame (update, layout, scene loads and the content they read) from the tap
// to the settled scene, against the 16.7 ms of one frame at 60 Hz. Drawing is left out (the
// headless host draws nothing); the first entry of the run is reported apart from the next ones,
// since what is read or painted once per run lands there.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/shipped_game.h"
#include "engine/core/node.h"
#include "engine/storage/prefs.h"
#include "engine/ui/widgets.h"
#include "framework/scene_ids.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// The slowest frame of the `frames` frames after tapping `node`, in milliseconds.
double slowestFrameAfterTap(eng::test::Runner& runner, const char* node, int frames) {
    eng::Node* n = eng::findByName(node);
    if (!n || !eng::ui::tapNode(*n)) {
        std::printf("entry bench: no tappable %s\n", node);
        return 1e9;
    }
    double slowest = 0;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        runner.step();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return slowest;
}

} // namespace

int main() {
    bench::UseSourceAssets();
    eng::test::Runner runner;
    if (!bench::StartShippedGame(runner, true)) return 1;
    runner.runFrames(30);

    bool ok = true;
    double worstEntry[2] = {0, 0}, worstStart[2] = {0, 0};
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        const int which = round == 0 ? 0 : 1;
        double entry = slowestFrameAfterTap(runner, "WordGameButton", 90);
        double start = slowestFrameAfterTap(runner, "PlayButton", 90);
        worstEntry[which] = std::max(worstEntry[which], entry);
        worstStart[which] = std::max(worstStart[which], start);
        // Back to the start menu through the scene loader, as the back key does.
        runner.engine().loadScene(SceneIds::kStartMenu);
        runner.runFrames(30);
        ok = ok && runner.activeScene().name == SceneIds::kStartMenuName;
    }
    auto line = [](const char* what, double ms) {
        std::printf("  %-34s slowest frame %6.2f ms  ratio to one 60 Hz frame %.2f %s\n", what, ms, ms / kFrameMs,
                    ms <= kFrameMs ? "(fits)" : "(over)");
    };
    std::printf("word-game entry, headless engine frames (drawing left out), %d rounds:\n", kRounds);
    line("enter word game, first of the run", worstEntry[0]);
    line("enter word game, later entries", worstEntry[1]);
    line("start level 1, first of the run", worstStart[0]);
    line("start level 1, later starts", worstStart[1]);
    return ok ? 0 : 1;
}
