/*
 * Describes state machines as plain data and runs them. A controller is filled by chained builder
 * calls or from JSON and then shared as const, while each Animator keeps its own parameter values,
 * a pointer to its current state and a running time in seconds. Each animate call takes at most
 * one transition, advances the time, poses the node from the state's clip and fires the events
 * passed. The setters rely on reset having filled the value map from the controller's parameters.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/util/log.h"

namespace eng {

// ---------------- controller ----------------

AnimatorController& AnimatorController::state(std::string n, ClipPtr clip, float speed) {
    // Read before the clip is moved into the other overload; a state without a clip does not loop.
    bool loop = clip && clip->loop;
    return state(std::move(n), std::move(clip), speed, loop);
}

AnimatorController& AnimatorController::state(std::string n, ClipPtr clip, float speed, bool loop) {
    states.push_back({std::move(n), std::move(clip), speed, loop});
    return *this;
}

AnimatorController& AnimatorController::trigger(std::string n) {
    // Parameters of all types share one float value; a trigger rests at 0 and is set at 1.
    params.push_back({std::move(n), ParamType::Trigger, 0});
    return *this;
}
AnimatorController& AnimatorController::boolean(std::string n, bool def) {
    params.push_back({std::move(n), ParamType::Bool, def ? 1.f : 0.f});
    return *this;
}
AnimatorController& AnimatorController::integer(std::string n, int def) {
    // Ints are held as floats, which are exact for whole numbers up to 16777216.
    params.push_back({std::move(n), ParamType::Int, float(def)});
    return *this;
}
AnimatorController& AnimatorController::real(std::string n, float def) {
    params.push_back({std::move(n), ParamType::Float, def});
    return *this;
}

AnimatorController& AnimatorController::transition(std::string from, std::string to) {
    transitions.push_back({std::move(from), std::move(to), {}, std::nullopt, false});
    return *this;
}
AnimatorController& AnimatorController::anyTransition(std::string to, bool self) {
    // The empty source name is what marks an any-state transition for animate.
    transitions.push_back({std::string(), std::move(to), {}, std::nullopt, self});
    return *this;
}
AnimatorController& AnimatorController::when(std::string param, AnimatorCondition::Mode mode, float threshold) {
    // Acts on the transition added last, so the call order matters. Repeated calls add conditions,
    // and all of them must hold.
    if (transitions.empty())
        log::warning("AnimatorController: a condition before any transition");
    else
        transitions.back().conditions.push_back({std::move(param), mode, threshold});
    return *this;
}
// Also acts on the last transition, but a second call replaces the earlier value.
AnimatorController& AnimatorController::exitTime(float normalized) {
    if (transitions.empty())
        log::warning("AnimatorController: an exit time before any transition");
    else
        transitions.back().exitTime = normalized;
    return *this;
}

// The result points into the states vector, so adding a state may invalidate it. Of states with
// the same name, the first is found.
const AnimatorState* AnimatorController::findState(std::string_view n) const {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorParam* AnimatorController::findParam(std::string_view n) const {
    for (auto& p : params)
        if (p.name == n) return &p;
    return nullptr;
}

const std::string& AnimatorController::initialState() const {
    static const std::string none;
    // The default name is returned unchecked; if no state bears it, reset leaves no current state
    // and animate does nothing.
    if (!defaultState.empty()) return defaultState;
    return states.empty() ? none : states.front().name;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::ordered_json& j,
                                                                 const std::vector<ClipPtr>& clips) {
    // Only a missing states array rejects the document; further down, values of the wrong type
    // fall back to defaults.
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array()) {
        log::warning("AnimatorController: a document without states");
        return nullptr;
    }
    auto str = [](const nlohmann::ordered_json& o, const char* k) {
        return o.is_object() && o.contains(k) && o[k].is_string() ? o[k].get<std::string>() : std::string();
    };
    auto num = [](const nlohmann::ordered_json& o, const char* k, float def) {
        if (!o.is_object() || !o.contains(k)) return def;
        if (o[k].is_number()) return o[k].get<float>();
        if (o[k].is_boolean()) return o[k].get<bool>() ? 1.f : 0.f;
        return def;
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = str(j, "name");
    c->defaultState = str(j, "default");
    if (j.contains("params") && j["params"].is_array())
        for (const auto& p : j["params"]) {
            std::string type = str(p, "type");
            // An absent or unknown type makes a trigger.
            ParamType t = type == "bool" ? ParamType::Bool
                          : type == "int" ? ParamType::Int
                          : type == "float" ? ParamType::Float
                                            : ParamType::Trigger;
            c->params.push_back({str(p, "name"), t, num(p, "default", 0)});
        }
    for (const auto& s : j["states"]) {
        ClipPtr clip;
        if (std::string cn = str(s, "clip"); !cn.empty()) {
            for (auto& cp : clips)
                if (cp && cp->name == cn) {
                    clip = cp;
                    break;
                }
            // An unknown clip only warns; the state is still added, so transitions to it keep
            // working.
            if (!clip) log::warning("AnimatorController: no clip " + cn);
        }
        // The state's own flag wins over the clip's: a looping clip under "loop": false plays
        // once.
        bool loop = s.is_object() && s.contains("loop") && s["loop"].is_boolean() ? s["loop"].get<bool>()
                                                                                   : (clip && clip->loop);
        c->state(str(s, "name"), clip, num(s, "speed", 1), loop);
    }
    if (j.contains("transitions") && j["transitions"].is_array())
        for (const auto& t : j["transitions"]) {
            std::string from = str(t, "from");
            // A star becomes the empty source name. An absent "from" is already empty, so it means
            // any state too.
            if (from == "*") from.clear();
            AnimatorTransition tr{from, str(t, "to"), {}, std::nullopt, false};
            if (t.contains("exitTime") && t["exitTime"].is_number()) tr.exitTime = t["exitTime"].get<float>();
            if (t.contains("canTransitionToSelf") && t["canTransitionToSelf"].is_boolean())
                tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
            if (t.contains("conditions") && t["conditions"].is_array())
                for (const auto& cj : t["conditions"]) {
                    std::string m = str(cj, "mode");
                    using M = AnimatorCondition::Mode;
                    // Without a known mode the condition is If: {"param": "show"} holds while show
                    // is not 0.
                    M mode = m == "ifNot"      ? M::IfNot
                             : m == "greater"  ? M::Greater
                             : m == "less"     ? M::Less
                             : m == "equals"   ? M::Equals
                             : m == "notEqual" ? M::NotEqual
                                               : M::If;
                    tr.conditions.push_back({str(cj, "param"), mode, num(cj, "threshold", 0)});
                }
            c->transitions.push_back(std::move(tr));
        }
    return c;
}

// ---------------- animator ----------------

void Animator::setController(ControllerPtr c) {
    // current_ still points into the old controller here, so reset has to follow at once.
    controller_ = std::move(c);
    reset();
}

void Animator::onCreate() { anim::detail::registerAnimated(this); }
void Animator::onEnable() { reset(); }
void Animator::onDisable() { reset(); }

// The copy shares the controller but not the progress. As controller_ is set directly, reset is
// needed to give the copy its parameter values and initial state.
std::unique_ptr<Component> Animator::cloneComponent() const {
    auto a = std::make_unique<Animator>();
    a->controller_ = controller_;
    a->speed = speed;
    a->reset();
    return a;
}

void Animator::reset() {
    values_.clear();
    current_ = nullptr;
    time_ = 0;
    freshState_ = true;
    if (!controller_) return;
    for (auto& p : controller_->params) values_[p.name] = p.defaultValue;
    current_ = controller_->findState(controller_->initialState());
    // A copy being made in cloneComponent has no node yet, so there is nothing to record history
    // on.
    if (current_ && nodePtr() && !node().isDestroyRequested()) anim::recordHistory(node(), anim::HistoryEntry::Kind::State, current_->name);
}

void Animator::enter(const AnimatorState* s, double time) {
    current_ = s;
    time_ = time;
    // Makes the next animate include events that sit exactly at the start time.
    freshState_ = true;
    anim::recordHistory(node(), anim::HistoryEntry::Kind::State, s->name);
}

namespace {
// True only for a parameter the controller declares. reset gave each of those a map entry, so the
// setters can use the result of find unchecked.
bool warnParam(const ControllerPtr& c, std::string_view name, const char* what) {
    if (c && c->findParam(name)) return true;
    log::warning(std::string("Animator: ") + what + " of unknown parameter " + std::string(name));
    return false;
}
} // namespace

void Animator::setTrigger(std::string_view n) {
    if (warnParam(controller_, n, "setTrigger")) values_.find(n)->second = 1;
}
void Animator::resetTrigger(std::string_view n) {
    if (warnParam(controller_, n, "resetTrigger")) values_.find(n)->second = 0;
}
void Animator::setBool(std::string_view n, bool v) {
    if (warnParam(controller_, n, "setBool")) values_.find(n)->second = v ? 1.f : 0.f;
}
void Animator::setInt(std::string_view n, int v) {
    if (warnParam(controller_, n, "setInt")) values_.find(n)->second = float(v);
}
void Animator::setFloat(std::string_view n, float v) {
    if (warnParam(controller_, n, "setFloat")) values_.find(n)->second = v;
}
bool Animator::getBool(std::string_view n) const {
    auto it = values_.find(n);
    // An unknown name reads as false, without the warning the setters give.
    return it != values_.end() && it->second != 0;
}
int Animator::getInt(std::string_view n) const {
    auto it = values_.find(n);
    // Rounds to the nearest whole number: 2.6 stored by setFloat reads as 3.
    return it == values_.end() ? 0 : int(std::lround(it->second));
}
float Animator::getFloat(std::string_view n) const {
    auto it = values_.find(n);
    return it == values_.end() ? 0 : it->second;
}

bool Animator::hasState(std::string_view s) const { return controller_ && controller_->findState(s); }

void Animator::play(std::string_view s, int layer, float normalizedTime) {
    const AnimatorState* st = controller_ ? controller_->findState(s) : nullptr;
    // Layer 0 is the only one, so another layer is refused like an unknown state.
    if (!st || layer != 0) {
        log::warning("Animator: no state " + std::string(s) + " on " + (nodePtr() ? node().name() : std::string()));
        return;
    }
    // enter comes first because the length below must be that of the new state. With a 2 second
    // clip, a normalizedTime of 0.5 sets time_ to 1.
    enter(st, 0);
    time_ = double(normalizedTime) * currentStateLength();
}

std::string Animator::currentStateName(int layer) const { return current_ && layer == 0 ? current_->name : std::string(); }

// Never returns zero, so normalizedAt can divide by it. Playback speeds are not counted in.
float Animator::currentStateLength() const {
    // A state without a clip counts as one second long.
    if (!current_ || !current_->clip || current_->clip->length <= 0) return 1;
    return current_->clip->length;
}

// Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5, so an exit time of 1 stays
// reached in later rounds.
float Animator::normalizedAt(double t) const { return float(t / currentStateLength()); }
float Animator::currentNormalizedTime() const { return normalizedAt(time_); }

std::vector<Animator::ClipInfo> Animator::clips() const {
    std::vector<ClipInfo> out;
    if (!controller_) return out;
    for (auto& s : controller_->states) {
        if (!s.clip) continue;
        bool seen = false;
        // Several states may share a clip; its name is listed once.
        for (auto& c : out) seen = seen || c.name == s.clip->name;
        if (!seen) out.push_back({s.clip->name, s.clip->length});
    }
    return out;
}

ClipPtr Animator::findClip(std::string_view n) const {
    if (!controller_) return nullptr;
    for (auto& s : controller_->states)
        if (s.clip && s.clip->name == n) return s.clip;
    return nullptr;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // Measured on the current state, for any-state transitions as well. With neither exit time nor
    // conditions a transition holds at once.
    if (t.exitTime && currentNormalizedTime() < *t.exitTime) return false;
    for (auto& c : t.conditions) {
        auto it = values_.find(c.param);
        // A condition on an undeclared parameter fails in every mode, even IfNot.
        if (it == values_.end()) return false;
        float v = it->second;
        using M = AnimatorCondition::Mode;
        bool ok = false;
        switch (c.mode) {
        case M::If: ok = v != 0; break;
        case M::IfNot: ok = v == 0; break;
        case M::Greater: ok = v > c.threshold; break;
        case M::Less: ok = v < c.threshold; break;
        case M::Equals: ok = v == c.threshold; break;
        case M::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers that the fired transition tests, so that they do not fire again next frame.
// Other triggers stay set until a transition uses them or resetTrigger clears them.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        if (const AnimatorParam* p = controller_->findParam(c.param); p && p->type == ParamType::Trigger)
            values_[c.param] = 0;
}

void Animator::animate(float dt) {
    if (!controller_ || !current_) return;
    // 1. At most one transition: the current state's first, then the any-state ones.
    const AnimatorTransition* fired = nullptr;
    // Within a pass the order in the controller decides: the first transition that holds wins.
    for (int pass = 0; pass < 2 && !fired; ++pass)
        for (auto& t : controller_->transitions) {
            if (pass == 0 ? t.from != current_->name : !t.from.empty()) continue;
            // Without this, a bool that stays true would restart its target state every frame.
            if (pass == 1 && t.to == current_->name && !t.canTransitionToSelf) continue;
            if (conditionsHold(t)) {
                fired = &t;
                break;
            }
        }
    if (fired) {
        const AnimatorState* target = controller_->findState(fired->to);
        // Done even when the target is unknown; otherwise a trigger left set would repeat the
        // warning each frame.
        consumeTriggers(*fired);
        if (target)
            enter(target, 0);
        else
            log::warning("Animator: transition to unknown state " + fired->to);
    }
    // 2. Time. 3. Pose. 4. Events passed.
    const double from = time_;
    // Transitions were tested before this step, so an exit time reached now fires on the next
    // call. A dt of 0.1 with speeds 2 and 0.5 adds 0.1 seconds.
    time_ += double(dt) * speed * current_->speed;
    // Taken and cleared before events fire, because a handler may call play, which sets the flag
    // again for the new state.
    const bool includeStart = freshState_;
    freshState_ = false;
    const AnimatorState* s = current_;
    // Time has already advanced, so exit times work without a clip: an exit time of 0.5 opens
    // after half a second at speed 1.
    if (!s->clip) return;
    const AnimationClip& clip = *s->clip;
    clip.sample(node(), clip.localTime(time_, s->loop));
    // If sampling has disabled this animator or switched its state, the events of the old state
    // are dropped.
    if (isActiveAndEnabled() && current_ == s) clip.fireEvents(node(), from, time_, includeStart, s->loop);
}

} // namespace eng
