/*
 * Offers UTF-8 helpers in two families. Decoding, counting, case mapping and trimming go through
 * one ICU-based code-point walker, with appendUtf8 writing results back. Splitting, searching,
 * replacing and URL escaping work on plain bytes, which suits UTF-8 because a complete character's
 * bytes cannot match in the middle of another character. Collated comparison shares one ICU
 * collator opened on first use and falls back to byte order when it is unavailable or finds two
 * strings equal.
 */
#include "engine/util/text.h"

#include "engine/util/digest.h"

#include "engine/util/log.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace eng::text {

namespace {

// Walks UTF-8 with ICU's decoder, which substitutes U+FFFD per maximal bad subpart.
template <class F>
void forEachCodePoint(std::string_view utf8, F&& f) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    // ICU indexes with int32_t; texts this large are not something the game handles.
    auto length = static_cast<int32_t>(std::min<size_t>(utf8.size(), std::numeric_limits<int32_t>::max()));
    int32_t i = 0;
    while (i < length) {
        // U8_NEXT_OR_FFFD advances i, so the start is saved first and the callback gets the
        // half-open byte range of each code point: "aé" yields (a, 0, 1) and (é, 1, 3). For a
        // malformed stretch the range covers the original bytes although the character passed is
        // U+FFFD.
        int32_t start = i;
        UChar32 c;
        U8_NEXT_OR_FFFD(s, i, length, c);
        f(static_cast<char32_t>(c), static_cast<size_t>(start), static_cast<size_t>(i));
    }
}

void appendUtf8(std::string& out, char32_t c) {
    // Replacing values that UTF-8 cannot carry comes first, so the branches below see only
    // encodable code points and the output stays well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacementChar;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes the high bits and each following byte six more. U+00E9 gives 0xC0 |
        // 3 = C3 and 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The input size is only a reservation hint: a mapped code point can take a different number of
// bytes, as when dotless ı (two bytes) becomes I (one).
template <class Map>
std::string mapCodePoints(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t c, size_t, size_t) { appendUtf8(out, map(c)); });
    return out;
}

bool isWhite(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

// Decodes in a single pass, so decoded output is not examined again: "%2541" becomes "%41". The
// result is raw bytes and need not be valid UTF-8. The name in `what` serves only the log message.
std::optional<std::string> decodeEscapes(std::string_view text, bool plusIsSpace, const char* what) {
    auto hexValue = digest::hexDigitValue;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // A digit beyond the end counts as -1, so a cut-off escape such as "%4" fails in the
            // same way as a non-hex character.
            int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                log::warning(std::string(what) + ": bad escape at offset " + std::to_string(i));
                return std::nullopt;
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The index then skips the two digits and
            // the loop itself steps past the '%'.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Escapes byte by byte, so a multi-byte character becomes several escapes: é gives "%C3%A9". The
// `keep` test is asked first; a space turns into '+' only if `keep` refuses it.
template <class Keep>
std::string encodeBytes(std::string_view text, Keep keep, bool spaceAsPlus) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (char ch : text) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // and the shift below would index outside the hex table.
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Matches ASCII only, so bytes of multi-byte characters are never kept by the encoders, whatever
// the C locale.
bool isAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The static is initialised once, even with several threads calling. A failed opening is
// remembered as null too, so the error is logged once and later calls do not try again.
UCollator* rootCollator() {
    // Opened once and never closed: it lives as long as the process.
    static UCollator* collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("", &status);
        if (U_FAILURE(status)) {
            log::error(std::string("text: root collator unavailable (") + u_errorName(status) +
                       "), sorting by code point");
            if (c) ucol_close(c);
            return static_cast<UCollator*>(nullptr);
        }
        ucol_setStrength(c, UCOL_TERTIARY);
        return c;
    }();
    return collator;
}

} // namespace

std::u32string toUtf32(std::string_view utf8) {
    std::u32string out;
    // Every code point uses at least one byte, so the byte count is an upper bound and the string
    // does not grow again.
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t c, size_t, size_t) { out += c; });
    return out;
}

std::string toUtf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size());
    for (char32_t c : utf32) appendUtf8(out, c);
    return out;
}

