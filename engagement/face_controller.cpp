/*
 * Reads and writes the social data straight through the encrypted preferences, with no copy held
 * in memory, so a getter sees what the last setter stored. Lists travel as one text: the setters
 * for friends store the text they are given, the list getters parse it again on each call, and
 * writeList turns changed numbers back into text. Callers that need several items do better to
 * fetch the list once than to ask item by item.
 */
#include "engagement/face_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "framework/cutils_helpers.h"

namespace FaceController {

namespace {

constexpr const char* kOffset = "invitable_offset";
constexpr const char* kPermissions = "facebook_permissions";
constexpr const char* kFriendUrls = "facebook_friends_avatar_urls";
constexpr const char* kMyUrl = "facebook_my_avatar_url";
constexpr const char* kFriendLevels = "facebook_friends_levels";
// A prefix, not a whole key: the friend's index is appended, so friend 2 is stored under
// "facebook_friends_scores_2".
constexpr const char* kFriendScores = "facebook_friends_scores_";
constexpr const char* kMyScores = "facebook_my_scores";
constexpr const char* kDayChange = "facebook_daychange_level";

template <class T>
std::vector<T> readList(const std::string& key) {
    // A list that fails to parse gives no value and turns into an empty one here, so callers have
    // no error case to handle.
    return CUtils::BuildListFromString<T>(eng::SecurePrefs::getString(key, ""), U'|').value_or(std::vector<T>{});
}

template <class T>
void writeList(const std::string& key, const std::vector<T>& values) {
    eng::SecurePrefs::setString(key, CUtils::BuildStringFromCollection(values, U'|'));
}

int scoreOf(const std::vector<int>& scores, int level) {
    // The lower bound has to be tested before the subtraction: level 0 would otherwise index item
    // -1, which wraps to a huge position.
    if (level < 1 || size_t(level) > scores.size()) return 0;
    return scores[size_t(level - 1)];
}

} // namespace

int GetInvitableOffset() { return eng::SecurePrefs::getInt(kOffset, 0); }
void SetInvitableOffet(int offset) { eng::SecurePrefs::setInt(kOffset, offset); }
void IncreaseInvitableOffset() { SetInvitableOffet(GetInvitableOffset() + 1); }

void SetPermissions(const std::string& permissions) { eng::SecurePrefs::setString(kPermissions, permissions); }
std::string GetPermissions() { return eng::SecurePrefs::getString(kPermissions, ""); }
bool HasPublishActions() { return GetPermissions().find("publish_actions") != std::string::npos; }

void SetFriendAvatarUrls(const std::string& urls) { eng::SecurePrefs::setString(kFriendUrls, urls); }
std::vector<std::string> GetFriendAvatarUrls() { return readList<std::string>(kFriendUrls); }
std::string GetFriendAvatarUrl(int index) {
    const std::vector<std::string> urls = GetFriendAvatarUrls();
    return index >= 0 && size_t(index) < urls.size() ? urls[size_t(index)] : std::string();
}
void SetMyAvatarUrl(const std::string& url) { eng::SecurePrefs::setString(kMyUrl, url); }
std::string GetMyAvatarUrl() { return eng::SecurePrefs::getString(kMyUrl, ""); }

void SetFriendLevels(const std::string& levels) { eng::SecurePrefs::setString(kFriendLevels, levels); }
std::vector<int> GetFriendLevels() { return readList<int>(kFriendLevels); }

std::vector<int> GetFriendIndexesPassed(int level) {
    std::vector<int> out;
    const std::vector<int> levels = GetFriendLevels();
    // Strictly above: with levels 3, 7, 5 and level 5 the result holds just index 1.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] > level) out.push_back(int(i));
    return out;
}

void ChangeFriendLevels() {
    std::vector<int> levels = GetFriendLevels();
    // Leaving before the day is stored means that friends who arrive later the same day still get
    // their drift.
    if (levels.empty()) return;
    const int today = eng::WallClock::localDayOfYear();
    if (eng::SecurePrefs::getInt(kDayChange, -1) == today) return;
    eng::SecurePrefs::setInt(kDayChange, today);
    // The range excludes its upper end, so the step is 0, 1 or 2; a friend at 49 who draws 2 stops
    // at 50.
    for (int& l : levels) l = std::min(l + eng::Random::range(0, 3), kMapLevels);
    writeList(kFriendLevels, levels);
}

void SetFriendScores(int index, const std::string& scores) {
    eng::SecurePrefs::setString(kFriendScores + std::to_string(index), scores);
}
std::vector<int> GetFriendScores(int index) { return readList<int>(kFriendScores + std::to_string(index)); }
int GetFriendScore(int index, int level) { return scoreOf(GetFriendScores(index), level); }

void SetMyScores(const std::string& scores) { eng::SecurePrefs::setString(kMyScores, scores); }
std::vector<int> GetMyScores() { return readList<int>(kMyScores); }
int GetMyScore(int level) { return scoreOf(GetMyScores(), level); }

void SetMyScore(int level, int score) {
    std::vector<int> scores = GetMyScores();
    // With scores 10 and 20 stored, level 2 replaces the 20, level 3 appends, and level 5 changes
    // nothing, so the list never gets a gap.
    if (level >= 1 && size_t(level) <= scores.size()) scores[size_t(level - 1)] = score;
    else if (level >= 1 && size_t(level) == scores.size() + 1) scores.push_back(score);
    writeList(kMyScores, scores);
}

} // namespace FaceController
