/*
 * Solves tridiagonal systems and fits cubic splines with them. Fit writes one equation per knot
 * for the unknown second derivatives, hands them to Solve, and keeps the knots and per-interval
 * coefficients that Eval reads, so Eval gives real values only after a Fit that returned true.
 * FitParametric builds two local splines over the distance along a path, one for each coordinate,
 * and samples both at the same parameters.
 */
#include "engine/util/spline.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace eng {

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
    const size_t n = B.size();
    if (n == 0 || d.size() != n || A.size() != n || C.size() != n) {
        log::warning("TriDiagonalMatrixF.Solve: sizes do not match");
        return {};
    }
    // Forward elimination into a unit upper bidiagonal system, then back substitution.
    std::vector<float> cPrime(n, 0.f), dPrime(n, 0.f);
    if (B[0] == 0) {
        log::warning("TriDiagonalMatrixF.Solve: zero pivot");
        return {};
    }
    // Scales the first row so its diagonal becomes 1. Each later row needs the cPrime and dPrime
    // of the row above it, so the sweep must run in increasing order.
    cPrime[0] = C[0] / B[0];
    dPrime[0] = d[0] / B[0];
    for (size_t i = 1; i < n; ++i) {
        // The pivot left after removing the sub-diagonal entry. For points (0,0), (1,1), (2,0)
        // with natural ends, row 1 is 1, 4, 1 with right side -12, so m = 4 and dPrime[1] = -3.
        float m = B[i] - A[i] * cPrime[i - 1];
        if (m == 0) {
            log::warning("TriDiagonalMatrixF.Solve: zero pivot");
            return {};
        }
        cPrime[i] = (i + 1 < n) ? C[i] / m : 0.f;
        dPrime[i] = (d[i] - A[i] * dPrime[i - 1]) / m;
    }
    std::vector<float> x(n, 0.f);
    x[n - 1] = dPrime[n - 1];
    // Counts from n-2 down to 0. The test-then-decrement form stops the unsigned index before it
    // wraps, and for n = 1 the body does not run.
    for (size_t i = n - 1; i-- > 0;) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    return x;
}

bool CubicSpline::Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope) {
    // The old fit is dropped before the input is checked, so after a failed Fit the spline is
    // empty and Eval(float) returns 0 instead of values from earlier points.
    xOrig_.clear();
    yOrig_.clear();
    a_.clear();
    b_.clear();
    const size_t n = x.size();
    if (n < 2 || y.size() != n) {
        log::warning("CubicSpline.Fit: needs at least two points and as many y as x");
        return false;
    }
    // The negated comparison also rejects NaN, for which every ordering test is false. Strict
    // order keeps each interval width above zero, and the widths are divisors below.
    for (size_t i = 1; i < n; ++i)
        if (!(x[i] > x[i - 1])) {
            log::warning("CubicSpline.Fit: x must be strictly increasing");
            return false;
        }

    // Unknowns: the second derivative m[i] at every knot.
    TriDiagonalMatrixF m{int(n)};
    std::vector<float> r(n, 0.f);
    // Inner rows make the slope continuous across a knot: the right side is six times the change
    // between the two neighbouring chord slopes.
    for (size_t i = 1; i + 1 < n; ++i) {
        float h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
        m.A[i] = h0;
        m.B[i] = 2 * (h0 + h1);
        m.C[i] = h1;
        r[i] = 6 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
    }
    float hFirst = x[1] - x[0], hLast = x[n - 1] - x[n - 2];
    if (std::isnan(startSlope)) {
        // C[0] and r[0] are still 0, so the row reads 1 * m[0] = 0, which is the natural end.
        m.B[0] = 1;
    } else {
        m.B[0] = 2 * hFirst;
        m.C[0] = hFirst;
        r[0] = 6 * ((y[1] - y[0]) / hFirst - startSlope);
    }
    if (std::isnan(endSlope)) {
        m.B[n - 1] = 1;
    } else {
        m.A[n - 1] = hLast;
        m.B[n - 1] = 2 * hLast;
        r[n - 1] = 6 * (endSlope - (y[n - 1] - y[n - 2]) / hLast);
    }
    std::vector<float> second = m.Solve(r);
    if (second.size() != n) return false;

    xOrig_ = x;
    yOrig_ = y;
    // Per interval: a = second derivative at the left knot, b = slope at the left knot.
    a_ = second;
    // There is one slope per interval but one second derivative per knot, so b_ is one shorter
    // than a_ and Eval may read a_[i + 1] in the last interval.
    b_.assign(n - 1, 0.f);
    for (size_t i = 0; i + 1 < n; ++i) {
        float h = x[i + 1] - x[i];
        // Chord slope corrected for curvature. With points (0,0), (1,1), (2,0) and second
        // derivatives 0, -3, 0, b_[0] = 1 - (0 - 3) / 6 = 1.5.
        b_[i] = (y[i + 1] - y[i]) / h - h * (2 * second[i] + second[i + 1]) / 6;
    }
    return true;
}

