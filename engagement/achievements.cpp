/*
 * Keeps a list of achievements in memory and a text record of each in the encrypted preferences.
 * Load fills the list from JSON, and UpdateData then lays the stored progress over it, so it has
 * to run after Load. Progress enters through Check, which turns an event into matching
 * achievements and passes each one's id to Increasement, where the counter moves and the record is
 * written. Lookups hand out pointers into the list, which stay valid only until the list is loaded
 * again or resized.
 */
#include "engagement/achievements.h"

#include <algorithm>

#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/cutils_helpers.h"

namespace {

using eng::json::Json;

std::string stringOf(const Json& node, const char* key) {
    const Json* v = eng::json::find(node, key);
    return v ? eng::json::rawText(*v) : std::string();
}

// The fallback serves two cases: a key that is missing and a value that asInt cannot turn into a
// number.
int intOf(const Json& node, const char* key, int absent) {
    const Json* v = eng::json::find(node, key);
    if (!v) return absent;
    return eng::json::asInt(*v).value_or(absent);
}

bool boolOf(const Json& node, const char* key) {
    const Json* v = eng::json::find(node, key);
    return v && eng::json::asBool(*v).value_or(false);
}

} // namespace

Achievement Achievements::ParseAchievement(const Json& node) {
    Achievement a;
    a.id = stringOf(node, "id");
    a.description = stringOf(node, "description");
    a.icon = stringOf(node, "icon");
    a.isUnlocked = boolOf(node, "isUnlocked");
    a.type = stringOf(node, "type");
    // Without a stored total the achievement takes one step, so a single increment of 1 unlocks
    // it.
    a.totalStep = intOf(node, "totalStep", 1);
    a.currentStep = intOf(node, "currentStep", 0);
    a.reward.type = stringOf(node, "reward_type");
    a.reward.number = intOf(node, "reward_number", 0);
    a.reward.received = boolOf(node, "isRewardReceived");
    return a;
}

std::optional<Achievement> Achievements::ParseAchievement(const std::string& json) {
    std::optional<Json> node = eng::json::parse(json);
    if (!node || !node->is_object()) return std::nullopt;
    return ParseAchievement(*node);
}

void Achievements::Load(const std::string& json) {
    // The old entries go before the parse, so a failed load leaves an empty list rather than the
    // previous one. Pointers obtained from GetAchievement are invalid from here on.
    achievements.clear();
    std::optional<Json> list = eng::json::parse(json);
    if (!list || !list->is_array()) {
        eng::log::warning("[Achievements] the achievement list is not a JSON array");
        return;
    }
    for (const Json& node : *list) achievements.push_back(ParseAchievement(node));
}

void Achievements::LoadFile(const std::string& filePath) {
    std::optional<std::string> text = CUtils::ReadFileContent(filePath);
    Load(text.value_or(""));
}

void Achievements::UpdateData() {
    for (Achievement& a : achievements) {
        std::optional<Achievement> stored = GetAchievementFromPref(a.id);
        // An achievement with no readable record keeps the state it was loaded with.
        if (!stored) continue;
        a.isUnlocked = stored->isUnlocked;
        a.reward.received = stored->reward.received;
        a.currentStep = stored->currentStep;
    }
}

// Linear search in list order; with duplicate ids the first entry wins. For an unknown id the
// index becomes -1 and the result is null.
Achievement* Achievements::GetAchievement(const std::string& id, int& index) {
    for (size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].id == id) {
            index = int(i);
            return &achievements[i];
        }
    index = -1;
    return nullptr;
}

Achievement* Achievements::GetAchievement(const std::string& id) {
    int index = -1;
    return GetAchievement(id, index);
}

std::optional<Achievement> Achievements::GetAchievementFromPref(const std::string& id) {
    const std::string text = eng::SecurePrefs::getString(kRecordPrefix + id, "");
    if (text.empty()) return std::nullopt;
    return ParseAchievement(text);
}

void Achievements::Increasement(const std::string& id, int step) {
    Achievement* a = GetAchievement(id);
    if (!a) return;
    // With a total of 10, a counter at 8 and a step of 5, the sum of 13 is held at 10; a step of
    // -9 gives 0. The inner max keeps the upper bound from falling below 0, which std::clamp
    // requires.
    a->currentStep = std::clamp(a->currentStep + step, 0, std::max(a->totalStep, 0));
    if (a->currentStep == a->totalStep) {
        a->isUnlocked = true;
        // The callback runs before the record is written and while the pointer into the list is in
        // use, so it must not load or resize the list.
        if (onAchievementComplete) onAchievementComplete(*a);
    }
    SaveAchievement(*a);
}

void Achievements::Check(const std::any& type, int step, const std::any& additionalParam) {
    const std::string strType = BuildType(type, additionalParam);
    // The matches are copies, so only their ids are used and Increasement looks up the list's own
    // entry. With the default GetMatchAchievement the loop has nothing to do.
    for (const Achievement& a : GetMatchAchievement(strType))
        if (!a.id.empty()) Increasement(a.id, step);
}

void Achievements::ReceiveReward(const std::string& achivementID) {
    Achievement* a = GetAchievement(achivementID);
    if (!a) return;
    // Set before the virtual Reward step, which therefore sees the achievement as already received
    // and may still change it.
    a->reward.received = true;
    Reward(*a);
    if (onRewardReceived) onRewardReceived(*a);
}

std::vector<Achievement> Achievements::GetAchievementsToShow() const {
    std::vector<Achievement> out;
    for (const Achievement& a : achievements) {
        // Tested before each addition, so a maxShown of 2 stops after two entries, and 0 or less
        // gives an empty result. Entries appear whether unlocked or not, as long as their reward
        // is not received.
        if (int(out.size()) >= maxShown) break;
        if (!a.reward.received) out.push_back(a);
    }
    return out;
}

std::string Achievements::RecordText(const Achievement& a) {
    using eng::json::quote;
    // Numbers and flags are quoted like the texts, giving for example "currentStep":"3". The keys
    // must match those ParseAchievement reads, or a field falls back to its default on the next
    // read.
    auto member = [](const char* key, const std::string& value) { return quote(key) + ":" + quote(value); };
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return "{" + member("id", a.id) + ", " + member("description", a.description) + ", " + member("icon", a.icon) +
           ", " + member("isUnlocked", flag(a.isUnlocked)) + ", " + member("type", a.type) + ", " +
           member("currentStep", std::to_string(a.currentStep)) + ", " +
           member("totalStep", std::to_string(a.totalStep)) + ", " + member("reward_type", a.reward.type) + ", " +
           member("reward_number", std::to_string(a.reward.number)) + ", " +
           member("isRewardReceived", flag(a.reward.received)) + "}";
}

void Achievements::SaveAchievement(const Achievement& achievement) {
    eng::SecurePrefs::setString(kRecordPrefix + achievement.id, RecordText(achievement));
    eng::Prefs::save();
}

void Achievements::SaveAchievement(const std::string& id) {
    if (const Achievement* a = GetAchievement(id)) SaveAchievement(*a);
}

void Achievements::SaveAllAchievements() {
    for (const Achievement& a : achievements) SaveAchievement(a);
}

void AchievementButton::OnClick() { eng::log::info("clicked"); }
