/*
 * Hands the start scene's journal to two features in turn; the avatar list also receives the
 * scene's dialogs.
 */
#include "engagement/journal_features.h"

#include "engagement/achievement_screen.h"
#include "engagement/avatar_list_dialog.h"

namespace JournalFeatures {

void AddToStartMenu(StartMenu::Scene& scene) {
    AchievementScreen::AddToJournal(scene.journal);
    AvatarList::AddToJournal(scene.journal, scene.dialogs);
}

} // namespace JournalFeatures
