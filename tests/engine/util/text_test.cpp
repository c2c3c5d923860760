/*
 * Exercises UTF-8 text handling: case mapping, decoding and encoding, splitting, trimming,
 * collation and percent escapes. Strings are treated as sequences of code points, not bytes, and
 * nothing is normalised, so a precomposed letter and its decomposed spelling stay different texts
 * throughout. Broken UTF-8 is repaired with U+FFFD, whereas a broken percent escape makes the
 * whole decode fail with an empty result and a log entry.
 */
#include "engine/util/text.h"

#include "engine/util/log.h"

#include <gtest/gtest.h>

namespace {

using namespace eng::text;

// One input with its expected result in both directions; each row is run through toUpper and
// toLower.
struct CaseRow {
    const char* input;
    const char* upper;
    const char* lower;
};

TEST(TextCase, SimpleMappingPerCodePointWithoutLocaleOrNormalisation) {
    // Each code point maps to exactly one other, so İ lower-cases to a plain i without the
    // combining dot that full mapping adds, and ß is not expanded to SS. Normalising would split
    // the nukta letters in two, so their row would catch it.
    const CaseRow rows[] = {
        {"abcXYZ019", "ABCXYZ019", "abcxyz019"},
        {"σς", "ΣΣ", "σς"},                    // final sigma upper-cases like any sigma
        {"ΟΔΟΣ", "ΟΔΟΣ", "οδοσ"},              // and lower-casing never produces ς
        {"ı", "I", "ı"},                       // dotless i: no Turkish rules either way
        {"İ", "İ", "i"},
        {"straße", "STRAßE", "straße"},        // ß has no single-code-point capital
        {"ẞ", "ẞ", "ß"},
        {"ÿ", "Ÿ", "ÿ"},
        {"привет Ёж", "ПРИВЕТ ЁЖ", "привет ёж"},
        {"\u0958\u0959\u095E", "\u0958\u0959\u095E", "\u0958\u0959\u095E"}, // precomposed nukta letters
        {"e\u0301", "E\u0301", "e\u0301"},     // decomposed accent is not composed
        {"ǆ", "Ǆ", "ǆ"},
        {"😀", "😀", "😀"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(toUpper(r.input), r.upper) << r.input;
        EXPECT_EQ(toLower(r.input), r.lower) << r.input;
    }
    EXPECT_EQ(toUpper(U'ς'), U'Σ');
    EXPECT_EQ(toLower(U'Ÿ'), U'ÿ');
    // ASCII-only lower-casing leaves every other byte alone.
    EXPECT_EQ(asciiLower("ÀBC Ÿ"), "Àbc Ÿ");
    EXPECT_EQ(asciiUpper("àbc"), "àBC");
}

TEST(TextUtf8, InvalidBytesBecomeReplacementCharacters) {
    // A sequence that starts well and breaks off gives one replacement, as E2 82 does. Bytes that
    // cannot belong together are replaced one by one: A0 may not follow ED, so ED A0 80 gives
    // three.
    struct Row {
        const char* input;
        std::u32string expected;
    } rows[] = {
        {"a€😀", U"a€😀"},
        {"\xFF", U"\uFFFD"},
        {"a\xC3", U"a\uFFFD"},             // truncated at the end
        {"\xE2\x82x", U"\uFFFDx"},         // one replacement per broken sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},     // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\x80\x80", U"\uFFFD\uFFFD"},     // stray continuation bytes
    };
    for (const auto& r : rows) {
        EXPECT_EQ(toUtf32(r.input), r.expected) << r.input;
        // Replacements count as code points, so the count must match the decoded length for broken
        // input too.
        EXPECT_EQ(codePointCount(r.input), r.expected.size()) << r.input;
    }
    EXPECT_EQ(toUtf8(U"a€😀"), "a€😀");
    // Surrogates and values past U+10FFFF have no UTF-8 form, so encoding substitutes U+FFFD just
    // as decoding does.
    EXPECT_EQ(toUtf8(char32_t(0xD800)), "\uFFFD");
    EXPECT_EQ(toUtf8(char32_t(0x110000)), "\uFFFD");
    EXPECT_EQ(toUpper("a\xFF"), "A\uFFFD");
}

TEST(TextUtf8, CodePointsGiveOneStringEach) {
    EXPECT_EQ(codePoints("aé€😀"), (std::vector<std::string>{"a", "é", "€", "😀"}));
    // A nukta letter is one tile; its decomposed spelling is two.
    EXPECT_EQ(codePoints("\u0958").size(), 1u);
    EXPECT_EQ(codePoints("\u0915\u093C").size(), 2u);
    // Sixteen code points in 31 bytes, since each umlaut takes two; a byte count would show up
    // here.
    EXPECT_EQ(codePointCount("ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜX"), 16u);
    EXPECT_TRUE(codePoints("").empty());
}

TEST(TextSplit, KeepsEmptyItems) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(split(",", ','), (V{"", ""}));
    // Splitting gives one item more than there are separators, so empty text still gives one empty
    // item.
    EXPECT_EQ(split("", ','), (V{""}));
    EXPECT_EQ(split("abc", ','), (V{"abc"}));
    EXPECT_EQ(split("a::b::", "::"), (V{"a", "b", ""}));
    // An empty separator matches nowhere, so the text comes back whole.
    EXPECT_EQ(split("a:b", ""), (V{"a:b"}));
}

TEST(TextSplit, LinesTreatCrLfAndCrAsLf) {
    using V = std::vector<std::string>;
    // CR LF counts as one break, not two. A break ends a line instead of opening another, so
    // "a\r\n" is one line and "" is none, unlike split above.
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\n\nb\n"), (V{"a", "", "b"}));
    EXPECT_EQ(splitLines("a\r\n"), (V{"a"}));
    EXPECT_EQ(splitLines("\r\r"), (V{"", ""}));
    EXPECT_EQ(splitLines("\n"), (V{""}));
    EXPECT_EQ(splitLines(""), V{});
    EXPECT_EQ(normalizeNewlines("a\r\n\r\nb\r"), "a\n\nb\n");
}

TEST(TextBasics, TrimReplaceJoin) {
    EXPECT_EQ(trim("  a b \t\r\n"), "a b");
    // Unicode spaces are trimmed too: here the no-break space and the ideographic space.
    EXPECT_EQ(trim("\u00A0x\u3000"), "x");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim("é"), "é");
    // Inserted text is not searched again. Since "ab" contains "a", rescanning would not end.
    EXPECT_EQ(replaceAll("aaa", "a", "ab"), "ababab");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(join({"a", "", "b"}, ", "), "a, , b");
    EXPECT_EQ(join({}, ","), "");
    EXPECT_TRUE(startsWith("http://x", "http"));
    EXPECT_FALSE(startsWith("ht", "http"));
    EXPECT_TRUE(endsWith("cat.png", ".png"));
    EXPECT_FALSE(endsWith("g", ".png"));
}

