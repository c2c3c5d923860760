#pragma once
// Locale-free number formatting and parsing, and the small float helpers game code
// uses for timers, prices and motion. Nothing here depends on the C locale.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

// Zero-padded to at least `width` digits, minus sign first: (-5, 2) -> "-05".
std::string formatD(long long n, int width);
// Up to 7 significant digits, trailing zeros dropped: 0.99f -> "0.99", 1e-5f -> "1E-05".
// Non-finite values print as "NaN", "Infinity" and "-Infinity".
std::string formatG7(float value);
// Shortest text that reads back to the same value ("0.1", "1", "1e+21", "inf", "nan").
std::string shortest(float value);
std::string shortest(double value);

// Whole-string parses. Surrounding whitespace and one leading sign are accepted;
// garbage, empty text and out-of-range values give empty. No logging: these are
// also used to probe whether text is numeric.
std::optional<int> parseInt(std::string_view text);
std::optional<long long> parseInt64(std::string_view text);
std::optional<double> parseDouble(std::string_view text); // finite values only
std::optional<float> parseFloat(std::string_view text);   // finite values only

double roundHalfEven(double value);
// The ceiling taken in single precision, so a float price rounds as it was computed.
float ceilSingle(float value);
int ceilToInt(float value);
// |a-b| < max(1e-6 * max(|a|,|b|), 8 * FLT_EPSILON)
bool approximately(float a, float b);

float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);
float lerp(float a, float b, float t); // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value); // clamped to [0, 1]; 0 when a == b
float moveTowards(float current, float target, float maxDelta);
// Critically damped spring towards target; `velocity` carries state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
float repeat(float t, float length);   // t wrapped into [0, length)
float pingPong(float t, float length); // 0 -> length -> 0 ...

namespace detail {

struct FmtArg {
    bool isInteger = false;
    long long integer = 0;
    std::string text; // used when not an integer
};

template <class T>
FmtArg toFmtArg(const T& v) {
    using U = std::decay_t<T>;
    FmtArg a;
    if constexpr (std::is_same_v<U, bool>) {
        a.text = v ? "true" : "false";
    } else if constexpr (std::is_same_v<U, char>) {
        a.text = std::string(1, v);
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        a.isInteger = true;
        a.integer = static_cast<long long>(v);
    } else if constexpr (std::is_floating_point_v<U>) {
        if constexpr (std::is_same_v<U, float>) a.text = shortest(v);
        else a.text = shortest(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.text = std::string(std::string_view(v));
    } else {
        static_assert(sizeof(U) == 0, "eng::fmt: unsupported argument type");
    }
    return a;
}

std::string format(std::string_view pattern, const std::vector<FmtArg>& args);

} // namespace detail

// "{0}", "{1}" ... insert arguments; "{n:D2}" zero-pads an integer to 2 digits (any
// width). "{{" and "}}" are literal braces. Integers print in full, floats in shortest
// form. A bad placeholder is logged and left in the output as written.
template <class... A>
std::string fmt(std::string_view pattern, const A&... args) {
    return detail::format(pattern, std::vector<detail::FmtArg>{detail::toFmtArg(args)...});
}

} // namespace eng
