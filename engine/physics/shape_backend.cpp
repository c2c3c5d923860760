// The built-in geometry: parallelogram boxes and circles, tested exactly; pairs by sort-and-sweep.
#include <algorithm>
#include <cmath>

#include "engine/physics/backend.h"

namespace eng::phys {
namespace {

bool boundsTouch(const WorldShape& a, const WorldShape& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// (s, t) of a world point in a box's parallelogram coordinates.
Vector2 boxCoords(const WorldShape& s, Vector2 p) {
    const float dx = p.x - s.centre.x, dy = p.y - s.centre.y;
    return {s.inv[0] * dx + s.inv[1] * dy, s.inv[2] * dx + s.inv[3] * dy};
}

Vector2 clampToBox(const WorldShape& s, Vector2 p) {
    Vector2 st = boxCoords(s, p);
    const float u = std::clamp(st.x, -1.f, 1.f), v = std::clamp(st.y, -1.f, 1.f);
    return s.centre + s.axisX * u + s.axisY * v;
}

void corners(const WorldShape& s, Vector2 out[4]) {
    out[0] = s.centre - s.axisX - s.axisY;
    out[1] = s.centre - s.axisX + s.axisY;
    out[2] = s.centre + s.axisX + s.axisY;
    out[3] = s.centre + s.axisX - s.axisY;
}

// Separating axes of two parallelograms: the normals of their edges.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.axisAligned && b.axisAligned) return true; // the bounds already touch
    Vector2 ca[4], cb[4];
    corners(a, ca);
    corners(b, cb);
    const Vector2 axes[4] = {{-a.axisX.y, a.axisX.x}, {-a.axisY.y, a.axisY.x}, {-b.axisX.y, b.axisX.x}, {-b.axisY.y, b.axisY.x}};
    for (Vector2 ax : axes) {
        float amin = INFINITY, amax = -INFINITY, bmin = INFINITY, bmax = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            const float pa = Vector2::dot(ca[i], ax), pb = Vector2::dot(cb[i], ax);
            amin = std::min(amin, pa), amax = std::max(amax, pa);
            bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
        }
        if (amax < bmin || bmax < amin) return false;
    }
    return true;
}

// Entry distance of a ray into a circle (0 inside), or a negative number when it misses.
float rayCircle(Vector2 o, Vector2 d, Vector2 c, float r) {
    const Vector2 m = o - c;
    const float cc = Vector2::dot(m, m) - r * r;
    if (cc <= 0) return 0;
    const float b = Vector2::dot(m, d);
    if (b > 0) return -1;
    const float disc = b * b - cc;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

// Entry distance into a box by slabs in its (s, t) space (the mapping is affine, so distances
// along the ray scale by one factor and the world distance comes out directly).
float rayBox(const WorldShape& s, Vector2 o, Vector2 d) {
    const Vector2 so = boxCoords(s, o);
    const Vector2 sd{s.inv[0] * d.x + s.inv[1] * d.y, s.inv[2] * d.x + s.inv[3] * d.y};
    float t0 = 0, t1 = INFINITY;
    const float oo[2] = {so.x, so.y}, dd[2] = {sd.x, sd.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(dd[k]) < 1e-12f) {
            if (oo[k] < -1 || oo[k] > 1) return -1;
            continue;
        }
        float a = (-1 - oo[k]) / dd[k], b = (1 - oo[k]) / dd[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return -1;
    }
    return t0;
}

class ShapeBackend final : public Backend {
public:
    void setShapes(const std::vector<WorldShape>& shapes) override { shapes_ = &shapes; }

    void overlapPoint(Vector2 p, uint32_t mask, bool firstOnly, std::vector<int>& out) const override {
        const std::vector<WorldShape>& v = *shapes_;
        const int n = int(v.size());
        for (int i = 0; i < n; ++i) {
            const WorldShape& s = v[size_t(i)];
            if (p.x < s.minX || p.x > s.maxX || p.y < s.minY || p.y > s.maxY || !(s.layerBit & mask)) continue;
            if (!s.axisAligned || s.kind == ShapeKind::Circle)
                if (!containsPoint(s, p)) continue;
            out.push_back(i);
            if (firstOnly) return;
        }
    }

    void overlapCircle(Vector2 c, float r, uint32_t mask, bool firstOnly, std::vector<int>& out) const override {
        const std::vector<WorldShape>& v = *shapes_;
        for (int i = 0; i < int(v.size()); ++i) {
            const WorldShape& s = v[size_t(i)];
            if (!(s.layerBit & mask)) continue;
            if (c.x + r < s.minX || c.x - r > s.maxX || c.y + r < s.minY || c.y - r > s.maxY) continue;
            if (!touchesCircle(s, c, r)) continue;
            out.push_back(i);
            if (firstOnly) return;
        }
    }

    int raycast(Vector2 o, Vector2 d, float distance, uint32_t mask, float& hitDistance) const override {
        const std::vector<WorldShape>& v = *shapes_;
        int best = -1;
        float bestT = INFINITY;
        for (int i = 0; i < int(v.size()); ++i) {
            const WorldShape& s = v[size_t(i)];
            if (!(s.layerBit & mask)) continue;
            const float t = s.kind == ShapeKind::Circle ? rayCircle(o, d, s.centre, s.radius) : rayBox(s, o, d);
            if (t < 0 || t > distance || t >= bestT) continue; // ties keep the earlier (topmost)
            best = i;
            bestT = t;
        }
        hitDistance = best >= 0 ? bestT : 0;
        return best;
    }

    // Sort-and-sweep on x: the order of the previous step is kept and re-sorted by insertion,
    // which is close to linear while things move a little per step.
    void overlappingPairs(std::vector<std::pair<int, int>>& out) override {
        const std::vector<WorldShape>& v = *shapes_;
        const int n = int(v.size());
        if (int(order_.size()) != n) {
            order_.resize(size_t(n));
            for (int i = 0; i < n; ++i) order_[size_t(i)] = i;
        }
        for (int i = 1; i < n; ++i) {
            const int key = order_[size_t(i)];
            const float kx = v[size_t(key)].minX;
            int j = i - 1;
            while (j >= 0 && v[size_t(order_[size_t(j)])].minX > kx) {
                order_[size_t(j + 1)] = order_[size_t(j)];
                --j;
            }
            order_[size_t(j + 1)] = key;
        }
        for (int i = 0; i < n; ++i) {
            const WorldShape& a = v[size_t(order_[size_t(i)])];
            for (int j = i + 1; j < n; ++j) {
                const WorldShape& b = v[size_t(order_[size_t(j)])];
                if (b.minX > a.maxX) break;
                if (!(a.body || b.body) || !boundsTouch(a, b) || !shapesOverlap(a, b)) continue;
                const int x = order_[size_t(i)], y = order_[size_t(j)];
                out.emplace_back(std::min(x, y), std::max(x, y));
            }
        }
    }

private:
    const std::vector<WorldShape>* shapes_ = &empty_;
    std::vector<WorldShape> empty_;
    std::vector<int> order_;
};

} // namespace

bool containsPoint(const WorldShape& s, Vector2 p) {
    if (s.kind == ShapeKind::Circle) return (p - s.centre).sqrMagnitude() <= s.radius * s.radius;
    if (s.axisAligned) return p.x >= s.minX && p.x <= s.maxX && p.y >= s.minY && p.y <= s.maxY;
    const Vector2 st = boxCoords(s, p);
    constexpr float kEdge = 1 + 1e-5f; // edges inclusive despite rounding in the inverse
    return std::fabs(st.x) <= kEdge && std::fabs(st.y) <= kEdge;
}

bool touchesCircle(const WorldShape& s, Vector2 c, float r) {
    if (s.kind == ShapeKind::Circle) {
        const float rr = s.radius + r;
        return (c - s.centre).sqrMagnitude() <= rr * rr;
    }
    if (containsPoint(s, c)) return true;
    return (clampToBox(s, c) - c).sqrMagnitude() <= r * r * (1 + 1e-5f);
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (!boundsTouch(a, b)) return false;
    if (a.kind == ShapeKind::Circle) return touchesCircle(b, a.centre, a.radius);
    if (b.kind == ShapeKind::Circle) return touchesCircle(a, b.centre, b.radius);
    return boxesOverlap(a, b);
}

Vector2 overlapMiddle(const WorldShape& a, const WorldShape& b) {
    const float x0 = std::max(a.minX, b.minX), x1 = std::min(a.maxX, b.maxX);
    const float y0 = std::max(a.minY, b.minY), y1 = std::min(a.maxY, b.maxY);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

std::unique_ptr<Backend> makeShapeBackend() { return std::make_unique<ShapeBackend>(); }

} // namespace eng::phys
