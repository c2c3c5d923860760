/*
 * Pins down how JSON text is read, queried and written. The parse tests run in a fixture that
 * captures the log, because a rejected text is reported by an empty result plus a log line instead
 * of an exception. The access tests work on values built in place and show which conversions are
 * allowed. The writer tests share one sample value, whose exact compact and indented texts are
 * compared before it is sent through the parser again.
 */
#include "engine/util/json.h"

#include "engine/util/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using eng::json::Json;
namespace json = eng::json;

// Silences the log echo and captures entries while a parse test runs, then puts both back so that
// later tests see the usual log state.
class JsonParse : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::setEcho(false);
        eng::log::startCapture();
        eng::log::clearCaptured();
    }
    void TearDown() override {
        eng::log::stopCapture();
        eng::log::clearCaptured();
        eng::log::setEcho(true);
    }
};

TEST_F(JsonParse, BrokenInputGivesEmptyWithoutThrowing) {
    // One hundred thousand open brackets: a parser that recursed once per level could exhaust the
    // stack here, where an ordinary failure is expected.
    const std::string unclosedDeep(100000, '[');
    const std::string broken[] = {
        "", "   ", "{", "[1,]", "{\"a\":1} x", "nul", "{'a':1}", "NaN", "// note\n{}", "\"\xFF\"",
        "{\"a\":}", "01", "\"tab\there\"", unclosedDeep,
    };
    for (const auto& text : broken) {
        eng::log::clearCaptured();
        std::optional<Json> result;
        EXPECT_NO_THROW(result = json::parse(text)) << text.substr(0, 20);
        EXPECT_FALSE(result.has_value()) << text.substr(0, 20);
        // The capture is cleared at the top of each pass, so the count belongs to this text alone:
        // one entry per rejected input, neither silent nor repeated.
        EXPECT_EQ(eng::log::captured().size(), 1u) << text.substr(0, 20);
    }
}

TEST_F(JsonParse, KeepsMemberOrder) {
    auto v = json::parse(R"({"z":1,"a":{"y":true,"b":null},"m":[3,"x"]})");
    ASSERT_TRUE(v);
    EXPECT_EQ(json::writeCompact(*v), R"({"z":1,"a":{"y":true,"b":null},"m":[3,"x"]})");
    EXPECT_TRUE(eng::log::captured().empty());
}

TEST(JsonAccess, LenientScalars) {
    // A double converts only when it is whole, so 5.0 gives 5 and 5.5 gives nothing instead of
    // being truncated. Text may have spaces around the number. 3000000000 is above the int maximum
    // of 2147483647 and gives empty, not a wrapped value.
    struct IntRow { Json value; std::optional<int> expected; } ints[] = {
        {5, 5}, {"5", 5}, {" -7 ", -7}, {5.0, 5}, {5.5, std::nullopt}, {"abc", std::nullopt},
        {true, std::nullopt}, {nullptr, std::nullopt}, {3000000000LL, std::nullopt},
        {"3000000000", std::nullopt}, {Json::array(), std::nullopt},
    };
    for (const auto& r : ints) EXPECT_EQ(json::asInt(r.value), r.expected) << r.value.dump();
    EXPECT_EQ(json::asInt64(Json(3000000000LL)), 3000000000LL);
    // 2^64 - 1 does not fit a signed 64-bit integer; a plain cast would turn it into -1.
    EXPECT_EQ(json::asInt64(Json(std::numeric_limits<unsigned long long>::max())), std::nullopt);

    // Words match in any letter case but, unlike the integers above, are not trimmed, and the
    // number 1 does not stand for true.
    struct BoolRow { Json value; std::optional<bool> expected; } bools[] = {
        {true, true}, {"TRUE", true}, {"False", false}, {"yes", std::nullopt}, {1, std::nullopt},
        {" true", std::nullopt},
    };
    for (const auto& r : bools) EXPECT_EQ(json::asBool(r.value), r.expected) << r.value.dump();

    EXPECT_EQ(json::asDouble(Json(1.5)), 1.5);
    EXPECT_EQ(json::asDouble(Json("2.5")), 2.5);
    EXPECT_EQ(json::asDouble(Json(3)), 3.0);
    EXPECT_EQ(json::asDouble(Json("x")), std::nullopt);

    EXPECT_EQ(json::rawText(Json("a\"b")), "a\"b");
    EXPECT_EQ(json::rawText(Json(-3)), "-3");
    EXPECT_EQ(json::rawText(Json(2.5)), "2.5");
    EXPECT_EQ(json::rawText(Json(true)), "true");
    EXPECT_EQ(json::rawText(Json(nullptr)), "null");
    EXPECT_EQ(json::rawText(Json::object()), "");
}

