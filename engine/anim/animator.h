#pragma once
// The animation state machine: one layer of states with optional clips, parameters, and
// instantaneous transitions. It resets to its default state with default parameters,
// synchronously, on enable and on disable; triggers act in the animation phase of the frame
// in which they were set.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/clip.h"
#include "engine/anim/system.h"
#include "engine/core/node.h"

namespace eng {

enum class ParamType { Trigger, Bool, Int, Float };

struct AnimatorParam {
    std::string name;
    ParamType type = ParamType::Trigger;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string param;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the source state (1 = the clip's end) from which it may fire.
    std::optional<float> exitTime;
    // Any-state transitions only: may fire while already in the target state.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip; // may be empty
    float speed = 1;
    bool loop = false;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorParam> params;
    std::vector<AnimatorTransition> transitions;

    // Builders. A state's loop flag starts as its clip's.
    AnimatorController& state(std::string name, ClipPtr clip = nullptr, float speed = 1);
    AnimatorController& state(std::string name, ClipPtr clip, float speed, bool loop);
    AnimatorController& trigger(std::string name);
    AnimatorController& boolean(std::string name, bool def = false);
    AnimatorController& integer(std::string name, int def = 0);
    AnimatorController& real(std::string name, float def = 0);
    // The transition just added, to add conditions or an exit time.
    AnimatorController& transition(std::string from, std::string to);
    AnimatorController& anyTransition(std::string to, bool canTransitionToSelf = false);
    AnimatorController& when(std::string param, AnimatorCondition::Mode mode = AnimatorCondition::Mode::If,
                             float threshold = 0);
    AnimatorController& exitTime(float normalized);

    const AnimatorState* findState(std::string_view name) const;
    const AnimatorParam* findParam(std::string_view name) const;
    const std::string& initialState() const;

    // JSON form:
    // {"default": "Idle",
    //  "params": [{"name": "show", "type": "trigger"}, {"name": "isPressed", "type": "bool", "default": false}],
    //  "states": [{"name": "Idle"}, {"name": "Show", "clip": "show", "speed": 1, "loop": false}],
    //  "transitions": [{"from": "Idle", "to": "Show", "conditions": [{"param": "show"}]},
    //                  {"from": "Show", "to": "Idle", "exitTime": 1},
    //                  {"from": "*", "to": "Hidden", "conditions": [{"param": "hide"}]}]}
    // Clips are looked up by name in `clips`. Condition modes: "if", "ifNot", "greater",
    // "less", "equals", "notEqual". A bad document logs and gives empty.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::ordered_json& j,
                                                        const std::vector<ClipPtr>& clips);
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

class Animator : public Component, public anim::detail::Animated {
    ENG_COMPONENT(Animator, "eng::Animator")
public:
    struct ClipInfo {
        std::string name;
        float length;
    };

    void setController(ControllerPtr c);
    const ControllerPtr& controller() const { return controller_; }
    float speed = 1;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setInt(std::string_view name, int v);
    int getInt(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;

    // Switches at once (normalised time t); an unknown state warns and changes nothing.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool hasState(std::string_view state) const;
    std::string currentStateName(int layer = 0) const;
    float currentNormalizedTime() const;
    float currentStateLength() const;
    bool isInTransition(int layer = 0) const { return false; }
    std::vector<ClipInfo> clips() const;
    // The first clip of the controller's clip list with exactly that name.
    ClipPtr findClip(std::string_view name) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

    void animate(float scaledDelta) override;

private:
    void reset();
    void enter(const AnimatorState* s, double time);
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    float normalizedAt(double time) const;

    ControllerPtr controller_;
    std::map<std::string, float, std::less<>> values_;
    const AnimatorState* current_ = nullptr;
    double time_ = 0;
    bool freshState_ = true; // events at the state's start time still to fire
};

} // namespace eng
