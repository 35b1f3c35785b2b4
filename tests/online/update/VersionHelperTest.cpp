#include "online/update/VersionHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionHelper, ComparesNumbersNotText) {
    struct Case {
        const char* a;
        const char* b;
        bool older;
    };
    const Case cases[] = {
        {"7.2.1", "7.2.1", false}, {"7.2", "7.2.0", true},  {"7.2.0", "7.2", false},
        {"7.10", "7.9", false},    {"7.9", "7.10", true},   {"7.2", "7.2-rc3", true},
        {"7.1.9", "7.2", true},    {"8", "7.99.99", false}, {"", "1", true},
        {"", "", false},           {"beta", "", false},     {"v7.2 (build 5)", "7.2.6", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionHelper::IsOlderVersion(c.a, c.b), c.older) << c.a << " against " << c.b;
}

TEST(VersionHelper, ReadsRunsOfDigitsAndCapsHugeOnes) {
    EXPECT_EQ(VersionHelper::VersionNumbers("7.2-beta1"), (std::vector<std::int32_t>{7, 2, 1}));
    EXPECT_TRUE(VersionHelper::VersionNumbers("none").empty());
    EXPECT_EQ(VersionHelper::VersionNumbers("99999999999999.1"), (std::vector<std::int32_t>{2147483647, 1}));
    EXPECT_TRUE(VersionHelper::IsOlderVersion("2147483646", "99999999999999"));
}

} // namespace
