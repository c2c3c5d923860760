#pragma once
// Cubic splines: a tridiagonal solver and the spline fitted through it, for smoothing drawn paths
// (the letter wheel's line) and for movers that follow a path. Invalid input never throws: it
// logs a warning and fails (false, or an empty result).
#include <cstddef>
#include <limits>
#include <vector>

namespace eng {

// A tridiagonal system: a = sub-diagonal (a[0] unused), b = diagonal, c = super-diagonal
// (c[n-1] unused). Solved by forward elimination and back substitution (no pivoting, which is
// safe for the diagonally dominant systems of a spline).
class TriDiagonalMatrixF {
public:
    std::vector<float> A, B, C;

    TriDiagonalMatrixF() = default;
    explicit TriDiagonalMatrixF(int n) : A(size_t(n), 0.f), B(size_t(n), 0.f), C(size_t(n), 0.f) {}
    int N() const { return int(B.size()); }
    // The solution x of M·x = d; empty when the sizes disagree or a pivot is zero (logged).
    std::vector<float> Solve(const std::vector<float>& d) const;
};

// A cubic spline through (x, y) with x strictly increasing. A NaN end slope leaves that end
// natural (second derivative zero there).
class CubicSpline {
public:
    static constexpr float kNatural = std::numeric_limits<float>::quiet_NaN();

    // False (logged) for fewer than 2 points, mismatched lists or x not increasing.
    bool Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope = kNatural,
             float endSlope = kNatural);
    // The fitted value at each x (clamped to the fitted range); empty before a successful Fit.
    std::vector<float> Eval(const std::vector<float>& x) const;
    float Eval(float x) const;

    // Smooths a 2D path: the points are parametrised by cumulative distance, x and y fitted
    // separately, and nOutputPoints points taken at evenly spaced parameters from 0 to the total
    // distance (so the first and last points are kept). The optional end slopes are given as
    // direction components (NaN: natural end). False leaves xs / ys empty.
    static bool FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                              std::vector<float>& xs, std::vector<float>& ys, float firstDx = kNatural,
                              float firstDy = kNatural, float lastDx = kNatural, float lastDy = kNatural);

private:
    std::vector<float> xOrig_, yOrig_, a_, b_;
};

} // namespace eng
