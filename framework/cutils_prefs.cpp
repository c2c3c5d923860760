/*
 * Maps each stored fact to a fixed key and passes reads and writes straight to the preference
 * layer, supplying the default when the key is absent. Timed actions build on the same layer: a
 * start writes the current clock in seconds, and later calls compare the clock with it. The
 * numeric helpers at the end clamp instead of overflowing, and both the timed actions and the
 * stored counts depend on them.
 */
#include "framework/cutils_prefs.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/storage/prefs.h"

namespace CUtils {

namespace {

using eng::SecurePrefs;

// These strings are the names under which values are already stored. Changing one makes existing
// installs read the default again, for instance a paid "remove_ads" would read false.
constexpr std::string_view kInitGame = "init_game";
constexpr std::string_view kRemoveAds = "remove_ads";
constexpr std::string_view kBuyItem = "buy_item";
constexpr std::string_view kLoggedInFb = "logged_in_fb";
constexpr std::string_view kRateGame = "rate_game";
constexpr std::string_view kLikePagePrefix = "like_page_";
constexpr std::string_view kAndroidVersion = "android_version";
constexpr std::string_view kIOSVersion = "ios_version";
constexpr std::string_view kWindowsPhoneVersion = "wp_version";
constexpr std::string_view kVersionCode = "game_version_code";
constexpr std::string_view kLeaderboardScore = "leaderboard_score";
constexpr std::string_view kAutoSignInGPS = "auto_sign_in_gps";
constexpr std::string_view kActionTimeSuffix = "_time";
constexpr std::string_view kDefaultVersion = "1.0";

// Each page has its own flag: id "123" is stored under "like_page_123".
std::string likePageKey(std::string_view id) { return std::string(kLikePagePrefix) + std::string(id); }
// The action "show_ads" is kept under "show_ads_time". Setter, getter and availability test must
// all build the key here, or they would look at different records.
std::string actionKey(std::string_view action) { return std::string(action) + std::string(kActionTimeSuffix); }

// Present-day counts of 100 ns ticks exceed 2^53, so the conversion may round by a tick or so, far
// below what the second-based waits can notice.
double localTicks() { return double(eng::WallClock::localTicks()); }

} // namespace

void SetInitGame() { SecurePrefs::setBool(kInitGame, true); }
bool IsGameInitialzied() { return SecurePrefs::getBool(kInitGame, false); }
void SetRemoveAds(bool value) { SecurePrefs::setBool(kRemoveAds, value); }
bool IsAdsRemoved() { return SecurePrefs::getBool(kRemoveAds, false); }
void SetBuyItem() { SecurePrefs::setBool(kBuyItem, true); }
bool IsBuyItem() { return SecurePrefs::getBool(kBuyItem, false); }
void SetLoggedInFb() { SecurePrefs::setBool(kLoggedInFb, true); }
bool IsLoggedInFb() { return SecurePrefs::getBool(kLoggedInFb, false); }
void SetRateGame() { SecurePrefs::setBool(kRateGame, true); }
bool IsGameRated() { return SecurePrefs::getBool(kRateGame, false); }
void SetLikeFbPage(std::string_view id) { SecurePrefs::setBool(likePageKey(id), true); }
bool IsLikedFbPage(std::string_view id) { return SecurePrefs::getBool(likePageKey(id), false); }

void SetAndroidVersion(std::string_view version) { SecurePrefs::setString(kAndroidVersion, version); }
std::string GetAndroidVersion() { return SecurePrefs::getString(kAndroidVersion, kDefaultVersion); }
void SetIOSVersion(std::string_view version) { SecurePrefs::setString(kIOSVersion, version); }
std::string GetIOSVersion() { return SecurePrefs::getString(kIOSVersion, kDefaultVersion); }
void SetWindowsPhoneVersion(std::string_view version) { SecurePrefs::setString(kWindowsPhoneVersion, version); }
std::string GetWindowsPhoneVersion() { return SecurePrefs::getString(kWindowsPhoneVersion, kDefaultVersion); }

void SetVersionCode(int32_t versionCode) { SecurePrefs::setInt(kVersionCode, versionCode); }
int32_t GetVersionCode() { return SecurePrefs::getInt(kVersionCode, 0); }
void SetLeaderboardScore(int32_t score) { SecurePrefs::setInt(kLeaderboardScore, score); }
int32_t GetLeaderboardScore() { return SecurePrefs::getInt(kLeaderboardScore, 0); }
void SetAutoSigninGPS(int32_t value) { SecurePrefs::setInt(kAutoSignInGPS, value); }
int32_t GetAutoSigninGPS() { return SecurePrefs::getInt(kAutoSignInGPS, 0); }

double GetCurrentTime() { return localTicks() / double(eng::WallClock::kTicksPerSecond); }
// 86400 is the number of seconds in a day: a clock at 129600 seconds gives 1.5, whose whole part
// is day 1.
double GetCurrentTimeInDays() { return localTicks() / (double(eng::WallClock::kTicksPerSecond) * 86400.0); }
double GetCurrentTimeInMills() { return localTicks() / (double(eng::WallClock::kTicksPerSecond) / 1000.0); }
double GetCurrentTimeInMins() { return localTicks() / (double(eng::WallClock::kTicksPerSecond) * 60.0); }

void SetActionTime(std::string_view action) { SecurePrefs::setDouble(actionKey(action), GetCurrentTime()); }

double GetActionTime(std::string_view action) { return SecurePrefs::getDouble(actionKey(action), 0.0); }

double GetActionDeltaTime(std::string_view action) {
    double started = GetActionTime(action);
    // The getter's default of 0.0 doubles as the mark for "never started". Without this test such
    // an action would report the whole time since 1970 as its age.
    if (started == 0.0) return 0.0;
    return GetCurrentTime() - started;
}

bool IsActionAvailable(std::string_view action, int32_t time, bool availableFirstTime) {
    // Tests for the key rather than a non-zero time, so even a stored 0.0 counts as a start.
    if (SecurePrefs::hasKey(actionKey(action))) {
        // Fractions are dropped before comparing: with a start at 1000.0 and a wait of 60, the
        // clock at 1059.9 gives 59 and false, at 1060.0 it gives 60 and true. A clock set back
        // gives a negative value, so a positive wait stays unfinished until the clock catches up.
        int32_t elapsed = TruncateToInt32(GetCurrentTime() - GetActionTime(action));
        return elapsed >= time;
    }
    if (availableFirstTime) return true;
    // Later calls find this key and take the branch above. Once the wait is over the answer stays
    // true until the caller starts the action again with SetActionTime.
    SetActionTime(action);
    return false;
}

int32_t TruncateToInt32(double value) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // NaN must be caught first: both range tests below are false for it, and converting it to an
    // integer is undefined.
    if (std::isnan(value)) return lo;
    // Rounds towards zero, so 1.7 becomes 1 and -1.7 becomes -1.
    double t = std::trunc(value);
    // Both 32-bit limits are exact as doubles, so these tests leave only values the cast can hold;
    // 3e9 returns 2147483647.
    if (t <= double(lo)) return lo;
    if (t >= double(hi)) return hi;
    return int32_t(t);
}

int32_t SaturatingAdd(int32_t value, int32_t delta) {
    int32_t sum = 0;
    // The compiler builtin returns true on overflow without the undefined behaviour of a plain
    // signed addition.
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    // A sum can overflow only towards the sign of delta, so that sign picks the limit: 2147483647
    // plus 1 stays 2147483647. A delta of 0 never gets here.
    return delta > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

int32_t IncreaseStoredCount(std::string_view key, int32_t delta) {
    // The clamped value is both stored and returned, so near the limits the result can differ from
    // the old count by less than delta.
    const int32_t value = SaturatingAdd(eng::Prefs::getInt(key, 0), delta);
    eng::Prefs::setInt(key, value);
    return value;
}

} // namespace CUtils
