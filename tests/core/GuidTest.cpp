#include "core/types/Guid.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

TEST(Guid, EmptyValueFromEmptyTextOrFlag) {
    Guid replaced;
    replaced.SetGuidString("00000000-0000-0000-0000-000000000000");
    for (const Guid& id : {Guid(""), Guid(true), Guid("00000000-0000-0000-0000-000000000000"), replaced}) {
        EXPECT_EQ(id.GuidString(), "00000000-0000-0000-0000-000000000000");
        EXPECT_TRUE(id.IsEmpty());
        EXPECT_EQ(id.SqlString(), "'00000000-0000-0000-0000-000000000000'");
        EXPECT_EQ(id, Guid(true));
        EXPECT_LT(id, Guid("10000000-0000-0000-0000-000000000000"));
    }
}

TEST(Guid, NewValuesHaveTheGroupStructureAndDiffer) {
    std::set<std::string> seen;
    for (const Guid& id : {Guid(), Guid(false), Guid(), Guid()}) {
        const std::string text = id.GuidString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_TRUE(Guid::ValidGuid(text));
        EXPECT_TRUE(Guid::IsWellFormed(text));
        EXPECT_FALSE(id.IsEmpty());
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Guid, OutsideIdentifiersKeepTheirText) {
    Guid id("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(id.GuidString(), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_NE(id, Guid("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9")) << "letter case is significant";
}

TEST(Guid, ValidationCases) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", false},
        {"abcdefgh", false},
        {"abcdefgh-abcd-abcd-abcd-abcdefghijkl", true},
        {"abcdefgh-abcd-abcd-abcd-abcdefghijkl-extra", true},
        {"abcdefgh-abcd-abcd-abcd-abcdefghijk", false},
        {"abcdefg-abcde-abcd-abcd-abcdefghijkl", false},
        {"ab/../gh-ab.c-abcd-abcd-abcdefghijkl", true}, // characters are not examined
        {"äbcdefgh-abcd-abcd-abcd-abcdefghijkl", true}, // lengths count characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(Guid::ValidGuid(c.text), c.valid) << c.text;
}

TEST(Guid, WellFormedAcceptsOnlyLettersAndDigitsInFiveGroups) {
    EXPECT_TRUE(Guid::IsWellFormed("abcdefgh-abcd-ABCD-0123-abcdefghijkl"));
    EXPECT_FALSE(Guid::IsWellFormed("abcdefgh-abcd-abcd-abcd-abcdefghijkl-extra"));
    EXPECT_FALSE(Guid::IsWellFormed("ab/../gh-abcd-abcd-abcd-abcdefghijkl"));
    EXPECT_FALSE(Guid::IsWellFormed(std::string("abcdefgh-abcd-abcd-abcd-abcdefghijk\0", 36)));
}

TEST(Guid, InvalidTextGivesFourDashesAndLeavesAnExistingValueAlone) {
    Guid word("notanidentifier");
    EXPECT_EQ(word.GuidString(), "----");
    EXPECT_FALSE(word.IsEmpty());
    EXPECT_EQ(word, Guid("alsonotone"));

    Guid id("abcdefgh-abcd-abcd-abcd-abcdefghijkl");
    id.SetGuidString("broken");
    EXPECT_EQ(id.GuidString(), "abcdefgh-abcd-abcd-abcd-abcdefghijkl");
    id.SetGuidString("12345678-1234-1234-1234-123456789012-sixth");
    EXPECT_EQ(id.GuidString(), "12345678-1234-1234-1234-123456789012");
}

TEST(Guid, ComparisonIsExactAndNeverEqualsNothing) {
    Guid id;
    Guid copy(id);
    EXPECT_EQ(id.Compare(nullptr), -1);
    EXPECT_EQ(copy.Compare(&id), 0);
    EXPECT_NE(Guid().Compare(&id), 0);
}

TEST(Guid, SqlStringDoublesQuotes) {
    Guid id("o'brien1-abcd-abcd-abcd-abcdefghijkl");
    EXPECT_EQ(id.SqlString(), "'o''brien1-abcd-abcd-abcd-abcdefghijkl'");
}

TEST(Guid, NewGuidOnASharedIdentifierChangesItForEveryHolder) {
    auto shared = std::make_shared<Guid>();
    auto other = shared;
    const std::string before = shared->GuidString();
    const std::string after = shared->NewGuid();
    EXPECT_NE(before, after);
    EXPECT_EQ(other->GuidString(), after);
}

TEST(Guid, RandomStringUsesOnlyTheChosenSets) {
    const std::string digits = Guid::RandomString(200, true, false, false, false);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    const std::string symbols = Guid::RandomString(200, false, false, false, true);
    EXPECT_EQ(symbols.find_first_not_of("|@#~$%()=^*+[]{}-_"), std::string::npos);
    EXPECT_EQ(Guid::RandomString(0, true, true, true, false), "");
}