float CubicSpline::Eval(float xv) const {
    const size_t n = xOrig_.size();
    if (n < 2) return 0;
    xv = std::clamp(xv, xOrig_.front(), xOrig_.back());
    // Finds the first knot beyond xv; the interval starts one before it. With knots 0, 1, 2, xv =
    // 1 gives 2 and so interval 1, while xv = 2 gives 3, then 2, and is clamped to 1, the last
    // interval.
    size_t i = size_t(std::upper_bound(xOrig_.begin(), xOrig_.end(), xv) - xOrig_.begin());
    i = std::clamp<size_t>(i == 0 ? 0 : i - 1, 0, n - 2);
    float h = xOrig_[i + 1] - xOrig_[i];
    float t = xv - xOrig_[i];
    return yOrig_[i] + b_[i] * t + a_[i] / 2 * t * t + (a_[i + 1] - a_[i]) / (6 * h) * t * t * t;
}

std::vector<float> CubicSpline::Eval(const std::vector<float>& x) const {
    std::vector<float> out;
    if (xOrig_.size() < 2) return out;
    out.reserve(x.size());
    for (float v : x) out.push_back(Eval(v));
    return out;
}

bool CubicSpline::FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
    xs.clear();
    ys.clear();
    const size_t n = x.size();
    if (n < 2 || y.size() != n || nOutputPoints < 1) {
        log::warning("CubicSpline.FitParametric: needs at least two points and one output point");
        return false;
    }
    // Parameter: cumulative straight-line distance. Repeated points would stall it, so they are
    // left out of the fit.
    std::vector<float> dist{0.f}, px{x[0]}, py{y[0]};
    for (size_t i = 1; i < n; ++i) {
        // Distance is measured from the last point kept, not the previous input point, so dist, px
        // and py stay equal in length and dist is built to increase as Fit requires.
        float d = std::hypot(x[i] - px.back(), y[i] - py.back());
        if (d <= 0) continue;
        dist.push_back(dist.back() + d);
        px.push_back(x[i]);
        py.push_back(y[i]);
    }
    if (dist.size() < 2) {
        log::warning("CubicSpline.FitParametric: every point is the same");
        return false;
    }
    // Scales a direction to unit length, because a slope here is change per unit of distance: (3,
    // 4) gives 0.6 for x and 0.8 for y. A NaN in either component, or a zero direction, makes the
    // end natural for both coordinates.
    auto slope = [](float a, float b, bool first) {
        if (std::isnan(a) || std::isnan(b)) return kNatural;
        float m = std::hypot(a, b);
        if (m <= 0) return kNatural;
        return (first ? a : b) / m;
    };
    CubicSpline sx, sy;
    if (!sx.Fit(dist, px, slope(firstDx, firstDy, true), slope(lastDx, lastDy, true))) return false;
    if (!sy.Fit(dist, py, slope(firstDx, firstDy, false), slope(lastDx, lastDy, false))) return false;

    const float total = dist.back();
    xs.reserve(size_t(nOutputPoints));
    ys.reserve(size_t(nOutputPoints));
    for (int k = 0; k < nOutputPoints; ++k) {
        // A single output point takes the start of the path, which also avoids dividing by zero.
        float t = nOutputPoints == 1 ? 0.f : total * float(k) / float(nOutputPoints - 1);
        xs.push_back(sx.Eval(t));
        ys.push_back(sy.Eval(t));
    }
    // The ends are the input's ends exactly, whatever the rounding of the last interval.
    xs.front() = px.front();
    ys.front() = py.front();
    if (nOutputPoints > 1) {
        xs.back() = px.back();
        ys.back() = py.back();
    }
    return true;
}

} // namespace eng
