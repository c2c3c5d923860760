// The built-in geometry: parallelogram boxes and circles, tested exactly; a grid for point
// queries, sort-and-sweep for pairs.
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

// Separating axes of two parallelograms: the normals of their edges. On each axis a shape
// reaches |axisX·n| + |axisY·n| either side of its centre's projection.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.axisAligned && b.axisAligned) return true; // the bounds already touch
    const Vector2 d = b.centre - a.centre;
    const Vector2 axes[4] = {{-a.axisX.y, a.axisX.x}, {-a.axisY.y, a.axisY.x}, {-b.axisX.y, b.axisX.x}, {-b.axisY.y, b.axisY.x}};
    for (Vector2 n : axes) {
        const float reach = std::fabs(Vector2::dot(a.axisX, n)) + std::fabs(Vector2::dot(a.axisY, n)) +
                            std::fabs(Vector2::dot(b.axisX, n)) + std::fabs(Vector2::dot(b.axisY, n));
        if (std::fabs(Vector2::dot(d, n)) > reach) return false;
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

// Shapes whose bounds cover more cells than this go to a list every point query scans.
constexpr int kMaxCellsPerShape = 16;

class ShapeBackend final : public Backend {
public:
    void setShapes(const std::vector<WorldShape>& shapes) override {
        shapes_ = &shapes;
        gridBuilt_ = false;
    }

    // Point queries go through a uniform grid (built on the first query after a reading), whose
    // cells list shapes in index order, so the first hit found is the topmost.
    void overlapPoint(Vector2 p, uint32_t mask, bool firstOnly, std::vector<int>& out) const override {
        if (!gridBuilt_) buildGrid();
        const std::vector<WorldShape>& v = *shapes_;
        if (v.empty() || !(p.x >= gx0_ && p.y >= gy0_ && p.x <= gx1_ && p.y <= gy1_)) return;
        const int cx = std::min(cols_ - 1, int((p.x - gx0_) * invCell_.x));
        const int cy = std::min(rows_ - 1, int((p.y - gy0_) * invCell_.y));
        const int cell = cy * cols_ + cx;
        const int* a = cellItems_.data() + cellStart_[size_t(cell)];
        const int* aEnd = cellItems_.data() + cellStart_[size_t(cell) + 1];
        const int* b = big_.data();
        const int* bEnd = b + big_.size();
        while (a != aEnd || b != bEnd) {
            const int i = (b == bEnd || (a != aEnd && *a < *b)) ? *a++ : *b++;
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

    // Sort-and-sweep on x. The order of the previous step is re-sorted by insertion, which is
    // close to linear while things move a little per step; the sweep then runs over a compact
    // copy of the bounds in that order.
    void overlappingPairs(std::vector<std::pair<int, int>>& out) override {
        const std::vector<WorldShape>& v = *shapes_;
        const int n = int(v.size());
        if (int(order_.size()) != n) {
            order_.resize(size_t(n));
            for (int i = 0; i < n; ++i) order_[size_t(i)] = i;
        }
        sweep_.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const WorldShape& s = v[size_t(order_[size_t(i)])];
            sweep_[size_t(i)] = {s.minX, s.maxX, s.minY, s.maxY, order_[size_t(i)], s.body};
        }
        for (int i = 1; i < n; ++i) {
            const SweepBox key = sweep_[size_t(i)];
            int j = i - 1;
            while (j >= 0 && sweep_[size_t(j)].minX > key.minX) {
                sweep_[size_t(j + 1)] = sweep_[size_t(j)];
                --j;
            }
            sweep_[size_t(j + 1)] = key;
        }
        for (int i = 0; i < n; ++i) order_[size_t(i)] = sweep_[size_t(i)].index;
        for (int i = 0; i < n; ++i) {
            const SweepBox& a = sweep_[size_t(i)];
            for (int j = i + 1; j < n; ++j) {
                const SweepBox& b = sweep_[size_t(j)];
                if (b.minX > a.maxX) break;
                // One branch, rarely taken: the y test alone would be a coin toss for the predictor.
                const bool candidate = (a.minY <= b.maxY) & (b.minY <= a.maxY) & (a.body | b.body);
                if (!candidate) continue;
                if (!shapesOverlap(v[size_t(a.index)], v[size_t(b.index)])) continue;
                out.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
            }
        }
    }

private:
    struct SweepBox {
        float minX, maxX, minY, maxY;
        int index;
        bool body;
    };

    void buildGrid() const {
        gridBuilt_ = true;
        const std::vector<WorldShape>& v = *shapes_;
        cellStart_.assign(1, 0);
        cellItems_.clear();
        big_.clear();
        cols_ = rows_ = 1;
        if (v.empty()) return;
        gx0_ = gy0_ = INFINITY;
        gx1_ = gy1_ = -INFINITY;
        for (const WorldShape& s : v) {
            gx0_ = std::min(gx0_, s.minX), gy0_ = std::min(gy0_, s.minY);
            gx1_ = std::max(gx1_, s.maxX), gy1_ = std::max(gy1_, s.maxY);
        }
        const int side = std::clamp(int(std::sqrt(float(v.size()))), 1, 64);
        cols_ = rows_ = side;
        const float w = std::max(gx1_ - gx0_, 1e-6f), h = std::max(gy1_ - gy0_, 1e-6f);
        invCell_ = {float(cols_) / w, float(rows_) / h};
        auto span = [&](const WorldShape& s, int& x0, int& x1, int& y0, int& y1) {
            x0 = std::clamp(int((s.minX - gx0_) * invCell_.x), 0, cols_ - 1);
            x1 = std::clamp(int((s.maxX - gx0_) * invCell_.x), 0, cols_ - 1);
            y0 = std::clamp(int((s.minY - gy0_) * invCell_.y), 0, rows_ - 1);
            y1 = std::clamp(int((s.maxY - gy0_) * invCell_.y), 0, rows_ - 1);
        };
        // Two passes: count per cell, then fill in index order (so every cell is sorted).
        std::vector<int> count(size_t(cols_ * rows_) + 1, 0);
        for (const WorldShape& s : v) {
            int x0, x1, y0, y1;
            span(s, x0, x1, y0, y1);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerShape) continue;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) ++count[size_t(y * cols_ + x)];
        }
        cellStart_.assign(count.size(), 0);
        for (size_t i = 1; i < count.size(); ++i) cellStart_[i] = cellStart_[i - 1] + count[i - 1];
        cellItems_.assign(size_t(cellStart_.back()), 0);
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (int i = 0; i < int(v.size()); ++i) {
            int x0, x1, y0, y1;
            span(v[size_t(i)], x0, x1, y0, y1);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerShape) {
                big_.push_back(i);
                continue;
            }
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) cellItems_[size_t(fill[size_t(y * cols_ + x)]++)] = i;
        }
    }

    const std::vector<WorldShape>* shapes_ = &empty_;
    std::vector<WorldShape> empty_;
    std::vector<int> order_;
    std::vector<SweepBox> sweep_;
    // The point grid.
    mutable bool gridBuilt_ = false;
    mutable float gx0_ = 0, gy0_ = 0, gx1_ = 0, gy1_ = 0;
    mutable Vector2 invCell_{1, 1};
    mutable int cols_ = 1, rows_ = 1;
    mutable std::vector<int> cellStart_{0};
    mutable std::vector<int> cellItems_;
    mutable std::vector<int> big_;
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
