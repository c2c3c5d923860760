#pragma once
// The game's 24 achievements and their counting. Each stands for a number of levels solved for
// the first time in one mode (word game, picture quiz, hexa puzzle); the modes report each such
// level (framework/progress_events.h) and `Count` keeps one total per mode.
//
// Stored (plain preferences, integers):
//   - "acWordLevels", "acPictureLevels", "acHexaLevels": the totals;
//   - "ac1" ... "ac24": 1 once the achievement is reached (written once, never lowered);
//   - "NoGrabedAc": raised by one for each achievement reached, lowered by its reward's grab;
//   - "acGrabed1" ... "acGrabed24": 1 once the achievement's reward was collected.
//
// Rules:
//   - An achievement is reached when its mode's total reaches its target; a flag already 1 is
//     left alone, so a reward is owed once per achievement.
//   - The reset of the settings deletes every key above, so a player starts over.
#include <array>
#include <string>

#include "framework/progress_events.h"

namespace AchievementList {

inline constexpr int kCount = 24;
inline constexpr int kRewardCoins = 50;

struct Entry {
    ProgressEvents::Milestone milestone;
    int target;
};

// Achievement n (1 ... 24) is entry n - 1.
const std::array<Entry, kCount>& Entries();

std::string FlagKey(int n);       // "ac" + n
std::string CollectedKey(int n);  // "acGrabed" + n
std::string TotalKey(ProgressEvents::Milestone milestone);

int Total(ProgressEvents::Milestone milestone);
bool Reached(int n);
bool Collected(int n);
void MarkCollected(int n);

// One more level of that mode: raises its total and reaches what the total now reaches.
void Count(ProgressEvents::Milestone milestone);

// The interface term of an achievement's title and its English text; "{0}" stands for the target.
struct Title {
    const char* term;
    const char* fallback;
};
Title TitleOf(ProgressEvents::Milestone milestone);

} // namespace AchievementList
