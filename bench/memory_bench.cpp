// Peak memory of the game against a bare SDL program: two fresh processes (this program run
// again in each mode) report their peak resident set. The game runs headless from the start
// menu through every scene reachable by build index, a few seconds each, and draws each one
// offscreen once. The bare program is plain SDL and SDL_ttf: the same surface and software
// renderer, and every font size the game used opened as its own font (the game keeps one open
// font per face and weight and sets its size per line); it draws nothing. The ratio includes the
// code and libraries each links and the pages of them each touches (the game's own code,
// OpenSSL, ICU and HarfBuzz are touched by the game only), the painted pictures of the scene on
// screen and the packed copies of the others, the renderer's text lines and uploads of the scene
// on screen (a list of another scene frees the previous one's) and the heap glibc keeps free
// between scenes; it leaves out the window and the GPU driver.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/shipped_game.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/offscreen.h"
#include "engine/ui/render_pass.h"
#include "framework/scene_ids.h"

namespace {

constexpr int kW = 1080, kH = 1920;

int runGame(const std::string& fontList) {
    bench::UseSourceAssets();
    eng::sdl::OffscreenRenderer off(kW, kH);
    {
        eng::test::RunnerConfig cfg;
        cfg.captureLogs = false;
        eng::test::Runner runner(cfg);
        if (!bench::StartShippedGame(runner, false)) return 1;
        const int scenes[] = {SceneIds::kStartMenu,  SceneIds::kWorldSelection, SceneIds::kLevelSelection,
                              SceneIds::kPictureLevel, SceneIds::kEmojiLevel,    SceneIds::kWordGame,
                              SceneIds::kHexaPuzzle,  SceneIds::kRateFeedback,  SceneIds::kLockedWorld,
                              SceneIds::kStartMenu};
        for (int scene : scenes) {
            if (!runner.engine().loadScene(scene)) continue;
            runner.runFrames(120);
            eng::render::DrawList list;
            list.width = kW;
            list.height = kH;
            eng::ui::buildDrawList(list);
            off.render(list);
        }
    }
    std::ofstream out(fontList);
    auto fonts = eng::sdl::FontSet::shared();
    for (const auto& f : fonts->openedFonts()) out << f.px << ' ' << fonts->file(f.face, f.bold) << '\n';
    return 0;
}

// Plain SDL and SDL_ttf: the same surface and software renderer, and each size the game used
// opened as its own font, the way an SDL_ttf program opens them.
int runBare(const std::string& fontList) {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface || !SDL_CreateSoftwareRenderer(surface)) return 1;
    std::ifstream in(fontList);
    int px = 0;
    std::string file;
    while (in >> px && std::getline(in >> std::ws, file))
        if (!TTF_OpenFontIndex(file.c_str(), px, 0)) return 1;
    return 0;
}

// Runs this program again in `mode`; its peak in kB, or -1.
long child(const char* self, const char* mode, const std::string& fontList) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, mode, fontList.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage u{};
    if (pid < 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string mode = argv[1];
        int rc = mode == "game" ? runGame(argv[2]) : runBare(argv[2]);
        std::fflush(stdout);
        std::_Exit(rc);  // the peak is what counts; skip the teardown
    }
    // The game tells the bare program which fonts it opened through a temporary file.
    std::string name = (std::filesystem::temp_directory_path() / "menagerie-fonts-XXXXXX").string();
    int fd = mkstemp(name.data());
    if (fd < 0) return 1;
    close(fd);
    long game = child("/proc/self/exe", "game", name);
    long bare = child("/proc/self/exe", "bare", name);
    std::remove(name.c_str());
    if (game < 0 || bare < 0) {
        std::printf("memory bench: a child failed\n");
        return 1;
    }
    std::printf("peak RSS after every reachable scene, %dx%d headless with offscreen drawing:\n"
                "  game %.1f MB, bare SDL with the same fonts and offscreen surface %.1f MB, ratio %.2f (goal <= 1.5)\n",
                kW, kH, double(game) / 1024, double(bare) / 1024, double(game) / double(bare));
    return 0;
}
