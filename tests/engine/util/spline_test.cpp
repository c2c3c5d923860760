#include "engine/util/spline.h"

#include <gtest/gtest.h>

#include <vector>

using eng::CubicSpline;
using eng::TriDiagonalMatrixF;

namespace {

TEST(Spline, NaturalSplineAndTridiagonalSolve) {
    // 4x+y = 5, x+4y+z = 6, y+4z = 5 has the solution (1, 1, 1).
    TriDiagonalMatrixF m{3};
    m.A = {0, 1, 1};
    m.B = {4, 4, 4};
    m.C = {1, 1, 0};
    auto x = m.Solve({5, 6, 5});
    ASSERT_EQ(x.size(), 3u);
    for (float v : x) EXPECT_NEAR(v, 1, 1e-6);
    EXPECT_TRUE(m.Solve({1, 2}).empty());

    // Through (0,0), (1,1), (2,0) with free ends the middle second derivative is -3, so the
    // curve at 0.5 is 1.5*0.5 - 0.5*0.125 = 0.6875.
    CubicSpline s;
    ASSERT_TRUE(s.Fit({0, 1, 2}, {0, 1, 0}));
    EXPECT_NEAR(s.Eval(0.5f), 0.6875f, 1e-5);
    EXPECT_NEAR(s.Eval(1.5f), 0.6875f, 1e-5);
    EXPECT_NEAR(s.Eval(1.0f), 1.0f, 1e-6);
    EXPECT_FALSE(s.Fit({0, 0, 1}, {0, 1, 2}));

    // Evenly spaced points on a line come back on that line, evenly spaced.
    std::vector<float> xs, ys;
    ASSERT_TRUE(CubicSpline::FitParametric({0, 10, 30}, {0, 10, 30}, 4, xs, ys));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(xs[size_t(k)], 10.f * float(k), 1e-3);
        EXPECT_NEAR(ys[size_t(k)], 10.f * float(k), 1e-3);
    }
}

} // namespace
