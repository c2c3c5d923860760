/*
 * Answers static calls about time, randomness, the screen and the app, mostly by asking the
 * current engine and falling back to fixed defaults when there is none. WallClock needs no engine:
 * it reads the system clocks, or one shared fake clock from setFake until useSystem. Random draws
 * all go through a single generator, the engine's or a local fallback.
 */
#include "engine/core/time.h"

#include <chrono>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace eng {

// ---------------- Time ----------------

namespace {
Engine* eng() { return Engine::current(); }
} // namespace

float Time::delta() { return eng() ? eng()->delta() : 0.f; }
float Time::unscaledDelta() { return eng() ? eng()->unscaledDelta() : 0.f; }
// Divides as double and narrows last. Past 131072 seconds neighbouring floats are 1/64 s apart, so
// long sessions need timeAsDouble for fine differences.
float Time::time() { return eng() ? float(double(eng()->scaledNs()) / 1e9) : 0.f; }
double Time::timeAsDouble() { return eng() ? double(eng()->scaledNs()) / 1e9 : 0.0; }
float Time::unscaledTime() { return eng() ? float(double(eng()->unscaledNs()) / 1e9) : 0.f; }
float Time::realtimeSinceStartup() { return eng() ? float(double(eng()->realNs()) / 1e9) : 0.f; }
int64_t Time::frameCount() { return eng() ? eng()->frameCount() : 0; }
float Time::timeScale() { return eng() ? eng()->timeScale : 1.f; }
void Time::setTimeScale(float s) {
    // A negative scale is stored as 0, so scaled time can stop but not be set to run backwards.
    if (eng()) eng()->timeScale = s < 0 ? 0 : s;
}
float Time::fixedDelta() { return eng() ? eng()->fixedDelta_ : 0.02f; }
void Time::setFixedDelta(float s) {
    // Zero and negative steps are ignored and the earlier value stays.
    if (eng() && s > 0) eng()->fixedDelta_ = s;
}
float Time::maxDelta() { return eng() ? eng()->maxDelta_ : 0.333f; }
void Time::setMaxDelta(float s) {
    if (eng() && s > 0) eng()->maxDelta_ = s;
}

// ---------------- WallClock ----------------

namespace {
struct FakeClock {
    bool on = false;
    int64_t utcNs = 0;
    int offset = 0;
};
// Built on first use, so the clock can be read or faked even during static initialization.
FakeClock& fake() {
    static FakeClock f;
    return f;
}
constexpr int64_t kSecondsYear1To1970 = 62'135'596'800LL;
} // namespace

int64_t WallClock::utcTicks() {
    // A tick is 100 ns.
    if (fake().on) return fake().utcNs / 100;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}
double WallClock::utcMs() { return double(utcTicks()) / 10'000.0; }

int WallClock::localOffsetSeconds(int64_t ticks) {
    // The fake offset is the same for every moment, while the system branch gives the offset in
    // force at the given time, daylight saving included.
    if (fake().on) return fake().offset;
    std::time_t t = std::time_t(ticks / kTicksPerSecond);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return int(tm.tm_gmtoff);
}

int64_t WallClock::localDaysSince1970() {
    int64_t s = localTicks() / kTicksPerSecond;
    // Division truncates toward zero, so negative seconds are shifted first to round down: -1
    // gives -86400 / 86400 = -1, the day before the epoch, not day 0.
    return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}

int WallClock::localDayOfYear() {
    std::time_t t = std::time_t(localTicks() / kTicksPerSecond);
    std::tm tm{};
    // The ticks are already local, so the UTC conversion is used to avoid adding the zone twice.
    gmtime_r(&t, &tm);
    return tm.tm_yday + 1;
}

double WallClock::localSecondsSinceYear1() { return double(localTicks()) / kTicksPerSecond + double(kSecondsYear1To1970); }

int32_t WallClock::monotonicMs() {
    int64_t ms;
    if (fake().on)
        ms = fake().utcNs / 1'000'000;
    else
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the count wraps to negative after 2147483647 ms, about 24.8 days.
    return int32_t(uint32_t(uint64_t(ms)));
}

void WallClock::setFake(int64_t ticks, int offsetSeconds) {
    fake().on = true;
    fake().utcNs = ticks * 100;
    fake().offset = offsetSeconds;
}
void WallClock::advanceFake(int64_t ns) {
    // Kept in nanoseconds, so small steps add up: two of 50 ns make one tick. Does nothing while
    // the system clock is in use.
    if (fake().on) fake().utcNs += ns;
}
void WallClock::useSystem() { fake().on = false; }
bool WallClock::isFake() { return fake().on; }

// ---------------- Random ----------------

void Pcg32::seed_(uint64_t seed) {
    // Starting from 0 makes the result depend on the seed alone. The second step mixes the seed
    // into the state before the first number is drawn.
    state_ = 0;
    next();
    state_ += seed;
    next();
}

uint32_t Pcg32::next() {
    // The output comes from the state before the step; its top five bits choose how far to rotate.
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kInc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask keeps the left shift below 32; with rot 0 an unmasked complement of 32 would be
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Pcg32::value() {
    // 24 bits over [0, 2^24 - 1] mapped so both 0 and 1 can come out.
    uint32_t r = next() >> 8;
    return float(double(r) / double((1u << 24) - 1));
}

int Pcg32::range(int a, int b) {
    // b itself is never returned, and an empty or reversed range gives a without using up a draw.
    if (b <= a) return a;
    // Widened first, because b - a can overflow int.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 6 the limit is 4294967292, so the top four values are drawn again; otherwise
    // the results 0 to 3 would come up slightly more often.
    uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return int(int64_t(a) + int64_t(r % span));
}

// Unlike the int version, b can come out, and a may be greater than b.
float Pcg32::range(float a, float b) { return a + (b - a) * value(); }

namespace {
Pcg32& fallbackRandom() {
    static Pcg32 r(1);
    return r;
}
} // namespace

// The fallback keeps its own state, so a seed set with no engine does not carry over to an
// engine's generator.
Pcg32& Random::shared() { return eng() ? eng()->random() : fallbackRandom(); }
void Random::seed(uint64_t s) { shared().seed_(s); }
float Random::value() { return shared().value(); }
int Random::range(int a, int b) { return shared().range(a, b); }
float Random::range(float a, float b) { return shared().range(a, b); }
uint64_t Random::state() { return shared().state(); }
void Random::setState(uint64_t s) { shared().setState(s); }

// ---------------- Screen and App ----------------

int Screen::width() { return eng() ? eng()->screenWidth() : 1080; }
int Screen::height() { return eng() ? eng()->screenHeight() : 1920; }
Rect Screen::safeArea() { return eng() ? eng()->safeArea() : Rect{0, 0, 1080, 1920}; }
float Screen::dpi() { return eng() ? eng()->dpi() : 160.f; }

void App::quit() {
    if (eng()) eng()->requestQuit();
}
bool App::isPaused() { return eng() && eng()->isPaused(); }
void App::setTargetFrameRate(int fps) {
    if (eng()) eng()->targetFrameRate = fps;
}
int App::targetFrameRate() { return eng() ? eng()->targetFrameRate : -1; }
const char* App::version() { return MENAGERIE_VERSION_STRING; }
const char* App::identifier() { return "com.menagerie.game"; }

} // namespace eng
