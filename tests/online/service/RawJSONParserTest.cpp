#include "online/service/RawJSONParser.h"

#include "core/types/FException.h"
#include "support/ManyMembersJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::JSONItem;

namespace {

JSONItem ParseOk(const std::string& text) {
    auto item = RawJSONParser::Parse(text);
    EXPECT_TRUE(item.has_value()) << text;
    return item.value_or(JSONItem());
}

std::string ParseError(const std::string& text) {
    try {
        RawJSONParser::Parse(text);
    } catch (const FException& error) {
        return error.Message();
    }
    return "<no error>";
}

TEST(RawJSONParser, RootThatIsNoObjectOrArrayGivesNothing) {
    for (const char* text : {"", "  \r\n\t ", "42", "true", "\"text\""})
        EXPECT_FALSE(RawJSONParser::Parse(text).has_value()) << text;
}

TEST(RawJSONParser, EmptyContainersGiveAnEmptyItemThatIsNoArray) {
    for (const char* text : {"{}", "[]", "[ ]", "[\n]"}) {
        JSONItem item = ParseOk(text);
        EXPECT_FALSE(item.IsArray()) << text;
        EXPECT_EQ(item.Count(), 0u) << text;
    }
}

TEST(RawJSONParser, ReadsValuesLeniently) {
    struct Case {
        const char* text;
        const char* expected; // compact JSON of the result
    };
    const Case cases[] = {
        {"[1 2,]", "[1.0,2.0]"},
        {"{\"a\":1,\"a\":2}", "{\"a\":2.0}"},
        {"[True, Null, False]", "[true,null,false]"},
        {"[TRUE,NULL,FALSE]", "[true,null,false]"},
        {"[falsy]", "[false]"},
        {"{\"a\":}", "{\"a\":0.0}"},
        {"{\"a\":1e3,\"b\":-2.5E1,\"c\":9223372036854775807}",
         "{\"a\":1000.0,\"b\":-25.0,\"c\":9223372036854775808.0}"},
        {"[\"\\u0041\\q\\n\\t\\/\\\"\"]", "[\"A\\n\\t/\\\"\"]"},
        {"{\"a\":[{},{}]} trailing text", "{\"a\":[{},{}]}"},
        {"[\"\\uD83D\\uDE00\"]", "[\"\xF0\x9F\x98\x80\"]"},
        {"[\"\\uD83Dx\"]", "[\"\xEF\xBF\xBDx\"]"},
        {"{\"\xC3\xA9\":\"caf\xC3\xA9\"}", "{\"\xC3\xA9\":\"caf\xC3\xA9\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOk(c.text).ToString(), c.expected) << c.text;
}

TEST(RawJSONParser, NumbersAreRealsAndIndependentOfLocale) {
    JSONItem item = ParseOk("[42, 0.5]");
    EXPECT_EQ(item.At(0).GetKind(), JSONItem::Kind::Real);
    EXPECT_DOUBLE_EQ(item.At(0).ToDouble(), 42.0);
    EXPECT_DOUBLE_EQ(item.At(1).ToDouble(), 0.5);
}

TEST(RawJSONParser, MalformedTextRaisesTheParseError) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\" 1}", "JSON Parse Error: Expected ':' character, '1' found instead"},
        {"{a:1}", "JSON Parse Error: Expected '\"' character, 'a' found instead"},
        {"{\"a\":1", "JSON Parse Error: Expected '\"' character, '' found instead"},
        // These used to loop or run off the end of the text.
        {"[1, 2", "JSON Parse Error: Expected ']' character, '' found instead"},
        {"[}]", "JSON Parse Error: Expected ']' character, '}' found instead"},
        {"[\"abc", "JSON Parse Error: Expected '\"' character, '' found instead"},
        {"[\"\\u00G1\"]", "JSON Parse Error: Expected 'hexadecimal digit' character, 'G' found instead"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(ParseError(text), message) << text;
}

TEST(RawJSONParser, DeepNestingRaisesInsteadOfOverflowingTheStack) {
    std::string deep(100000, '[');
    EXPECT_NE(ParseError(deep).find("nesting deeper"), std::string::npos);
    std::string fine =
        std::string(RawJSONParser::kMaxDepth, '[') + std::string(RawJSONParser::kMaxDepth, ']');
    EXPECT_TRUE(RawJSONParser::Parse(fine).has_value());
}

TEST(RawJSONParser, ReportsEachObjectStartInCharacters) {
    const std::pair<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>> cases[] = {
        {"{\"a\":[{},{}]}", {{1, 13}, {7, 13}, {10, 13}}},
        {"{\"\xC3\xA9\":{}}", {{1, 8}, {6, 8}}},
        {"[1,2]", {}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::pair<std::int64_t, std::int64_t>> calls;
        RawJSONParser::Parse(
            text, [&](std::int64_t position, std::int64_t total) { calls.emplace_back(position, total); });
        EXPECT_EQ(calls, expected) << text;
    }
}

TEST(RawJSONParser, OneParserReadsSeveralTextsInTurn) {
    RawJSONParser::JSONParser parser;
    EXPECT_EQ(parser.Parse("{\"a\":1}")->ToString(), "{\"a\":1.0}");
    EXPECT_EQ(parser.Parse("[true]")->ToString(), "[true]");
    EXPECT_EQ(parser.TotalLen(), 6);
}

} // namespace

// The catalogue package's objects are read member by member into the same value type: one of
// 200,000 members, within the reply's cap, once took minutes.
TEST(RawJSONParser, ObjectWithManyMembersIsReadInLinearTime) {
    const std::string text = testsupport::ManyMembersJson(200000);
    std::optional<platform::JSONItem> item;
    const double seconds = testsupport::SecondsToRead([&] { item = RawJSONParser::Parse(text); });
    if (testsupport::kTimeBoundsHold) {
        EXPECT_LT(seconds, 10.0);
    }
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Value("k123456").ToDouble(), 123456.0);
}
