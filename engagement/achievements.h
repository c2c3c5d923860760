#pragma once
// A general achievement list: step counters, unlocking, rewards and one record per achievement
// in the encrypted preferences ("achievement_" + id, a JSON object whose values are all
// strings). The mapping of game events to achievement types and the reward itself are virtual
// steps with empty defaults, for a game that wants them to supply; this game counts its
// achievements elsewhere (achievement_list.h), so nothing creates this model.
//
// Rules:
//   - A counter moves by its step, kept within 0 ... totalStep; reaching the top unlocks the
//     achievement and raises onAchievementComplete on every call that leaves it there.
//   - Increasement writes the record at once; ReceiveReward does not, so a reward taken without
//     a later save reads as not taken after a restart.
//   - UpdateData copies only the unlocked flag, the reward's taken flag and the current step
//     from the records; everything else keeps the loaded list's values.
//   - An id the list lacks changes nothing.
#include <any>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/util/json.h"

struct Reward {
    std::string type;
    int number = 0;
    bool received = false;
};

struct Achievement {
    std::string id, description, icon;
    bool isUnlocked = false;
    std::string type;
    int totalStep = 1;
    int currentStep = 0;
    Reward reward;
};

class Achievements {
public:
    static constexpr const char* kRecordPrefix = "achievement_";

    std::vector<Achievement> achievements;
    int maxShown = INT_MAX;
    std::function<void(const Achievement&)> onAchievementComplete;
    std::function<void(const Achievement&)> onRewardReceived;

    virtual ~Achievements() = default;

    virtual void ReceiveReward(const std::string& achivementID);
    virtual void Reward(Achievement& achievement) {}
    // Replaces the list with the records of a JSON array, in order; text that is no array
    // leaves the list empty.
    virtual void Load(const std::string& json);
    virtual std::string BuildType(const std::any& type, const std::any& additionalParam) { return {}; }
    virtual std::vector<Achievement> GetMatchAchievement(const std::string& strType) { return {}; }

    void LoadFile(const std::string& filePath);
    void UpdateData();
    Achievement* GetAchievement(const std::string& id);
    Achievement* GetAchievement(const std::string& id, int& index);
    std::optional<Achievement> GetAchievementFromPref(const std::string& id);
    static std::optional<Achievement> ParseAchievement(const std::string& json);
    static Achievement ParseAchievement(const eng::json::Json& node);
    void Increasement(const std::string& id, int step);
    void Check(const std::any& type, int step, const std::any& additionalParam);
    std::vector<Achievement> GetAchievementsToShow() const;
    void SaveAchievement(const Achievement& achievement);
    void SaveAchievement(const std::string& id);
    void SaveAllAchievements();

    // The stored text of a record.
    static std::string RecordText(const Achievement& achievement);
};

// A button of an achievements screen; its pictures are the scene's and nothing reads them.
class AchievementButton : public eng::Component {
    ENG_COMPONENT(AchievementButton, "AchievementButton")
public:
    int page = 0, level = 0;
    eng::Ref<eng::ui::Text> levelText;
    eng::SpritePtr notGrabed, grabed, current, locked;

    void OnClick();
};
