/*
 * Tabulates the number helpers: formatting to text, strict parsing back, and the float arithmetic
 * used for interpolation and smoothing. Most tests loop over rows of input and expected output,
 * streaming the input so that a failing row can be told apart. Parsing reports bad text as an
 * empty optional, while fmt still returns usable text and logs the problem, so that test captures
 * the log and restores it afterwards.
 */
#include "engine/util/numbers.h"

#include "engine/util/log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using namespace eng;

TEST(NumbersFormat, Table) {
    // The width counts digits and not the sign, so -5 at width 2 becomes "-05", and longer numbers
    // are not cut. The last row has a magnitude that does not fit a long long, so simply negating
    // it would overflow.
    struct D { long long n; int width; const char* text; } dRows[] = {
        {-5, 2, "-05"}, {5, 2, "05"}, {123, 2, "123"}, {0, 0, "0"}, {0, 3, "000"}, {7, 0, "7"},
        {LLONG_MIN, 2, "-9223372036854775808"},
    };
    for (const auto& r : dRows) EXPECT_EQ(formatD(r.n, r.width), r.text) << r.n;

    // Seven significant digits are kept. 12345678 has eight, so it is rounded and moves to
    // exponent form, 1.234568E+07; at the small end 0.0001 is still plain and 0.00001 is not.
    struct G { float v; const char* text; } gRows[] = {
        {0.99f, "0.99"}, {1.f, "1"}, {1234567.f, "1234567"}, {0.1f, "0.1"}, {-2.5f, "-2.5"},
        {1.f / 3.f, "0.3333333"}, {3.14159274f, "3.141593"}, {100.f, "100"}, {0.0001f, "0.0001"},
        {12345678.f, "1.234568E+07"}, {0.00001f, "1E-05"}, {NAN, "NaN"}, {-INFINITY, "-Infinity"},
    };
    for (const auto& r : gRows) EXPECT_EQ(formatG7(r.v), r.text) << r.text;

    EXPECT_EQ(shortest(0.1f), "0.1");
    // Widening 0.1f exposes the float's rounding error, so the overload chosen by the argument
    // type decides the text.
    EXPECT_EQ(shortest(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(shortest(1.0), "1");
    EXPECT_EQ(shortest(1e21), "1e+21");
    EXPECT_EQ(shortest(16777216.f), "16777216");
}

TEST(NumbersFormat, FmtPlaceholders) {
    EXPECT_EQ(fmt("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(fmt("{0:D3}|{0}", -5), "-005|-5");
    EXPECT_EQ(fmt("{1},{0}", std::string("r"), 12u), "12,r");
    EXPECT_EQ(fmt("{0} costs {1}", "hint", 2.5f), "hint costs 2.5");
    EXPECT_EQ(fmt("{{0}} {0}", 'x'), "{0} x");
    EXPECT_EQ(fmt("no args"), "no args");

    log::setEcho(false);
    log::startCapture();
    log::clearCaptured();
    // An index without an argument is copied through unchanged, a format that does not suit the
    // value is dropped and the value printed plainly, and an unclosed brace stays literal. Each of
    // the four calls logs once, which gives the count of 4 below.
    EXPECT_EQ(fmt("{2}-{0}", 1), "{2}-1");
    EXPECT_EQ(fmt("{0:D2}", "ab"), "ab");
    EXPECT_EQ(fmt("{0:X4}", 5), "5");
    EXPECT_EQ(fmt("a{0", 1), "a{0");
    EXPECT_EQ(log::captured().size(), 4u);
    log::stopCapture();
    log::clearCaptured();
    log::setEcho(true);
}

TEST(NumbersParse, IntTable) {
    // Both int limits parse and one step past either gives empty. Space around the number is
    // skipped, but inside it, or after a second sign, parsing fails. Digits must be ASCII, so the
    // Arabic-Indic row is refused.
    struct Row { const char* text; std::optional<int> value; } rows[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"\t9\n", 9}, {"007", 7},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
        {"12a", std::nullopt}, {"1 2", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt},
        {"0x10", std::nullopt}, {"1.0", std::nullopt}, {"١٢", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(parseInt(r.text), r.value) << '"' << r.text << '"';
    EXPECT_EQ(parseInt64("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumbersParse, DoubleTable) {
    // The decimal mark is a point whatever the locale. 1e400 is too large for a double and gives
    // empty instead of infinity; the words nan and inf and hex floats are refused too.
    struct Row { const char* text; std::optional<double> value; } rows[] = {
        {"1.5", 1.5}, {" -2e3 ", -2000.0}, {"+.5", 0.5}, {"3", 3.0}, {"0.1", 0.1},
        {"1,5", std::nullopt}, {"1e400", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"", std::nullopt}, {"1.5x", std::nullopt}, {"0x1p3", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(parseDouble(r.text), r.value) << '"' << r.text << '"';
    EXPECT_EQ(parseFloat("0.1"), 0.1f);
}

TEST(NumbersHelpers, Rounding) {
    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Rounding halves
    // away from zero would give 3 for the last of these.
    struct Row { double in, out; } rows[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {3.0, 3},
    };
    for (const auto& r : rows) EXPECT_EQ(roundHalfEven(r.in), r.out) << r.in;
    // 1 + 2^-23 is a float just above 1; its ceiling must not be taken as 1.
    EXPECT_EQ(ceilSingle(1.00000012f), 2.f);
    EXPECT_EQ(ceilSingle(3.f), 3.f);
    EXPECT_EQ(ceilToInt(-0.5f), 0);
}

TEST(NumbersHelpers, Approximately) {
    // The sum rounds to the next float above 1, so this compares two neighbouring values that are
    // not bit-equal.
    EXPECT_TRUE(approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(approximately(1.f, 1.00001f));
    EXPECT_TRUE(approximately(0.f, 5e-7f));   // absolute floor of 8 epsilon near zero
    EXPECT_FALSE(approximately(0.f, 1e-5f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f)); // relative tolerance for large values
    EXPECT_FALSE(approximately(1e6f, 1e6f + 2.f));
}

TEST(NumbersHelpers, InterpolationAndWrapping) {
    // lerp holds its factor within 0 to 1, so 1.5 stops at the end value; the unclamped form goes
    // on to 0 + 10 * 1.5 = 15.
    EXPECT_EQ(lerp(0, 10, 1.5f), 10.f);
    EXPECT_EQ(lerp(0, 10, -1.f), 0.f);
    EXPECT_EQ(lerpUnclamped(0, 10, 1.5f), 15.f);
    EXPECT_EQ(inverseLerp(10, 20, 15), 0.5f);
    // With equal ends the range is zero and the division would be 0/0; the defined answer is 0.
    EXPECT_EQ(inverseLerp(5, 5, 5), 0.f);
    EXPECT_EQ(moveTowards(0, 10, 3), 3.f);
    // Only 1 is left to go, so a step of 3 lands on the target instead of reaching 12.
    EXPECT_EQ(moveTowards(9, 10, 3), 10.f);
    EXPECT_EQ(moveTowards(0, -10, 3), -3.f);
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1.f, 0.f, 3.f), 0.f);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(repeat(5.5f, 2), 1.5f);
    // Negative input wraps upwards, -0.5 + 2 = 1.5, where fmod would keep the sign.
    EXPECT_FLOAT_EQ(repeat(-0.5f, 2), 1.5f);
    // Past the length the value runs back: 3 is 1 beyond 2, which gives 2 - 1 = 1.
    EXPECT_FLOAT_EQ(pingPong(3, 2), 1.f);
    EXPECT_FLOAT_EQ(pingPong(2.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(pingPong(0.5f, 2), 0.5f);
}

TEST(NumbersHelpers, SmoothDampSettlesWithoutOvershoot) {
    // smoothDamp keeps its speed in v between calls, so the same variable must be passed on each
    // step and reset when a new motion begins.
    float x = 0, v = 0;
    float previous = x;
    for (int i = 0; i < 300; ++i) {
        x = smoothDamp(x, 10, v, 0.3f, 1.f / 60);
        ASSERT_LE(x, 10.f);
        ASSERT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.f, 1e-3f);

    // The speed cap holds the step to maxSpeed * dt.
    x = 0, v = 0;
    // Sixty steps of 1/60 s at a cap of 2 cover at most 2 units; the extra 0.01 allows for float
    // rounding, and the lower bound shows that it does move.
    for (int i = 0; i < 60; ++i) x = smoothDamp(x, 100, v, 0.1f, 1.f / 60, 2.f);
    EXPECT_LE(x, 2.01f);
    EXPECT_GT(x, 1.5f);

    // A zero time step must not produce NaN.
    v = 1;
    x = smoothDamp(5, 5, v, 0.3f, 0);
    // The speed written back is checked as well as the position, because a NaN left in v would
    // spoil each later step.
    EXPECT_FALSE(std::isnan(x));
    EXPECT_FALSE(std::isnan(v));
}

} // namespace
