#include "platform/InstalledFonts.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(InstalledFonts, ListsTheFamiliesOfThisComputer) {
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    platform::Application application(argc, argv, "tests", "0");
    const auto names = platform::InstalledFontNames();
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }));
}
