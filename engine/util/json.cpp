/*
 * Turns text into Json values, reads scalars out of them leniently, and prints them back as text.
 * The typed get functions look a member up through find and hand it to the matching as function,
 * except getString, which accepts only real strings and converts nothing. Both writers recurse
 * over objects and arrays and share writeScalar, so a scalar prints the same in compact and
 * indented form. Failed reads come back as an empty optional or a null pointer; only parse logs.
 */
#include "engine/util/json.h"

#include "engine/util/log.h"
#include "engine/util/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng::json {

std::optional<Json> parse(std::string_view text) {
    try {
        // With exceptions off, bad syntax yields a discarded value instead of a throw, so
        // is_discarded must be tested before the value is used.
        Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) {
            // Only the length is logged, so the content of the text stays out of the log.
            log::warning("json: text is not valid JSON (" + std::to_string(text.size()) + " bytes)");
            return std::nullopt;
        }
        return value;
    } catch (const std::exception& e) {
        // Only allocation failures can still get here.
        log::error(std::string("json: parse failed: ") + e.what());
        return std::nullopt;
    }
}

std::optional<long long> asInt64(const Json& value) {
    if (value.is_number_integer()) {
        // The library's parser stores non-negative integers as unsigned, so a plain 5 takes this
        // branch. Anything above 9223372036854775807 is refused, because the cast could not keep
        // its value.
        if (value.is_number_unsigned()) {
            auto u = value.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
            return static_cast<long long>(u);
        }
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        // A float counts as an integer only when it has no fraction: 3.0 gives 3, 3.5 gives empty.
        // The range is tested before the cast because converting an out-of-range double is
        // undefined behaviour.
        double d = value.get<double>();
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<long long>(d);
    }
    if (value.is_string()) return parseInt64(value.get_ref<const std::string&>());
    return std::nullopt;
}

// Narrows the asInt64 result, so 3000000000 is readable there but empty here when int has 32 bits.
std::optional<int> asInt(const Json& value) {
    auto v = asInt64(value);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> asDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return parseDouble(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> asBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return std::nullopt;
    const auto& s = value.get_ref<const std::string&>();
    // Folds only the ASCII letters of s, so word must be passed in lower case.
    auto equalsNoCase = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

std::string rawText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::null: return "null";
    case Json::value_t::number_integer: return number(value.get<long long>());
    case Json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
    case Json::value_t::number_float: return number(value.get<double>());
    default: return "";
    }
}

// The pointer refers into object, so it is valid only while object lives and its members stay put;
// ordered_json keeps them in a vector, so an insertion can move them.
const Json* find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> getString(const Json& object, std::string_view key) {
    const Json* v = find(object, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<int> getInt(const Json& object, std::string_view key) {
    const Json* v = find(object, key);
    return v ? asInt(*v) : std::nullopt;
}

std::optional<double> getDouble(const Json& object, std::string_view key) {
    const Json* v = find(object, key);
    return v ? asDouble(*v) : std::nullopt;
}

std::optional<bool> getBool(const Json& object, std::string_view key) {
    const Json* v = find(object, key);
    return v ? asBool(*v) : std::nullopt;
}

std::string quote(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char ch : text) {
        // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would be negative
        // and fall under the 0x20 test below.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

// Gives 2.0 for 2 and leaves 1e+22 alone, since the exponent already marks it as a float.
std::string number(double value) {
    // JSON has no spelling for these; null is what readers expect in their place.
    if (!std::isfinite(value)) return "null";
    std::string s = shortest(value);
    // Keep floats recognisable as floats when read back.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string number(long long value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace {

void writeScalar(const Json& v, std::string& out) {
    switch (v.type()) {
    case Json::value_t::string: out += quote(v.get_ref<const std::string&>()); break;
    // JSON has no binary type, and rawText would give an empty string here, leaving a member
    // without a value.
    case Json::value_t::binary: out += "null"; break;
    default: out += rawText(v); break;
    }
}

void writeCompactTo(const Json& v, std::string& out) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.items()) {
            if (!first) out += ',';
            first = false;
            out += quote(key);
            out += ':';
            writeCompactTo(member, out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ',';
            first = false;
            writeCompactTo(element, out);
        }
        out += ']';
    } else {
        writeScalar(v, out);
    }
}

// depth is the level of the value itself: its members sit at depth + 1 and the closing bracket
// returns to depth. The caller has already written whatever precedes the value on its line, so no
// indent is added first.
void writeIndentedTo(const Json& v, std::string& out, int depth) {
    auto newline = [&](int d) {
        out += '\n';
        out.append(static_cast<size_t>(d) * 4, ' ');
    };
    if (v.is_object()) {
        // Returning early keeps an empty object on one line; the path below would put a line break
        // between the braces.
        if (v.empty()) { out += "{}"; return; }
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.items()) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            out += quote(key);
            out += ": ";
            writeIndentedTo(member, out, depth + 1);
        }
        newline(depth);
        out += '}';
    } else if (v.is_array()) {
        if (v.empty()) { out += "[]"; return; }
        out += '[';
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            writeIndentedTo(element, out, depth + 1);
        }
        newline(depth);
        out += ']';
    } else {
        writeScalar(v, out);
    }
}

} // namespace

std::string writeCompact(const Json& value) {
    std::string out;
    writeCompactTo(value, out);
    return out;
}

std::string writeIndented(const Json& value) {
    std::string out;
    writeIndentedTo(value, out, 0);
    return out;
}

} // namespace eng::json
