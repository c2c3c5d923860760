#pragma once
// Small persistent facts of the app (one-shot flags, recorded versions, a leaderboard score),
// the local wall clock, named timed actions, and the raising of stored counts. The facts and
// actions live in the scrambled preference layer, the counts in the plain one; nothing is
// cached in memory and nothing here saves the store (the scene controller does that).
#include <cstdint>
#include <string>
#include <string_view>

namespace CUtils {

// One-shot flags; each reads false until its setter has run.
void SetInitGame();
bool IsGameInitialzied(); // spelled as its callers know it
void SetRemoveAds(bool value);
bool IsAdsRemoved();
void SetBuyItem();
bool IsBuyItem();
void SetLoggedInFb();
bool IsLoggedInFb();
void SetRateGame();
bool IsGameRated();
void SetLikeFbPage(std::string_view id);
bool IsLikedFbPage(std::string_view id);

// Recorded app versions; "1.0" until set.
void SetAndroidVersion(std::string_view version);
std::string GetAndroidVersion();
void SetIOSVersion(std::string_view version);
std::string GetIOSVersion();
void SetWindowsPhoneVersion(std::string_view version);
std::string GetWindowsPhoneVersion();

// 0 until set.
void SetVersionCode(int32_t versionCode);
int32_t GetVersionCode();
void SetLeaderboardScore(int32_t score);
int32_t GetLeaderboardScore();
void SetAutoSigninGPS(int32_t value);
int32_t GetAutoSigninGPS();

// Local wall time (UTC plus the current local offset, daylight saving included) since
// 1970-01-01 00:00:00, with 100 ns resolution. It jumps when the offset changes; the whole
// part of the day count changes at local midnight. Each call reads the clock anew.
double GetCurrentTime();       // seconds
double GetCurrentTimeInDays(); // days
double GetCurrentTimeInMills(); // milliseconds
double GetCurrentTimeInMins(); // minutes

// Timed actions: the clock value (seconds) of the last start is kept under action + "_time".
void SetActionTime(std::string_view action);
double GetActionTime(std::string_view action); // 0.0 when never started
// Seconds since the last start (negative when the clock was set back), 0.0 when never started.
double GetActionDeltaTime(std::string_view action);
// True once at least `time` whole seconds have passed since the last start. For an action
// never started: true when `availableFirstTime` (nothing stored), otherwise the waiting period
// starts now and the answer is false. Never moves a stored start forward.
bool IsActionAvailable(std::string_view action, int32_t time, bool availableFirstTime);

// Whole part of a clock value as a 32-bit integer, saturating at the type's range (NaN reads
// as the lowest value), so a wild clock or a tampered store cannot cause undefined behaviour.
int32_t TruncateToInt32(double value);

// Stored counts. Every count the game raises from a stored number goes through these, so a
// count already at the top of the 32-bit range (a damaged or edited file) stays there instead
// of wrapping negative ("TP" would lock the worlds again); a negative step stops at the bottom.
int32_t SaturatingAdd(int32_t value, int32_t delta);
// Adds `delta` to the plain integer preference `key` (0 when absent); returns the new value.
int32_t IncreaseStoredCount(std::string_view key, int32_t delta = 1);

} // namespace CUtils
