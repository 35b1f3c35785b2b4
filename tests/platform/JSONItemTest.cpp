#include "platform/JSONItem.h"
#include "support/ManyMembersJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using platform::JSONException;
using platform::JSONItem;

TEST(JSONItem, ParsesAndWritesCompactly) {
    const JSONItem item =
        JSONItem::Parse(R"( { "a" : [1, -2, 3.5, true, null, "x\"\u00e9\ud83d\ude00"], "b": {} } )");
    EXPECT_EQ(item.ToString(), "{\"a\":[1,-2,3.5,true,null,\"x\\\"\xC3\xA9\xF0\x9F\x98\x80\"],\"b\":{}}");
    EXPECT_EQ(item.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(item.Value("a").IsArray());
    EXPECT_EQ(item.Value("a").Count(), 6u);
}

TEST(JSONItem, KeepsWholeNumbersExactBeyondThirtyTwoBits) {
    const JSONItem item =
        JSONItem::Parse(R"({"t":1765900800123,"big":9223372036854775807,"neg":-9007199254740993})");
    EXPECT_EQ(item.Value("t").ToInt64(), 1765900800123);
    EXPECT_EQ(item.Value("big").ToInt64(), INT64_MAX);
    EXPECT_EQ(item.Value("neg").ToInt64(), -9007199254740993);
    EXPECT_EQ(item.ToString(), R"({"t":1765900800123,"big":9223372036854775807,"neg":-9007199254740993})");
}

TEST(JSONItem, WritesRealsInFixedNotation) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{1.0, "1.0"}, Case{0.5, "0.5"}, Case{-2.25, "-2.25"}, Case{1e-20, "0.0"},
                          Case{123456789.125, "123456789.125"}, Case{0.1, "0.1"}})
        EXPECT_EQ(JSONItem(c.value).ToString(), c.text) << c.value;
}

TEST(JSONItem, BlankTextIsAnEmptyObject) {
    for (const char* text : {"", "  ", "\r\n\t"}) {
        const JSONItem item = JSONItem::Parse(text);
        EXPECT_TRUE(item.IsObject());
        EXPECT_EQ(item.Count(), 0u);
    }
}

TEST(JSONItem, TextThatIsNotJsonRaises) {
    for (const char* text : {"<html><body>Bad Gateway</body></html>", "{", "{\"a\":}", "[1,]", "01", "nul",
                             "{\"a\":1} x", "\"unterminated", "{'a':1}"})
        EXPECT_THROW(JSONItem::Parse(text), JSONException) << text;
}

TEST(JSONItem, SetValueReplacesInPlaceAndNullIsWritten) {
    JSONItem item = JSONItem::MakeObject();
    item.SetValue("a", 1);
    item.SetValue("b", "x");
    item.SetValue("a", JSONItem());
    EXPECT_EQ(item.ToString(), R"({"a":null,"b":"x"})");
    EXPECT_THROW(item.Value("missing"), JSONException);
}

TEST(JSONItem, ConvertsNullToEmptyValues) {
    const JSONItem null;
    EXPECT_FALSE(null.ToBoolean());
    EXPECT_EQ(null.ToInt32(), 0);
    EXPECT_EQ(null.ToInt64(), 0);
    EXPECT_EQ(null.ToDouble(), 0.0);
    EXPECT_EQ(null.ToText(), "");
    EXPECT_EQ(JSONItem(2.9).ToInt32(), 2);
    EXPECT_EQ(JSONItem(-2.9).ToInt32(), -2);
    EXPECT_EQ(JSONItem(1e300).ToInt64(), 0);
    EXPECT_THROW(JSONItem::MakeArray().ToText(), JSONException);
}

TEST(JSONItem, EscapesSlashesOnlyWhenAsked) {
    JSONItem item = JSONItem::MakeObject();
    item.SetValue("b64", "ab/c+d==");
    EXPECT_EQ(item.ToString(), R"({"b64":"ab/c+d=="})");
    EXPECT_EQ(item.ToString(true), R"({"b64":"ab\/c+d=="})");
    item.SetValue("ctl", std::string("a\nb\x01", 4));
    EXPECT_EQ(item.Value("ctl").ToText().size(), 4u);
    EXPECT_NE(item.ToString().find(R"("a\nb\u0001")"), std::string::npos);
}

// Reading an object searched every member before each new one: 200,000 members, a 3 MB reply,
// took minutes.
TEST(JSONItem, ObjectWithManyMembersIsReadInLinearTime) {
    const std::string text = testsupport::ManyMembersJson(200000, ",\"k7\":\"again\"");
    JSONItem item;
    const double seconds = testsupport::SecondsToRead([&] { item = JSONItem::Parse(text); });
    if (testsupport::kTimeBoundsHold) {
        EXPECT_LT(seconds, 10.0);
    }
    EXPECT_EQ(item.Count(), 200000u);
    EXPECT_EQ(item.Value("k199999").ToInt64(), 199999);
    EXPECT_EQ(item.Names()[7], "k7");
    EXPECT_EQ(item.Value("k7").ToText(), "again") << "a name given twice keeps its place and last value";
    JSONItem copy = item;
    copy.SetValue("k8", "changed");
    EXPECT_EQ(copy.Value("k8").ToText(), "changed");
    EXPECT_EQ(item.Value("k8").ToInt64(), 8);
}

TEST(JSONItem, TextPastItsLimitsRaises) {
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    EXPECT_THROW(JSONItem::Parse(deep), JSONException);
    const std::string shallow = std::string(20, '[') + std::string(20, ']');
    EXPECT_NO_THROW(JSONItem::Parse(shallow));
    EXPECT_THROW(JSONItem::Parse(shallow, {1000, 10}), JSONException);
    EXPECT_THROW(JSONItem::Parse(R"({"a":"long enough"})", {10, 10}), JSONException);
    EXPECT_EQ(JSONItem::Parse(R"({"a":[[1]]})", {100, 3}).ToString(), R"({"a":[[1]]})");
}

TEST(JSONItem, ReadsNumbersAtTheEdgesOfTheirKinds) {
    const JSONItem item = JSONItem::Parse(R"([-0,18446744073709551615,1e2,-9223372036854775808,1e-400])");
    EXPECT_EQ(item.At(0).GetKind(), JSONItem::Kind::Integer);
    EXPECT_EQ(item.At(1).GetKind(), JSONItem::Kind::Real);
    EXPECT_EQ(item.At(1).ToDouble(), 18446744073709551615.0);
    EXPECT_EQ(item.At(2).GetKind(), JSONItem::Kind::Real);
    EXPECT_EQ(item.At(3).ToInt64(), INT64_MIN);
    EXPECT_EQ(item.At(4).ToDouble(), 0.0);
    for (const char* text : {"1e400", "[\"\xC3\"]", "\"\\ud800\"", "[1] [2]", "{\"a\" 1}"})
        EXPECT_THROW(JSONItem::Parse(text), JSONException) << text;
}