std::string toUtf8(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

// Counts code points, not visible characters: é typed as e plus a combining accent counts as 2.
size_t codePointCount(std::string_view utf8) {
    size_t n = 0;
    forEachCodePoint(utf8, [&](char32_t, size_t, size_t) { ++n; });
    return n;
}

// Malformed input comes out as U+FFFD pieces, so joining the items restores the input only when it
// was valid UTF-8.
std::vector<std::string> codePoints(std::string_view utf8) {
    std::vector<std::string> out;
    forEachCodePoint(utf8, [&](char32_t c, size_t, size_t) { out.push_back(toUtf8(c)); });
    return out;
}

char32_t toUpper(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }
char32_t toLower(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }

std::string toTitle(char32_t c, std::string_view locale) {
    // ICU's string title casing works on UTF-16, where a code point above U+FFFF needs two units.
    UChar src[2];
    int32_t srcLen = 0;
    UBool bad = false;
    U16_APPEND(src, srcLen, 2, UChar32(c), bad);
    if (bad || c > 0x10FFFF) return toUtf8(toUpper(c));
    UChar dst[8];
    UErrorCode err = U_ZERO_ERROR;
    // ICU takes a null-terminated locale name, which a string_view does not promise, hence the
    // copy.
    const std::string loc(locale);
    const int32_t n = u_strToTitle(dst, 8, src, srcLen, nullptr, loc.c_str(), &err);
    // Any ICU error, empty result or result longer than the buffer falls back to the simple
    // one-to-one capital. Exactly 8 units is accepted, since the loop below relies on n and not on
    // a terminator.
    if (U_FAILURE(err) || n <= 0 || n > 8) return toUtf8(toUpper(c));
    std::u32string out;
    for (int32_t i = 0; i < n;) {
        // U16_NEXT advances i by one or two units, joining surrogate pairs into one code point.
        UChar32 cp;
        U16_NEXT(dst, i, n, cp);
        out.push_back(char32_t(cp));
    }
    return toUtf8(out);
}

std::string toUpper(std::string_view utf8) {
    return mapCodePoints(utf8, [](char32_t c) { return toUpper(c); });
}

std::string toLower(std::string_view utf8) {
    return mapCodePoints(utf8, [](char32_t c) { return toLower(c); });
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string trim(std::string_view text) {
    // Here begin == text.size() means no visible character has been seen. For "  a b " begin
    // becomes 2 and end finishes at 5, giving "a b" with the inner space kept; all-white or empty
    // text leaves begin >= end.
    size_t begin = text.size(), end = 0;
    forEachCodePoint(text, [&](char32_t c, size_t from, size_t to) {
        if (isWhite(c)) return;
        if (begin == text.size()) begin = from;
        end = to;
    });
    if (begin >= end) return "";
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> split(std::string_view text, char separator) {
    return split(text, std::string_view(&separator, 1));
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator would match at every start without moving it forward, so the loop below
    // would never finish.
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        // The search resumes after the whole separator, so matches do not overlap. The text after
        // the last match is also added, which means n matches give n + 1 items: "a," gives "a" and
        // "".
        start = at + separator.size();
    }
}

std::string normalizeNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a CRLF pair so that it yields one break: "a\r\n\rb" becomes
            // "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text) {
    if (text.empty()) return {};
    std::vector<std::string> lines = split(normalizeNewlines(text), '\n');
    // Removes only one trailing item, so "a\n\n" gives "a" and "". Calling back() is valid because
    // split returns at least one item.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: the unsigned subtraction would wrap for a longer suffix and
    // substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool contains(std::string_view text, std::string_view needle) { return text.find(needle) != std::string_view::npos; }

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // Continues in the source after the match, so inserted text is not searched again:
        // replacing "aa" with "b" in "aaa" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.append(separator);
        out.append(items[i]);
    }
    return out;
}

int compareCollated(std::string_view a, std::string_view b) {
    if (UCollator* collator = rootCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        auto clampLength = [](std::string_view s) {
            return static_cast<int32_t>(std::min<size_t>(s.size(), std::numeric_limits<int32_t>::max()));
        };
        UCollationResult r = ucol_strcollUTF8(collator, a.data(), clampLength(a), b.data(), clampLength(b), &status);
        // Equality and collator errors both fall through to the byte comparison, which separates
        // strings that collate alike but differ in bytes.
        if (U_SUCCESS(status) && r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
    }
    // Byte order of UTF-8 is code-point order.
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void sortCollated(std::vector<std::string>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const std::string& a, const std::string& b) { return compareCollated(a, b) < 0; });
}

// Treats the text as one component: '/' and '?' are escaped as well, so "a b/c" gives "a%20b%2Fc".
// Encode the pieces before joining them into a URL.
std::string percentEncode(std::string_view text) {
    return encodeBytes(
        text, [](unsigned char c) { return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }, false);
}

std::optional<std::string> percentDecode(std::string_view text) { return decodeEscapes(text, false, "percentDecode"); }

// A literal '+' is escaped, which keeps it distinct from an encoded space: "a+b c" gives
// "a%2Bb+c". Unlike percentEncode, this escapes '~' and keeps '*'.
std::string formEncode(std::string_view text) {
    return encodeBytes(
        text, [](unsigned char c) { return isAlnum(c) || c == '-' || c == '_' || c == '.' || c == '*'; }, true);
}

// A '+' produced by "%2B" stays a plus, because replacement and decoding happen in the same pass.
std::optional<std::string> formDecode(std::string_view text) { return decodeEscapes(text, true, "formDecode"); }

} // namespace eng::text
