#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/Preferences.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(FException, CarriesItsMessageAndLogsItWithTheProgramsStack) {
    testsupport::TempHome home;
    try {
        throw FException("Could not create the database");
    } catch (const std::exception& e) {
        const auto* exception = dynamic_cast<const FException*>(&e);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(exception->Message(), "Could not create the database");
        EXPECT_STREQ(e.what(), "Could not create the database");
        EXPECT_EQ(exception->ErrorNumber(), 0);
        EXPECT_FALSE(exception->Stack().empty());
    }
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("] ERROR: FException | Could not create the database"), std::string::npos);
}

TEST(FException, LogTextListsEntriesUpToTheFramework) {
    EXPECT_EQ(FException::LogText("m", {"a", "b"}), "m");
    EXPECT_EQ(FException::LogText("m", {"a", "libQt6Core.so.6(+0x1)", "c"}), "m");
    EXPECT_EQ(FException::LogText("m", {"a", "b", "c", "__libc_start_main", "d"}), "m\nb\nc");
}

TEST(Preferences, Defaults) {
    const Preferences prefs;
    EXPECT_DOUBLE_EQ(prefs.DefaultWhitespaceBuffer, 0.1);
    EXPECT_EQ(prefs.EditAppPath, "");
    EXPECT_EQ(prefs.ProxyImageSize, 0);
    EXPECT_DOUBLE_EQ(prefs.TouchUIMultiplier, 1.0);
}
