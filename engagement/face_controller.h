#pragma once
// The friends' data of the social layer, kept in the encrypted preferences: the friends'
// picture addresses and levels, scores per level, the granted permissions, the player's own
// picture and scores, and an offset into the list of friends to invite. Lists are stored as
// text with "|" between the items.
//
// No data source exists in this game: nothing signs in to a social network, so nothing fills
// these keys and the friends' features are placed in no scene. They are built and tested
// against data a test writes.
//
// Rules:
//   - Levels and scores are numbered from 1 (item 0 of a score list is level 1); a level the
//     list does not reach reads 0.
//   - A list that does not read (an item that is not a whole number) reads as empty.
//   - The daily drift raises every friend's level by 0, 1 or 2, at most to 50, once per day of
//     the year (the same day of a later year counts as done); nothing drifts without friends.
#include <string>
#include <vector>

namespace FaceController {

inline constexpr int kMapLevels = 50;

int GetInvitableOffset();
void SetInvitableOffet(int offset);
void IncreaseInvitableOffset();

void SetPermissions(const std::string& permissions);
std::string GetPermissions();
bool HasPublishActions();

void SetFriendAvatarUrls(const std::string& urls);
std::vector<std::string> GetFriendAvatarUrls();
// Empty text for an index the list does not reach.
std::string GetFriendAvatarUrl(int index);
void SetMyAvatarUrl(const std::string& url);
std::string GetMyAvatarUrl();

void SetFriendLevels(const std::string& levels);
std::vector<int> GetFriendLevels();
// The friends, ascending, whose level is above `level`.
std::vector<int> GetFriendIndexesPassed(int level);
void ChangeFriendLevels();

void SetFriendScores(int index, const std::string& scores);
std::vector<int> GetFriendScores(int index);
int GetFriendScore(int index, int level);
void SetMyScores(const std::string& scores);
std::vector<int> GetMyScores();
int GetMyScore(int level);
// Replaces the score of a level the list holds, appends the one just past its end, and leaves
// the list as it is for any other level.
void SetMyScore(int level, int score);

} // namespace FaceController
