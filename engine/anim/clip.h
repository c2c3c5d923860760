#pragma once
// Animation clips: float curves and stepped string tracks on (relative path, component key,
// property), plus events that call named methods. A clip writes only what it animates.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/curve.h"
#include "engine/core/node.h"

namespace eng {

class AnimationClip {
public:
    struct Track {
        std::string path;      // relative to the animated node; empty = the node itself
        std::string component; // a key of eng::anim::Properties ("Transform", "Graphic", …)
        std::string property;
        Curve curve;
    };
    struct StringKey {
        float time;
        std::string value;
    };
    struct StringTrack {
        std::string path, component, property;
        std::vector<StringKey> keys; // held from each key's time to the next
    };
    struct Event {
        float time;
        std::string call; // named method called on the animated node
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<StringTrack> stringTracks;
    std::vector<Event> events;

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false) : name(std::move(name)), length(length), loop(loop) {}

    AnimationClip& curve(std::string path, std::string component, std::string property, Curve c);
    AnimationClip& steps(std::string path, std::string component, std::string property, std::vector<StringKey> keys);
    AnimationClip& event(float time, std::string call);

    // Clip-local time for an unbounded play time (looped or clamped to the length).
    float localTime(double playTime) const { return localTime(playTime, loop); }
    float localTime(double playTime, bool looped) const;
    // Writes every track at clip-local time t, on nodes found under root.
    void sample(Node& root, float t) const;
    // Calls the events whose times lie in the play-time window (from, to] (from included when
    // includeStart), unrolled over loops. Stops early when the node goes away.
    void fireEvents(Node& root, double from, double to, bool includeStart) const {
        fireEvents(root, from, to, includeStart, loop);
    }
    void fireEvents(Node& root, double from, double to, bool includeStart, bool looped) const;

    // JSON form:
    // {"name": "hide", "length": 0.5, "loop": false,
    //  "curves": [{"path": "Panel", "component": "Transform", "property": "scale.x",
    //              "keys": [[0, 1], [0.5, 0]]}],           // [t, v] pairs get linear tangents
    //  "steps": [{"path": "", "component": "SpriteRenderer", "property": "sprite",
    //             "keys": [[0, "a"], [0.1, "b"]]}],
    //  "events": [{"time": 0.5, "call": "Die"}]}
    // Keys may also be {"t", "v", "in", "out"} objects. A bad document logs and gives empty.
    static std::optional<AnimationClip> fromJson(const nlohmann::ordered_json& j);
    static std::optional<AnimationClip> fromJsonText(std::string_view text);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

inline ClipPtr makeClip(AnimationClip c) { return std::make_shared<const AnimationClip>(std::move(c)); }

namespace anim {
// The node a track addresses: root itself for an empty path, otherwise a descendant path.
Node* resolvePath(Node& root, std::string_view path);
} // namespace anim

} // namespace eng
