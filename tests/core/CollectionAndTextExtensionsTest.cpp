#include "core/extensions/CollectionExtensions.h"
#include "core/extensions/DateExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/Date.h"
#include "core/types/TextCompare.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

struct TestKeyword {
    Guid id;
    const Guid& Id() const { return id; }
};

} // namespace

TEST(CollectionExtensions, GuidsCompareExactly) {
    const Guid a("AbCdEfGh-1234-5678-9abc-def012345678");
    const std::vector<Guid> ids = {Guid(), a};
    EXPECT_TRUE(Extensions::Contains(ids, Guid(a.GuidString())));
    EXPECT_FALSE(Extensions::Contains(ids, Guid("abcdefgh-1234-5678-9abc-def012345678")));
    EXPECT_FALSE(Extensions::Contains(std::vector<Guid>{}, a));
}

TEST(CollectionExtensions, TextsCompareIgnoringLetterCase) {
    const std::vector<std::string> texts = {"abc", "Orders"};
    for (const bool lowerCase : {false, true}) {
        EXPECT_TRUE(Extensions::Contains(texts, "ABC", lowerCase));
        EXPECT_TRUE(Extensions::Contains(texts, "orders", lowerCase));
        EXPECT_FALSE(Extensions::Contains(texts, "ab", lowerCase));
        EXPECT_FALSE(Extensions::Contains(std::vector<std::string>{}, "abc", lowerCase));
    }
}

TEST(CollectionExtensions, KeywordsAreFoundByTheirId) {
    const auto kept = std::make_shared<TestKeyword>(TestKeyword{Guid()});
    const std::vector<std::shared_ptr<TestKeyword>> keywords = {
        std::make_shared<TestKeyword>(TestKeyword{Guid()}), kept};
    const auto sameId = std::make_shared<TestKeyword>(TestKeyword{Guid(kept->id.GuidString())});
    EXPECT_TRUE(Extensions::ContainsKeyword(keywords, sameId));
    EXPECT_FALSE(Extensions::ContainsKeyword(keywords, std::make_shared<TestKeyword>(TestKeyword{Guid()})));
    EXPECT_FALSE(Extensions::ContainsKeyword(keywords, std::shared_ptr<TestKeyword>()));

    testsupport::TempHome home;
    const std::vector<std::shared_ptr<TestKeyword>> withMissing = {nullptr, kept};
    EXPECT_THROW(Extensions::ContainsKeyword(withMissing, sameId), FException);
}

// Names as a file manager lists them: letters without their case and accents, numbers by value.
TEST(TextCompare, NaturalOrderIgnoresLetterCaseAndAccentsAndComparesNumbersByValue) {
    // Each before the next.
    const std::vector<std::string> ordered = {
        "Ærø",          "Äpfel",       "apple",        "Banana",       "Canvas",    "canvas",  "Canvas 8x10",
        "Canvas 11x14", "Canvas 12x8", "Canvas 12x18", "Canvas 24x36", "Česká",     "Ecru",    "émail",
        "IMG_02",       "IMG_2",       "img_2",        "IMG_10",       "IMG_0010a", "IMG_100", "Łódź",
        "Straße",       "Strasse2",    "Strasse10",    "zebra",        "Zürich"};
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        SCOPED_TRACE(ordered[i] + " / " + ordered[i + 1]);
        EXPECT_LT(CompareInNaturalOrder(ordered[i], ordered[i + 1]), 0);
        EXPECT_GT(CompareInNaturalOrder(ordered[i + 1], ordered[i]), 0);
    }
    EXPECT_EQ(CompareInNaturalOrder("Éclat 10x10", "Éclat 10x10"), 0);
    EXPECT_NE(CompareInNaturalOrder("eclat", "éclat"), 0) << "different texts are never equal";
    // A number longer than any integer holds still compares by value.
    EXPECT_LT(CompareInNaturalOrder("frame 99999999999999999999", "frame 100000000000000000000"), 0);
}

TEST(TextExtensions, CutAtNul) {
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"Title", "Title"},
                                                         {std::string("Title\0\0\0", 8), "Title"},
                                                         {std::string("\0Title", 6), ""}};
    for (const auto& [text, cut] : cases)
        EXPECT_EQ(Extensions::CutAtNul(text), cut);
}

TEST(TextExtensions, ATypedNameLosesTheBlanksAroundItOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"\u0141ukasz ", "\u0141ukasz"},
        {" \t Smith Wedding\r\n", "Smith Wedding"},
        {"\u00A0Living room\u00A0 ", "Living room"},
        {"Anna  &  Piotr", "Anna  &  Piotr"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [typed, taken] : cases)
        EXPECT_EQ(Extensions::TrimmedName(typed), taken) << "[" << typed << "]";
}

TEST(TextExtensions, FormatCurrencyAlwaysHasAWholeDigitAndTwoDecimals) {
    const struct {
        double amount;
        const char* symbol;
        const char* text;
    } cases[] = {
        {0.5, "$", "$0.50"},
        {12.5, "$", "$12.50"},
        {0, "", "0.00"},
        {1234.0, "$", "$1234.00"},
        {1.005, "$", "$1.01"},
        {0.125, "", "0.13"},
        {2.994, "$", "$2.99"},
        {-0.5, "$", "$-0.50"},
        {-0.004, "$", "$0.00"},
        {99.999, "", "100.00"},
        {0.07, "\xE2\x82\xAC",
         "\xE2\x82\xAC"
         "0.07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Extensions::FormatCurrency(Currency::FromDouble(c.amount), c.symbol), c.text) << c.amount;
}

TEST(TextExtensions, EncodeURLComponentKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(Extensions::EncodeURLComponent("Page-01.jpg"), "Page-01.jpg");
    EXPECT_EQ(Extensions::EncodeURLComponent("a b/c?d=e&f~g_h"), "a%20b%2Fc%3Fd%3De%26f~g_h");
    EXPECT_EQ(Extensions::EncodeURLComponent("M\xC3\xBCller"), "M%C3%BCller");
}

TEST(DateExtensions, DateFromUnixMsIsGmtAndKeepsTheMilliseconds) {
    using namespace std::chrono;
    const auto epoch = Extensions::DateFromUnixMs(0);
    EXPECT_EQ(year_month_day(floor<days>(epoch)), year(1970) / January / 1);
    EXPECT_EQ(Date(epoch).SQLDateTimeUtc(), "1970-01-01 00:00:00");
    EXPECT_EQ(Date(Extensions::DateFromUnixMs(86'400'000)).SQLDateTimeUtc(), "1970-01-02 00:00:00");
    const auto moment = Extensions::DateFromUnixMs(1'700'000'000'123);
    EXPECT_EQ(moment.time_since_epoch().count() % 1000, 123);
    EXPECT_EQ(Date(Extensions::DateFromUnixMs(-1000)).SQLDateTimeUtc(), "1969-12-31 23:59:59");
}
