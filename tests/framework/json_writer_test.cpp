/*
 * Compares the text written for JSON values with exact expected strings, from single scalars to a
 * nested save tree. Plain output, output with escaped quotes and a round trip through the parser
 * are covered, and the parser serves as the judge where escaping gets hard to read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/util/json.h"
#include "framework/json_writer.h"
#include "framework/wordgame_utils.h"

using eng::json::Json;
using WordGame::ConvertToJsonString;

namespace {

// Levels are added before coins, and the expected strings depend on that order.
Json saveTree() {
    Json data = Json::object();
    Json level = Json::object();
    level["id"] = "1";
    level["data"] = Json::object();
    level["data"]["completed"] = true;
    level["data"]["extra_words"] = 0;
    data["levels"] = Json::array({level});
    data["coins"] = 250;
    return data;
}

TEST(JsonWriter, WritesTheSaveTreeCompactlyInInsertionOrder) {
    EXPECT_EQ(ConvertToJsonString(saveTree()),
              R"({"levels":[{"id":"1","data":{"completed":true,"extra_words":0}}],"coins":250})");
    // With the flag off, the function in Utilities has to give the same text as the short form.
    EXPECT_EQ(WordGame::Utilities::ConvertToJsonString(saveTree(), false), ConvertToJsonString(saveTree()));

    Json order = Json::object();
    order["zeta"] = 1;
    order["alpha"] = 2;
    EXPECT_EQ(ConvertToJsonString(order), R"({"zeta":1,"alpha":2})");
}

TEST(JsonWriter, ScalarsAndEmptyContainers) {
    struct Case {
        Json value;
        std::string text;
    };
    // The edge rows matter most: the largest uint64 must not pass through a signed or floating
    // type, 1.0 keeps its decimal so that it reads back as a floating value, and NaN, which JSON
    // cannot express, becomes null.
    const std::vector<Case> cases = {
        {Json::object(), "{}"},
        {Json::array(), "[]"},
        {Json::array({true, false}), "[true,false]"},
        {-7, "-7"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {2.5, "2.5"},
        {1.0, "1.0"},
        {0.1, "0.1"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {nullptr, "null"},
        {"", R"("")"},
        {Json::array({Json::array(), Json::object(), "a b"}), R"([[],{},"a b"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertToJsonString(c.value), c.text) << c.text;
}

TEST(JsonWriter, QuoteEscapeFlagEscapesEveryQuoteMarkAtEveryDepth) {
    Json id = Json::object();
    id["id"] = "1";
    EXPECT_EQ(ConvertToJsonString(id, true), R"({\"id\":\"1\"})");
    EXPECT_EQ(ConvertToJsonString(saveTree(), true),
              R"({\"levels\":[{\"id\":\"1\",\"data\":{\"completed\":true,\"extra_words\":0}}],\"coins\":250})");
    // Without strings or keys there is no quote mark, so the flag changes nothing.
    EXPECT_EQ(ConvertToJsonString(Json::array({1, true}), true), "[1,true]");
}

TEST(JsonWriter, SpecialCharactersAreEscapedSoTheTextReadsBack) {
    Json data = Json::object();
    data["say \"hi\""] = "back\\slash";
    data["lines"] = "a\nb\tc\x01";
    data["utf8"] = "çok güzel — 日本";
    const std::string text = ConvertToJsonString(data);
    EXPECT_EQ(text, "{\"say \\\"hi\\\"\":\"back\\\\slash\",\"lines\":\"a\\nb\\tc\\u0001\","
                    "\"utf8\":\"çok güzel — 日本\"}");
    auto back = eng::json::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);

    // The escaped form is the plain text as the content of a string literal.
    const std::string nested = ConvertToJsonString(data, true);
    // One parse must take off exactly one layer. Backslashes already in the text therefore need
    // escaping too, or the \n inside it would turn into a real line break here.
    auto unwrapped = eng::json::parse("\"" + nested + "\"");
    ASSERT_TRUE(unwrapped);
    EXPECT_EQ(unwrapped->get<std::string>(), text);
}

} // namespace
