#include "engine/test/runner.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "engine/anim/system.h"
#include "engine/core/input.h"
#include "engine/physics/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "engine/platform/app_info.h"
#include "engine/platform/bridge.h"
#include "engine/platform/localisation.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/webview.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"

namespace eng::test {

namespace {
std::string makeTempFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto p = base / ("menagerie-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(p, ec)) return p.string();
    }
    return (base / "menagerie-run").string();
}
// The fixed key tests share, so stored names are the same on every run.
const std::string kTestKey = std::string(32, '\x5a');
} // namespace

Runner::Runner(RunnerConfig config) : config_(std::move(config)) {
    runResets();
    Input::reset();
    log::setEcho(config_.echoLogs);
    if (config_.captureLogs) {
        log::clearCaptured();
        log::startCapture();
    }
    if (config_.privateFolder.empty()) {
        privateFolder_ = makeTempFolder();
        ownsFolder_ = !config_.keepPrivateFolder;
    } else {
        privateFolder_ = config_.privateFolder;
        files::createDir(privateFolder_, 0700);
    }
    files::setPrivatePath(privateFolder_);
    if (config_.fakeClock)
        WallClock::setFake(config_.clockStartUtcTicks, config_.clockOffsetSeconds);
    else
        WallClock::useSystem();
    SecurePrefs::useFixedKeyForTests(config_.useInstallKey ? std::string() : kTestKey);
    Prefs::open(privateFolder_);
    platform::Localisation::get().reset();
    platform::NativeBridge::get().reset();
    platform::UrlOpener::reset();
    platform::WebView::reset();
    platform::AppInfo::reset();

    EngineConfig ec;
    ec.frameStepNs = config_.frameStepNs;
    ec.screenWidth = config_.screenWidth;
    ec.screenHeight = config_.screenHeight;
    ec.dpi = config_.dpi;
    ec.seed = config_.seed;
    engine_ = std::make_unique<Engine>(ec);
    engine_->onQuitSave = [] { Prefs::save(); };
    // Fixed hook order: canvas sizing, then pointer dispatch and layout, then tweens and animation.
    ui::installRenderModule(*engine_);
    ui::installWidgets(*engine_);
    anim::install(*engine_);
    phys::install(*engine_);
}

Runner::~Runner() {
    engine_.reset();
    Prefs::close();
    SecurePrefs::useFixedKeyForTests(std::string());
    WallClock::useSystem();
    if (config_.captureLogs) log::stopCapture();
    if (ownsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(privateFolder_, ec);
    }
    runResets();
}

bool Runner::start() { return engine_->startWith(config_.firstScene); }
void Runner::step() { engine_->step(); }
void Runner::runFrames(int n) {
    for (int i = 0; i < n && !engine_->hasQuit(); ++i) engine_->step();
}
void Runner::runSeconds(double s) {
    int64_t target = engine_->realNs() + int64_t(s * 1e9);
    while (engine_->realNs() < target && !engine_->hasQuit()) engine_->step();
}
bool Runner::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (engine_->hasQuit()) return false;
        engine_->step();
    }
    return pred();
}
void Runner::pause() { engine_->setPaused(true); }
void Runner::resume() { engine_->setPaused(false); }
void Runner::resize(int w, int h) { engine_->setScreenSize(w, h); }
void Runner::quit() {
    engine_->requestQuit();
    engine_->step();
}
void Runner::jumpClock(double seconds) { WallClock::jumpFake(seconds); }

} // namespace eng::test
