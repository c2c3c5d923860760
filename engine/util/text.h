#pragma once
// UTF-8 text helpers. Case mapping is the simple one-to-one mapping of each code
// point (no locale, no length change), and nothing here normalises, so precomposed
// letters stay exactly as they were typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

inline constexpr char32_t replacementChar = U'\uFFFD';

// Invalid or truncated sequences become U+FFFD (one per maximal bad subpart).
std::u32string toUtf32(std::string_view utf8);
// Surrogates and values past U+10FFFF become U+FFFD.
std::string toUtf8(std::u32string_view utf32);
std::string toUtf8(char32_t codePoint);

size_t codePointCount(std::string_view utf8);
// Each code point as its own UTF-8 string.
std::vector<std::string> codePoints(std::string_view utf8);

char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);
// The capital a language starts a word with, for one code point (ICU title case under the
// locale, e.g. "tr": i -> "İ"); it can be more than one code point (German ß -> "Ss"). An empty
// or unknown locale uses the root rules.
std::string toTitle(char32_t c, std::string_view locale);
// Only A-Z / a-z change; every other byte is copied.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

// Strips Unicode white space (which includes ASCII space, tabs, line breaks and NBSP).
std::string trim(std::string_view text);
// Empty items are kept: "a,,b" -> {"a", "", "b"}; "" -> {""}.
std::vector<std::string> split(std::string_view text, char separator);
// An empty separator gives the whole text as the one item.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// CRLF and lone CR count as LF.
std::string normalizeNewlines(std::string_view text);
// Lines of a text; CRLF and CR count as LF. A final line break ends the last line
// rather than starting an empty one, and "" has no lines. Empty lines inside are kept.
std::vector<std::string> splitLines(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view needle);
// An empty `from` leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string join(const std::vector<std::string>& items, std::string_view separator);

// Root-locale collation at tertiary strength; strings the collator finds equal are
// ordered by code point, so only identical strings compare 0. Returns <0, 0 or >0.
int compareCollated(std::string_view a, std::string_view b);
void sortCollated(std::vector<std::string>& items);

// Everything except the RFC 3986 unreserved set (A-Z a-z 0-9 - . _ ~) becomes %XX.
std::string percentEncode(std::string_view text);
// Empty (and a warning) on a '%' not followed by two hex digits. '+' stays '+'.
std::optional<std::string> percentDecode(std::string_view text);
// HTML form encoding: A-Z a-z 0-9 and "-_.*" kept, space -> '+', others %XX.
std::string formEncode(std::string_view text);
// Reverse of formEncode ('+' -> space); empty on a bad escape.
std::optional<std::string> formDecode(std::string_view text);

} // namespace eng::text
