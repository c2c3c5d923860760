#pragma once
// Guide tips: small hint overlays, one kind of guide each. A Guide owns its tip's content object,
// shows it, hides it again after an optional delay and records per kind, in the encrypting
// preference layer, that the guide was done. GuideController finds the guides of the scene and
// shows, finishes or asks about them by kind.
//
// The done flag is only recorded and offered: showing never looks at it, so a caller that wants
// a tip once asks IsDone first.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/util/math.h"

class Guide : public eng::Component {
    ENG_COMPONENT(Guide, "Guide")
public:
    enum class Type { SwitchBalls = 0, TipSkipBall = 1, TipSwitchBalls = 2 };

    // Never hides by itself.
    static constexpr float kStayUntilDone = -1;

    Type type = Type::SwitchBalls;
    eng::Ref<eng::Node> content;
    float autoHideAfterTime = kStayUntilDone;

    // Activates the content and, unless the delay is exactly -1, schedules Done after it.
    void Show();
    // Deactivates the content and records the kind as done.
    void Done();

    static void SetDone(Type type, bool isDone);
    static bool IsDone(Type type);

    static const char* TypeName(Type type);
    // "is_guide_<kind>_done".
    static std::string DoneKey(Type type);
};

class GuideController : public eng::Component {
    ENG_COMPONENT(GuideController, "GuideController")
public:
    static eng::Ref<GuideController> instance;

    // The guides found by the last UpdateList; none before the first.
    std::optional<std::vector<eng::Ref<Guide>>> guides;

    // Every guide on an active object of the loaded scenes.
    void UpdateList();
    void Show(Guide::Type type);
    void Done(Guide::Type type);
    // Answers from the list as last refreshed: the first guide of the kind decides, by its
    // content's own active flag.
    bool IsShowing(Guide::Type type) const;

    void onCreate() override;
};

namespace GuideTips {

// A themed tip bubble under `parent`: a Guide of `type` whose content (inactive until shown)
// holds the kind's localised text, pinned at `pos` from the parent's centre.
Guide* Create(eng::Node* parent, Guide::Type type, eng::Vector2 pos, float autoHideAfterTime = Guide::kStayUntilDone);

} // namespace GuideTips
