/*
 * Builds animation clips from chained calls or JSON and applies them to a node tree at a given
 * moment. A player turns its unbounded play time into clip-local time with localTime, gives that
 * to sample, which writes the tracks through the anim property setters, and then passes the
 * unwrapped times before and after the step to fireEvents. Sampling and firing leave the clip
 * unchanged, so playback state belongs to the caller. Loading rejects the whole clip for a broken
 * curve, but only skips broken step keys and events.
 */
#include "engine/anim/clip.h"

#include <cmath>
#include <limits>

#include "engine/anim/properties.h"
#include "engine/util/json.h"
#include "engine/util/log.h"

namespace eng {

namespace anim {
Node* resolvePath(Node& root, std::string_view path) {
    if (path.empty()) return &root;
    return root.find(path);
}
} // namespace anim

AnimationClip& AnimationClip::curve(std::string path, std::string component, std::string property, Curve c) {
    tracks.push_back({std::move(path), std::move(component), std::move(property), std::move(c)});
    return *this;
}

AnimationClip& AnimationClip::steps(std::string path, std::string component, std::string property,
                                    std::vector<StringKey> keys) {
    stringTracks.push_back({std::move(path), std::move(component), std::move(property), std::move(keys)});
    return *this;
}

// Events are appended as given, not sorted, so within one cycle they fire in the order they were
// added.
AnimationClip& AnimationClip::event(float time, std::string call) {
    events.push_back({time, std::move(call)});
    return *this;
}

// With length 0.5, a play time of 1.25 gives 0.25 when looped and 0.5 when clamped. A looped time
// on an exact multiple, such as 1.0, wraps to 0 and so shows the first frame, not the last.
float AnimationClip::localTime(double playTime, bool looped) const {
    if (playTime <= 0) return 0;
    // Has to come before the fmod, which yields NaN for a zero divisor.
    if (length <= 0) return 0;
    if (!looped) return playTime >= length ? length : float(playTime);
    double t = std::fmod(playTime, double(length));
    return float(t);
}

void AnimationClip::sample(Node& root, float t) const {
    for (const Track& tr : tracks) {
        // Paths are looked up again on each call, not cached, so nodes added or removed between
        // frames are taken into account. A track without a live node is skipped and the rest still
        // apply.
        Node* n = anim::resolvePath(root, tr.path);
        if (!n || n->isDestroyRequested()) continue;
        anim::setProperty(*n, tr.component, tr.property, tr.curve.evaluate(t));
    }
    for (const StringTrack& st : stringTracks) {
        if (st.keys.empty()) continue;
        Node* n = anim::resolvePath(root, st.path);
        if (!n || n->isDestroyRequested()) continue;
        // Starting from the first key means that a time before it already shows its value. The
        // scan keeps the last listed key that has been reached, so keys need to be in time order:
        // with "a" at 0.25 and "b" at 0.5, t = 0 gives "a" and t = 0.5 gives "b".
        const std::string* v = &st.keys.front().value;
        for (const StringKey& k : st.keys)
            if (k.time <= t) v = &k.value;
        anim::setStringProperty(*n, st.component, st.property, *v);
    }
}

// The window is open at its start so that consecutive frames, where one's end is the next one's
// start, don't fire the same event twice. Only a clip's first frame passes includeStart, or an
// event at time 0 would be missed.
void AnimationClip::fireEvents(Node& root, double from, double to, bool includeStart, bool looped) const {
    if (events.empty() || to < from) return;
    // A called method may destroy the node, so this reference is checked again before each call.
    Ref<Node> keep(&root);
    auto inWindow = [&](double t) { return (t > from || (includeStart && t >= from)) && t <= to; };
    // A looping clip without a length takes this path too, which keeps the divisions by the length
    // below from dividing by zero.
    if (!looped || length <= 0) {
        for (const Event& e : events) {
            if (!inWindow(e.time)) continue;
            if (!keep.live()) return;
            root.callNamed(e.call);
        }
        return;
    }
    // Unroll the loop: each cycle fires its events in time order.
    const double L = length;
    // Example with length 1 and an event at 0.25: the window from 0.75 to 2.25 covers cycles 0 to
    // 2, whose candidate times are 0.25, 1.25 and 2.25. The first lies before the window, and the
    // other two fire.
    long long first = (long long)std::floor(from / L);
    long long last = (long long)std::floor(to / L);
    for (long long cycle = std::max(0LL, first); cycle <= last; ++cycle)
        for (const Event& e : events) {
            if (e.time < 0 || e.time > L) continue;
            double t = cycle * L + e.time;
            if (!inWindow(t)) continue;
            if (!keep.live()) return;
            root.callNamed(e.call);
        }
}

namespace {

// Accepts both key forms. For a [t, v] pair autoTangent tells fromJson to compute the slopes once
// the neighbouring keys are known; an object key carries its own.
bool readKey(const nlohmann::ordered_json& k, Keyframe& out, bool& autoTangent) {
    if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
        out.time = k[0].get<float>();
        out.value = k[1].get<float>();
        autoTangent = true;
        return true;
    }
    if (k.is_object() && k.contains("t") && k.contains("v") && k["t"].is_number() && k["v"].is_number()) {
        out.time = k["t"].get<float>();
        out.value = k["v"].get<float>();
        // A missing or unusable tangent becomes 0, which is flat. "step" becomes infinity, which
        // Curve::evaluate takes as a hold.
        auto tangent = [&](const char* name) {
            if (!k.contains(name)) return 0.f;
            const auto& x = k[name];
            if (x.is_string() && x.get<std::string>() == "step") return std::numeric_limits<float>::infinity();
            return x.is_number() ? x.get<float>() : 0.f;
        };
        out.inTangent = tangent("in");
        out.outTangent = tangent("out");
        autoTangent = false;
        return true;
    }
    return false;
}

std::string str(const nlohmann::ordered_json& j, const char* key) {
    if (j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
    return {};
}

} // namespace

std::optional<AnimationClip> AnimationClip::fromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) {
        log::warning("AnimationClip: not an object");
        return std::nullopt;
    }
    AnimationClip c;
    c.name = str(j, "name");
    if (j.contains("length") && j["length"].is_number()) c.length = j["length"].get<float>();
    if (j.contains("loop") && j["loop"].is_boolean()) c.loop = j["loop"].get<bool>();
    if (j.contains("curves") && j["curves"].is_array())
        for (const auto& cj : j["curves"]) {
            if (!cj.is_object() || !cj.contains("keys") || !cj["keys"].is_array()) {
                log::warning("AnimationClip " + c.name + ": a curve without keys");
                return std::nullopt;
            }
            std::vector<std::pair<Keyframe, bool>> keys;
            for (const auto& kj : cj["keys"]) {
                Keyframe k;
                bool autoT = false;
                if (!readKey(kj, k, autoT)) {
                    log::warning("AnimationClip " + c.name + ": a bad key");
                    return std::nullopt;
                }
                keys.emplace_back(k, autoT);
            }
            // [t, v] keys: piecewise linear, each key's tangents the slopes of its segments.
            for (size_t i = 0; i < keys.size(); ++i) {
                // Object keys keep the tangents they were given, even between two pair keys.
                if (!keys[i].second) continue;
                auto slope = [&](size_t a, size_t b) {
                    float dt = keys[b].first.time - keys[a].first.time;
                    return dt != 0 ? (keys[b].first.value - keys[a].first.value) / dt : 0.f;
                };
                // Keys [0, 1] and [0.5, 0] give a slope of -2, stored as the first key's
                // out-tangent and the second's in-tangent; the outer sides stay 0. Neighbours are
                // taken in document order, as sorting only happens in addKey below.
                keys[i].first.inTangent = i > 0 ? slope(i - 1, i) : 0;
                keys[i].first.outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0;
            }
            Curve curve;
            for (auto& [k, a] : keys) curve.addKey(k);
            // Only an absent component falls back to the transform. One that is present but not a
            // string becomes empty, and step tracks have no fallback.
            c.curve(str(cj, "path"), cj.contains("component") ? str(cj, "component") : anim::kTransform,
                    str(cj, "property"), std::move(curve));
        }
    if (j.contains("steps") && j["steps"].is_array())
        for (const auto& sj : j["steps"]) {
            std::vector<StringKey> keys;
            // A track whose keys are all unusable is still added, but with an empty list, which
            // sample passes over.
            if (sj.is_object() && sj.contains("keys") && sj["keys"].is_array())
                for (const auto& kj : sj["keys"])
                    if (kj.is_array() && kj.size() >= 2 && kj[0].is_number() && kj[1].is_string())
                        keys.push_back({kj[0].get<float>(), kj[1].get<std::string>()});
            c.steps(str(sj, "path"), str(sj, "component"), str(sj, "property"), std::move(keys));
        }
    if (j.contains("events") && j["events"].is_array())
        for (const auto& ej : j["events"])
            if (ej.is_object() && ej.contains("time") && ej["time"].is_number())
                c.event(ej["time"].get<float>(), str(ej, "call"));
    return c;
}

std::optional<AnimationClip> AnimationClip::fromJsonText(std::string_view text) {
    auto j = json::parse(text);
    if (!j) {
        log::warning("AnimationClip: invalid JSON");
        return std::nullopt;
    }
    return fromJson(*j);
}

} // namespace eng
