/*
 * Converts numbers to and from text, offers float helpers for interpolation and motion, and
 * expands message templates. Text conversion goes through to_chars and from_chars, so the locale
 * plays no part. The parse functions are thin wrappers over parseWhole, and detail::format prints
 * integers through formatD and logs a warning for a bad placeholder instead of failing. Nothing
 * here keeps state between calls.
 */
#include "engine/util/numbers.h"

#include "engine/util/log.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace eng {

// width is a minimum count of digits and leaves the sign out: formatD(-7, 3) gives -007, and
// formatD(1234, 3) gives 1234.
std::string formatD(long long n, int width) {
    // Magnitude via unsigned so the most negative value does not overflow.
    unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                         : static_cast<unsigned long long>(n);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string digits(buf, r.ptr);
    std::string out;
    if (n < 0) out += '-';
    if (width > static_cast<int>(digits.size())) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
    return out;
}

std::string formatG7(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // General format with a precision behaves like %.7g: fixed or exponent by magnitude,
    // trailing zeros removed.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// Needs its own float overload: 0.1f prints as 0.1, but widened to double it would print as
// 0.10000000149011612.
std::string shortest(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string shortest(double value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes '-' but not '+'; a '+' must be followed by the number itself.
bool stripPlus(std::string_view& s) {
    // Refuses "+" alone, "++5" and "+-5"; without the check the last would be read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    }
    return true;
}

// Shared body of the parse functions. White space around the number is allowed, other leftovers
// are not: " 42 " gives 42, while "42px" and, for an integer type, "3.0" give empty.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
    std::string_view s = trimmed(text);
    if (s.empty() || !stripPlus(s)) return std::nullopt;
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_integral_v<T>) r = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    else r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer must be checked too. Out-of-range input sets ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also accepts "inf" and "nan", which are refused here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }
std::optional<long long> parseInt64(std::string_view text) { return parseWhole<long long>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseWhole<double>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseWhole<float>(text); }

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, with floor -3,
    // gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

float ceilSingle(float value) { return std::ceil(value); }

int ceilToInt(float value) { return static_cast<int>(std::ceil(value)); }

bool approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and has a floor near 9.5e-7
    // so that values close to zero can still match.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A reversed range works: from 10 to 0, the value 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    // Snaps to the target once it is within reach: from 0 to 10 by 3 the steps are 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Moves like a critically damped spring. The caller keeps velocity between calls, one variable per
// smoothed value, since each step starts from the speed the last one left.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), accurate enough for frame-sized steps.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. target is then shifted to match, so the overshoot
    // test needs the saved originalTarget.
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: land on the target and stop there.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor handles negative input: repeat(-1, 3) is -1 + 3 = 2. The clamp removes a rounding
    // error past either end.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    // One period goes up and back, hence twice the length: for pingPong(4, 3), t stays 4 here and
    // the result is 3 - |4 - 3| = 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

namespace detail {

// Copies pattern and replaces {index} or {index:Dn} with arguments, in any order and as often as
// wanted: "{1}-{0:D3}" with 7 and "a" gives "a-007".
std::string format(std::string_view pattern, const std::vector<FmtArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            log::warning("fmt: unclosed '{' in \"" + std::string(pattern) + "\"");
            out.append(pattern.substr(i));
            break;
        }
        std::string_view body = pattern.substr(i + 1, close - i - 1);
        std::string_view whole = pattern.substr(i, close - i + 1);
        // Moves on before the checks, so each continue below resumes after the placeholder.
        i = close + 1;

        std::string_view indexText = body, style;
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            indexText = body.substr(0, colon);
            style = body.substr(colon + 1);
        }
        size_t index = 0;
        auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        if (indexText.empty() || r.ec != std::errc() || r.ptr != indexText.data() + indexText.size() ||
            index >= args.size()) {
            log::warning("fmt: bad placeholder " + std::string(whole) + " in \"" + std::string(pattern) + "\"");
            out.append(whole);
            continue;
        }
        const FmtArg& arg = args[index];
        if (style.empty()) {
            out += arg.isInteger ? formatD(arg.integer, 0) : arg.text;
            continue;
        }
        int width = 0;
        bool goodStyle = style.size() >= 1 && (style[0] == 'D' || style[0] == 'd');
        if (goodStyle && style.size() > 1) {
            auto w = std::from_chars(style.data() + 1, style.data() + style.size(), width);
            // The end check refuses text after the width, as in D3x, and the cap of 64 bounds the
            // zero padding a pattern can ask for.
            goodStyle = w.ec == std::errc() && w.ptr == style.data() + style.size() && width >= 0 && width <= 64;
        }
        // An unsuitable style still prints the plain value: {0:X} with 5 logs a warning and gives
        // 5.
        if (!goodStyle || !arg.isInteger) {
            log::warning("fmt: format " + std::string(whole) + " does not fit its argument in \"" +
                         std::string(pattern) + "\"");
            out += arg.isInteger ? formatD(arg.integer, 0) : arg.text;
            continue;
        }
        out += formatD(arg.integer, width);
    }
    return out;
}

} // namespace detail

} // namespace eng