TEST(TextCollation, RootOrderWithCodePointTieBreak) {
    std::vector<std::string> words{"zebra", "Zebra", "éclair", "eclair", "Apple", "apple",
                                   "Äpfel", "9", "10", "b", "ä", "A", "a"};
    sortCollated(words);
    // Digits are compared as characters, which puts "10" before "9". Accents and case count only
    // after the base letters, so "Äpfel" precedes "apple" because f sorts before p, and with equal
    // letters lower case comes first.
    EXPECT_EQ(words, (std::vector<std::string>{"10", "9", "a", "A", "ä", "Äpfel", "apple",
                                               "Apple", "b", "eclair", "éclair", "zebra", "Zebra"}));

    // Canonically equivalent spellings collate equal; the code-point tie-break still
    // orders them, so neither is lost or merged.
    const std::string precomposed = "\u00E9", decomposed = "e\u0301";
    // The tie-break compares e (U+0065) with é (U+00E9), so the decomposed spelling comes first.
    EXPECT_LT(compareCollated(decomposed, precomposed), 0);
    EXPECT_GT(compareCollated(precomposed, decomposed), 0);
    EXPECT_NE(compareCollated("\u0958", "\u0915\u093C"), 0);
    EXPECT_EQ(compareCollated("same", "same"), 0);
}

TEST(TextEncoding, PercentAndForm) {
    // ü is escaped as its two UTF-8 bytes. The two encoders differ on three characters: form
    // encoding writes a space as + and keeps *, but escapes ~.
    EXPECT_EQ(percentEncode("a b/ü~-._*+"), "a%20b%2F%C3%BC~-._%2A%2B");
    EXPECT_EQ(formEncode("a b*~!ü-_."), "a+b*%7E%21%C3%BC-_.");
    // Hex digits may be in either case, and a plus is left alone; only formDecode turns it into a
    // space.
    EXPECT_EQ(percentDecode("a%20b%2f%C3%BC+"), "a b/ü+");
    EXPECT_EQ(formDecode("a+b%21"), "a b!");

    eng::log::setEcho(false);
    eng::log::startCapture();
    // In "%%41" the first percent is followed by another percent, which is not a hex digit. It is
    // not taken as an escaped percent sign, and no partly decoded text is returned.
    for (const char* bad : {"%zz", "%4", "100%", "%%41"}) {
        eng::log::clearCaptured();
        EXPECT_EQ(percentDecode(bad), std::nullopt) << bad;
        EXPECT_TRUE(eng::log::capturedContains("bad escape")) << bad;
    }
    EXPECT_EQ(formDecode("a%g0"), std::nullopt);
    eng::log::stopCapture();
    eng::log::clearCaptured();
    eng::log::setEcho(true);
}

} // namespace
