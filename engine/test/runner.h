#pragma once
// Headless runner: the host (engine, private folder, clock, seeded generator) with the test
// fixtures added. The fixtures come first and go last, so the host opens its preferences under
// the fixed key and logs from its whole life are captured:
//   captured logs  - cleared and captured from the start (off with `captureLogs = false`);
//   private folder - a fresh temporary one, removed at the end (unless kept or given);
//   preference key - a fixed key shared by every test, so stored names repeat across runs
//                    (`useInstallKey` keeps the key file of the private folder instead);
//   wall clock     - fake, from 2026-01-15 12:00:00 UTC with no local offset; `jumpClock` moves it.
#include <string>

#include "engine/host/host.h"

namespace eng::test {

struct RunnerConfig : HostConfig {
    RunnerConfig() {
        fakeClock = true;
        clockStartUtcTicks = 17'684'784'000'000'000LL;
        echoLogs = false;
    }
    // privateFolder empty: a fresh temporary folder, removed when the runner ends unless kept.
    bool keepPrivateFolder = false;
    bool useInstallKey = false;
    std::string locale = "en";
    bool captureLogs = true;
};

namespace detail {
// The fixtures set up before the host and torn down after it.
class Fixtures {
protected:
    explicit Fixtures(RunnerConfig& config);
    ~Fixtures();

    RunnerConfig config_;
    bool ownsFolder_ = false;
};
} // namespace detail

class Runner : private detail::Fixtures, public Host {
public:
    explicit Runner(RunnerConfig config = {});

    const RunnerConfig& config() const { return config_; }
    void jumpClock(double seconds);
};

} // namespace eng::test
