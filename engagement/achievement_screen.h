#pragma once
// The achievements tab of the start scene's journal: the count reached ("N/25"), the picture
// quiz's balance ("HintBalance", the label a reward's grab counts up) and one row per
// achievement with its state: locked (the mode's total against the target), reached (its reward
// of 50 coins and a collect button) or collected.
//
// Rules:
//   - A reward is collected once: its grab credits the picture quiz's balance, stores the
//     achievement as collected and refreshes the journal's badges; the row then reads
//     "Collected" from then on.
//   - The balance label shows the data store's balance each time the journal opens.
//   - Each row reads its state from the stored flags whenever the journal shows it.
#include "engine/core/node.h"
#include "shell/journal.h"

namespace AchievementScreen {

inline constexpr const char* kScreenName = "AcScreen";
inline constexpr const char* kListName = "AchievementList";

// Fills the journal's achievements tab (its note gives way to the screen).
eng::Node* AddToJournal(const Journal::Built& journal);

} // namespace AchievementScreen