TEST(JsonAccess, MemberGetters) {
    Json obj = {{"name", "cat"}, {"level", "12"}, {"on", "true"}, {"price", 1.25}};
    EXPECT_EQ(json::getString(obj, "name"), "cat");
    // getString does not turn a number into text, although getInt below does read the text "12".
    EXPECT_EQ(json::getString(obj, "price"), std::nullopt);
    EXPECT_EQ(json::getInt(obj, "level"), 12);
    EXPECT_EQ(json::getBool(obj, "on"), true);
    EXPECT_EQ(json::getDouble(obj, "price"), 1.25);
    EXPECT_EQ(json::getInt(obj, "missing"), std::nullopt);
    // Looking up a name in an array yields a null pointer, so callers need no type check first.
    EXPECT_EQ(json::find(Json::array({1}), "name"), nullptr);
}

Json sample() {
    Json v = Json::object();
    // The hex escape ends at the slash. A hex digit in that place would be taken into the escape
    // and change the character.
    v["name"] = "q\"b\\s\nt\x01/ü";
    v["list"] = Json::array();
    v["obj"] = Json::object();
    v["n"] = -3;
    v["f"] = 0.1;
    v["g"] = 1.0;
    v["big"] = 1e21;
    v["u"] = std::numeric_limits<unsigned long long>::max();
    v["nan"] = std::nan("");
    v["t"] = true;
    v["z"] = nullptr;
    v["nested"] = Json::array({1, Json{{"k", "v"}}, Json::array({2.5f})});
    return v;
}

TEST(JsonWrite, CompactExactText) {
    // A whole double keeps its ".0" so that it reads back as a double, NaN has no JSON form and
    // becomes null, and the slash and ü stay unescaped.
    EXPECT_EQ(json::writeCompact(sample()),
              R"({"name":"q\"b\\s\nt\u0001/ü","list":[],"obj":{},"n":-3,"f":0.1,"g":1.0,"big":1e+21,)"
              R"("u":18446744073709551615,"nan":null,"t":true,"z":null,"nested":[1,{"k":"v"},[2.5]]})");
}

TEST(JsonWrite, IndentedExactText) {
    const char* expected = R"({
    "name": "q\"b\\s\nt\u0001/ü",
    "list": [],
    "obj": {},
    "n": -3,
    "f": 0.1,
    "g": 1.0,
    "big": 1e+21,
    "u": 18446744073709551615,
    "nan": null,
    "t": true,
    "z": null,
    "nested": [
        1,
        {
            "k": "v"
        },
        [
            2.5
        ]
    ]
})";
    EXPECT_EQ(json::writeIndented(sample()), expected);
    EXPECT_EQ(json::writeIndented(Json::array()), "[]");
    EXPECT_EQ(json::writeIndented(Json("x")), "\"x\"");
}

TEST(JsonWrite, OutputReadsBackToTheSameValue) {
    Json v = sample();
    // NaN is written as null and would come back as null, so it cannot take part in the
    // comparison.
    v.erase("nan");
    // These need every digit the writer can give: the smallest positive double, a repeating
    // fraction, and 0.1f widened to a double that differs from 0.1.
    v["tiny"] = 5e-324;
    v["third"] = 1.0 / 3.0;
    v["float"] = static_cast<double>(0.1f);
    for (const auto& text : {json::writeCompact(v), json::writeIndented(v)}) {
        auto back = json::parse(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, v);
    }
}

TEST(JsonWrite, Primitives) {
    EXPECT_EQ(json::quote(""), "\"\"");
    EXPECT_EQ(json::quote("\t\r\b\f\x1f\x7f"), "\"\\t\\r\\b\\f\\u001f\x7f\"");
    EXPECT_EQ(json::number(2.0), "2.0");
    EXPECT_EQ(json::number(-0.5), "-0.5");
    EXPECT_EQ(json::number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json::number(-12LL), "-12");
}

} // namespace
