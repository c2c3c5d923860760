#pragma once
// Milestones the game modes report at the moment they happen, for the features that count them
// (the achievements) without any mode knowing those features: the app installs the counter.
//
// Rules:
//   - A mode reports a milestone once, where it is first reached (a level solved for the first
//     time); replaying a solved level reports nothing.
//   - With no counter installed a report does nothing.
#include <functional>

namespace ProgressEvents {

enum class Milestone : int {
    WordLevelSolved = 0,
    PictureLevelSolved = 1,
    HexaLevelSolved = 2,
};

// Set once by the app; tests set their own.
inline std::function<void(Milestone)> counter;

void Report(Milestone milestone);

} // namespace ProgressEvents
