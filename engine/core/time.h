#pragma once
// Frame time, the wall clock (injectable for tests), the shared random generator, screen and app.
#include <cstdint>
#include <optional>

#include "engine/util/math.h"

namespace eng {

class Time {
public:
    // Scaled frame step; inside fixed steps it is the fixed step.
    static float delta();
    static float unscaledDelta();
    static float time();          // scaled seconds since start, constant within a frame
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float s);
    static float fixedDelta();
    static void setFixedDelta(float s);
    static float maxDelta();
    static void setMaxDelta(float s);
};

// Wall clock: the system clock, or a fake one that tests set and advance. In headless runs the fake
// also moves forward by the unscaled frame step each frame.
class WallClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000; // 100 ns ticks
    static int64_t utcTicks();                            // since 1970-01-01 UTC
    static double utcMs();
    static int localOffsetSeconds(int64_t utcTicks); // DST-aware for the real clock
    static int64_t localTicks() { int64_t u = utcTicks(); return u + int64_t(localOffsetSeconds(u)) * kTicksPerSecond; }
    static int64_t localDaysSince1970();
    static int localDayOfYear(); // 1..366
    static double localSecondsSinceYear1();
    static int32_t monotonicMs();

    static void setFake(int64_t utcTicks, int offsetSeconds);
    static void advanceFake(int64_t nanoseconds);
    static void jumpFake(double seconds) { advanceFake(int64_t(seconds * 1e9)); }
    static void useSystem();
    static bool isFake();
};

// PCG32 generator (O'Neill's XSH RR variant).
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { seed_(seed); }
    void seed_(uint64_t seed);
    uint32_t next();
    uint64_t state() const { return state_; }
    void setState(uint64_t s) { state_ = s; }
    float value();                     // [0, 1], both ends included
    int range(int a, int b);           // [a, b), or a when b <= a
    float range(float a, float b);     // [a, b], both ends included

private:
    uint64_t state_ = 0;
    static constexpr uint64_t kInc = 1442695040888963407ULL;
};

// The one shared generator every system draws from.
class Random {
public:
    static void seed(uint64_t s);
    static float value();
    static int range(int a, int b);
    static float range(float a, float b);
    static uint64_t state();
    static void setState(uint64_t s);
    static Pcg32& shared();
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
};

class App {
public:
    static void quit();
    static bool isPaused();
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static const char* version();
    static const char* identifier();
};

} // namespace eng
