#pragma once
// Keyframed float curves: cubic Hermite between keys, constant outside them.
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) leaving the key to the left and to the right. An infinite
    // out-tangent (or in-tangent of the next key) holds the value until the next key.
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // Empty curve: 0. Before the first key or after the last: that key's value.
    float evaluate(float t) const;

    // Keeps keys sorted by time; a key at an existing time replaces it.
    void addKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // Straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow start, slow finish.
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    static Curve constant(float t0, float t1, float v);
    // Held values: each key's value until the next key (node active, sprites).
    static Curve stepped(std::vector<std::pair<float, float>> timeValues);
    // Keys through the points, tangents set to the slope of their neighbours.
    static Curve smooth(std::vector<std::pair<float, float>> timeValues);

private:
    std::vector<Keyframe> keys_;
};

} // namespace eng
