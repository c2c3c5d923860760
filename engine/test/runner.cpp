#include "engine/test/runner.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "engine/core/time.h"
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

namespace detail {

// Fills in the private folder the host will use, hence the non-const config.
Fixtures::Fixtures(RunnerConfig& config) {
    if (config.captureLogs) {
        log::clearCaptured();
        log::startCapture();
    }
    if (config.privateFolder.empty()) {
        config.privateFolder = makeTempFolder();
        ownsFolder_ = !config.keepPrivateFolder;
    }
    SecurePrefs::useFixedKeyForTests(config.useInstallKey ? std::string() : kTestKey);
    config_ = config;
}

Fixtures::~Fixtures() {
    SecurePrefs::useFixedKeyForTests(std::string());
    if (config_.captureLogs) log::stopCapture();
    if (ownsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(config_.privateFolder, ec);
    }
}

} // namespace detail

Runner::Runner(RunnerConfig config) : Fixtures(config), Host(config) {}

void Runner::jumpClock(double seconds) { WallClock::jumpFake(seconds); }

} // namespace eng::test
