#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/storage/prefs.h"
#include "tests/engine/storage/temp_dir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

HostConfig gameConfig(const std::string& folder) {
    HostConfig c;
    c.privateFolder = folder;
    c.echoLogs = false;
    return c;
}

// The shipped game's saves outlive the host: the folder is its own (0700), the preferences are
// sealed with the per-install key kept beside them, and the next run reads them back.
TEST(Host, KeepsTheFolderTheInstallKeyAndTheSavesAcrossRuns) {
    testing_support::TempDir tmp;
    const std::string folder = tmp / "data";
    {
        Host host(gameConfig(folder));
        host.scenes().add(0, "A", [] {});
        ASSERT_TRUE(host.start());
        Prefs::setInt("plain", 7);
        SecurePrefs::setInt("sealed", 42);
        host.quit();
        EXPECT_TRUE(host.engine().hasQuit());
    }
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(folder + "/prefs.json"));
    EXPECT_TRUE(fs::exists(folder + "/.prefs_key"));
    {
        Host host(gameConfig(folder));
        EXPECT_EQ(Prefs::getInt("plain"), 7);
        EXPECT_EQ(SecurePrefs::getInt("sealed"), 42);
    }
}

// Headless runs repeat because the fake clock starts where asked and moves only with the frame
// step; the window keeps the system clock.
TEST(Host, FakeClockMovesWithTheFrameStepSystemClockOtherwise) {
    testing_support::TempDir tmp;
    HostConfig c = gameConfig(tmp.path());
    c.fakeClock = true;
    c.clockStartUtcTicks = 17'000'000'000'000'000LL;
    {
        Host host(c);
        host.scenes().add(0, "A", [] {});
        ASSERT_TRUE(host.start());
        int64_t start = WallClock::utcTicks();
        EXPECT_EQ(start, c.clockStartUtcTicks);
        host.runFrames(12);
        EXPECT_EQ(WallClock::utcTicks() - start, 2'000'000); // 12 steps of 16,666,667 ns
    }
    EXPECT_FALSE(WallClock::isFake()); // the host hands the system clock back
    c.fakeClock = false;
    Host host(c);
    EXPECT_FALSE(WallClock::isFake());
}

} // namespace
