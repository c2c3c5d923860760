#pragma once
// JSON on top of nlohmann's ordered_json: a parser that never throws, lenient
// accessors for hand-edited data, and writers with a fixed, locale-free output
// so saved files are byte-stable across machines.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace eng::json {

using Json = nlohmann::ordered_json;

// Empty (and a logged warning) when the text is not one complete JSON value.
std::optional<Json> parse(std::string_view text);

// Lenient scalar reads. Numbers may also arrive as numeric strings.
std::optional<int> asInt(const Json& value);          // integral number or numeric string
std::optional<long long> asInt64(const Json& value);
std::optional<double> asDouble(const Json& value);    // number or numeric string
std::optional<bool> asBool(const Json& value);        // bool or "true"/"false" in any case
// Unquoted text of a scalar: a string's content, a number as the writers print it,
// "true"/"false", "null". Arrays and objects give "".
std::string rawText(const Json& value);

// Member look-ups on an object; a missing key, a non-object or a wrong type gives empty.
const Json* find(const Json& object, std::string_view key);
std::optional<std::string> getString(const Json& object, std::string_view key);
std::optional<int> getInt(const Json& object, std::string_view key);
std::optional<double> getDouble(const Json& object, std::string_view key);
std::optional<bool> getBool(const Json& object, std::string_view key);

// Primitives for exact writers: a JSON string literal (quotes included) escaping
// '"', '\' and control characters, other bytes kept as they are; and a number.
std::string quote(std::string_view text);
std::string number(double value);   // shortest round-trip, always with a '.' or exponent
std::string number(long long value);

// No whitespace at all.
std::string writeCompact(const Json& value);
// Four spaces per level, one member or element per line, "[]" and "{}" when empty.
std::string writeIndented(const Json& value);

} // namespace eng::json
