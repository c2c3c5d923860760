// menagerie: the executable. Parses the command line, sets up the private data folder and the
// engine, registers the scenes and runs either the scripted driver or the game loop.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/scenes.h"
#include "app/services.h"
#include "app/script.h"
#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/net/curl_http.h"
#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/anim/audio.h"
#include "engine/sdl/audio_sdl.h"
#include "engine/sdl/window.h"
#include "engine/ui/render_pass.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "framework/scene_ids.h"
#include "tilepuzzle/make_level_controller.h"

#ifndef MENAGERIE_ASSETS_DIR
#define MENAGERIE_ASSETS_DIR "assets"
#endif

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// Shipped content: next to the executable when installed, else the source tree's assets.
std::string findAssets() {
    if (const char* env = std::getenv("MENAGERIE_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "resources", ec)) return beside.string();
    }
    return MENAGERIE_ASSETS_DIR;
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(s.substr(0, x));
        h = std::stoi(s.substr(x + 1));
    } catch (...) {
        return false;
    }
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"menagerie: picture quizzes, word games and a hexa-tile puzzle"};
    bool headless = false, showVersion = false;
    std::string dataDir, size = "1080x1920", scriptFile;
    uint64_t seed = 0;
    bool seedGiven = false;
    cli.add_flag("--headless", headless, "No window, no audio device, no network; fixed frame step");
    cli.add_option("--data-dir", dataDir, "Private data folder (saves and preferences)");
    cli.add_option("--size", size, "Screen size WxH in pixels")->capture_default_str();
    cli.add_option_function<uint64_t>("--seed", [&](uint64_t s) { seed = s; seedGiven = true; }, "Random seed");
    cli.add_option("--script", scriptFile, "Drive the game from a script file ('-' for standard input)");
    bool gallery = false;
    cli.add_flag("--scene-gallery", gallery, "Open the framework gallery instead of the start menu");
    cli.add_flag("--version", showVersion, "Print the version and exit");
    std::vector<std::string> hostOptions;
    cli.add_option("--host", hostOptions, "A network feature's host as NAME=URL (repeatable; all are off by default)");
    CLI11_PARSE(cli, argc, argv);

    if (showVersion) {
        std::printf("menagerie %s\n", eng::App::version());
        return 0;
    }
    int w = 1080, h = 1920;
    if (!parseSize(size, w, h)) {
        std::fprintf(stderr, "menagerie: --size wants WxH, got %s\n", size.c_str());
        return 2;
    }
    std::string folder = dataDir.empty() ? eng::files::defaultPrivatePath() : dataDir;
    if (!eng::files::createDir(folder, 0700) || !eng::files::isDir(folder)) {
        std::fprintf(stderr, "menagerie: cannot use data folder %s\n", folder.c_str());
        return 2;
    }
    const bool windowed = !headless && scriptFile.empty();

    eng::files::setDataPath(findAssets());
#ifdef MENAGERIE_DEVELOPMENT
    // The level maker writes into the project's own levels, and only when run from its tree.
    if (eng::files::dataPath() == MENAGERIE_ASSETS_DIR) MakeLevelController::levelFolder = eng::files::dataPath() + "/resources";
#endif
    eng::Resources::setRoot(eng::files::dataPath() + "/resources");
    eng::Resources::setStreamingRoot(eng::files::dataPath() + "/streaming");

    eng::HostConfig cfg;
    cfg.privateFolder = folder;
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    cfg.seed = seedGiven ? seed : 1;
    cfg.firstScene = gallery ? SceneIds::kGallery : SceneIds::kStartMenu;
    cfg.echoLogs = true;
    // Only scripts look back at the log (expect log); a long window session keeps nothing.
    if (!scriptFile.empty()) eng::log::startCapture();
    // Headless: the fake clock starts at the real time, then moves with the frame step, so runs
    // repeat exactly. The window uses the real clock.
    eng::WallClock::useSystem();
    cfg.fakeClock = !windowed;
    cfg.clockStartUtcTicks = eng::WallClock::utcTicks();
    cfg.clockOffsetSeconds = eng::WallClock::localOffsetSeconds(cfg.clockStartUtcTicks);
    eng::Host host(cfg);
    // The window plays through the sound device (none found: a warning, and it stays silent);
    // headless runs and scripts keep the recording backend, so they never touch a device.
    if (windowed)
        if (std::shared_ptr<eng::sdl::SdlAudioBackend> audio = eng::sdl::SdlAudioBackend::open())
            eng::Audio::setBackend(audio);
    for (const auto& o : hostOptions) eng::net::Hosts::setFromOption(o);
    // Only the window reaches a network, and only when some feature has a host; everything
    // else keeps the host's scripted fake, which answers "no route".
    if (windowed && eng::net::Hosts::anyConfigured()) eng::net::Http::setTransport(std::make_unique<eng::net::CurlHttp>());
    app::wireServices();
    app::registerScenes(host.scenes());
    if (!host.start()) return 1;

    int status = 0;
    if (!scriptFile.empty()) {
        app::ScriptDriver driver;
        app::ScriptContext ctx{host, std::cout};
        if (scriptFile == "-") {
            status = driver.run(std::cin, ctx, std::cerr);
        } else {
            std::ifstream in(scriptFile);
            if (!in) {
                std::fprintf(stderr, "menagerie: cannot read script %s\n", scriptFile.c_str());
                return 2;
            }
            status = driver.run(in, ctx, std::cerr);
        }
        if (!host.engine().hasQuit()) host.quit();
        return status;
    }

    if (windowed) {
        eng::sdl::WindowApp window;
        return window.run(host.engine(), [](eng::render::DrawList& list) { eng::ui::buildDrawList(list); });
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!host.engine().hasQuit()) {
        if (gStop) host.engine().requestQuit();
        host.step();
    }
    return status;
}
