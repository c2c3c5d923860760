/*
 * Holds the achievement table and turns solved levels into reached flags in the preferences. Count
 * raises one mode's total, then walks the table and flags the entries of that mode whose target is
 * now met, raising the owed-reward counter once per new flag. Totals and flags are read from the
 * preferences on each call, so no copy in memory can go stale.
 */
#include "engagement/achievement_list.h"

#include "engine/storage/prefs.h"
#include "engine/util/log.h"

namespace AchievementList {

namespace {

using M = ProgressEvents::Milestone;
constexpr const char* kNotGrabbedKey = "NoGrabedAc";

} // namespace

// The position here fixes the achievement's number, which is part of its stored keys. Reordering
// entries or inserting one in the middle would attach a player's saved flags to different
// achievements.
const std::array<Entry, kCount>& Entries() {
    static const std::array<Entry, kCount> entries{{
        {M::WordLevelSolved, 1},     {M::WordLevelSolved, 3},     {M::WordLevelSolved, 5},
        {M::WordLevelSolved, 10},    {M::WordLevelSolved, 20},    {M::WordLevelSolved, 40},
        {M::WordLevelSolved, 70},    {M::WordLevelSolved, 100},   {M::PictureLevelSolved, 1},
        {M::PictureLevelSolved, 3},  {M::PictureLevelSolved, 5},  {M::PictureLevelSolved, 10},
        {M::PictureLevelSolved, 20}, {M::PictureLevelSolved, 40}, {M::PictureLevelSolved, 80},
        {M::PictureLevelSolved, 120}, {M::HexaLevelSolved, 1},    {M::HexaLevelSolved, 3},
        {M::HexaLevelSolved, 5},     {M::HexaLevelSolved, 10},    {M::HexaLevelSolved, 20},
        {M::HexaLevelSolved, 40},    {M::HexaLevelSolved, 80},    {M::HexaLevelSolved, 120},
    }};
    return entries;
}

std::string FlagKey(int n) { return "ac" + std::to_string(n); }
std::string CollectedKey(int n) { return "acGrabed" + std::to_string(n); }

std::string TotalKey(ProgressEvents::Milestone milestone) {
    switch (milestone) {
    case M::WordLevelSolved: return "acWordLevels";
    case M::PictureLevelSolved: return "acPictureLevels";
    case M::HexaLevelSolved: return "acHexaLevels";
    }
    return "acWordLevels";
}

int Total(ProgressEvents::Milestone milestone) { return eng::Prefs::getInt(TotalKey(milestone), 0); }
bool Reached(int n) { return eng::Prefs::getInt(FlagKey(n), 0) == 1; }
bool Collected(int n) { return eng::Prefs::getInt(CollectedKey(n), 0) == 1; }
void MarkCollected(int n) { eng::Prefs::setInt(CollectedKey(n), 1); }

void Count(ProgressEvents::Milestone milestone) {
    const int total = Total(milestone) + 1;
    eng::Prefs::setInt(TotalKey(milestone), total);
    for (int n = 1; n <= kCount; ++n) {
        const Entry& e = Entries()[size_t(n - 1)];
        // When the word total goes from 4 to 5, entries 1 and 2 (targets 1 and 3) are normally
        // flagged already, entry 3 (target 5) is reached now, and entry 4 (target 10) waits.
        // Comparing with "at least" also catches up a flag that was missed at a lower total.
        if (e.milestone != milestone || total < e.target || Reached(n)) continue;
        eng::Prefs::setInt(FlagKey(n), 1);
        eng::Prefs::setInt(kNotGrabbedKey, eng::Prefs::getInt(kNotGrabbedKey, 0) + 1);
        eng::log::info("achievement " + std::to_string(n) + " reached");
    }
}

Title TitleOf(ProgressEvents::Milestone milestone) {
    switch (milestone) {
    case M::WordLevelSolved: return {"achievement_word_levels", "Solve word levels: {0}"};
    case M::PictureLevelSolved: return {"achievement_picture_levels", "Solve picture levels: {0}"};
    case M::HexaLevelSolved: return {"achievement_hexa_levels", "Solve hexa puzzles: {0}"};
    }
    return {"achievement_word_levels", "Solve word levels: {0}"};
}

} // namespace AchievementList
