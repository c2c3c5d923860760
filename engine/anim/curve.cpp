/*
 * Stores keyframes sorted by time and interpolates between them. Every constructor and factory
 * goes through addKey, which keeps times unique and ascending; evaluate relies on that for its
 * binary search and for a non-zero gap between neighbours. The factories differ only in the
 * tangents they give the keys.
 */
#include "engine/anim/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

Curve::Curve(std::vector<Keyframe> keys) {
    for (auto& k : keys) addKey(k);
}

void Curve::addKey(Keyframe k) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), k.time,
                               [](const Keyframe& a, float t) { return a.time < t; });
    if (it != keys_.end() && it->time == k.time)
        *it = k;
    else
        keys_.insert(it, k);
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two checks above leave t strictly inside the key range, so hi has a key before it and is
    // not the end. At a key's exact time that key becomes a, so a held value changes right there.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float tt, const Keyframe& k) { return tt < k.time; });
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    // Must precede the formula, where an infinite tangent would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second but s runs from 0 to 1, hence the factor dt. With flat tangents from
    // 0 to 1, s = 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // With equal times the second key replaces the first, leaving a constant v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

Curve Curve::constant(float t0, float t1, float v) { return Curve({{t0, v, 0, 0}, {t1, v, 0, 0}}); }

Curve Curve::stepped(std::vector<std::pair<float, float>> tv) {
    const float inf = std::numeric_limits<float>::infinity();
    Curve c;
    for (auto [t, v] : tv) c.addKey({t, v, inf, inf});
    return c;
}

Curve Curve::smooth(std::vector<std::pair<float, float>> tv) {
    std::sort(tv.begin(), tv.end());
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < tv.size(); ++i) {
        float slope = 0;
        if (tv.size() > 1) {
            // End points use themselves as the missing neighbour. Points (0, 0), (1, 1), (2, 0)
            // get slopes 1, 0 and -1.
            size_t a = i == 0 ? 0 : i - 1, b = i + 1 < tv.size() ? i + 1 : i;
            if (tv[b].first != tv[a].first) slope = (tv[b].second - tv[a].second) / (tv[b].first - tv[a].first);
        }
        keys.push_back({tv[i].first, tv[i].second, slope, slope});
    }
    return Curve(std::move(keys));
}

} // namespace eng
