// Opening a project file that is not what it should be: under another key, cut short, empty or
// not a database at all. The open is refused (or raises) with a reason, and the file is not
// touched.
#include "PageGenerationsFixture.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

using namespace reliability;

class DamagedProjectFile : public PageGenerationsTest {
protected:
    // A well-formed project file with a saved page, as bytes.
    std::string GoodFileBytes() {
        auto page = MakePage(300);
        page->Save(SaveFlags::None);
        testsupport::Connections()->CloseAllDatabaseConnections();
        return testsupport::ReadFile(ProjectFile());
    }

    // Opens the file; the reason the open gave, or empty when it opened.
    std::string Open(const std::filesystem::path& file) {
        AppLog::ResetForTesting();
        const auto info = Info(file);
        try {
            if (Manager().LoadProjectDatabase(&info))
                return {};
        } catch (const FException& e) {
            return e.Message();
        }
        const auto lines = AppLog::Lines();
        return lines.empty() ? "refused without a reason" : lines.back();
    }
};

TEST_F(DamagedProjectFile, IsRefusedWithAReasonAndLeftAsItWas) {
    const auto good = GoodFileBytes();
    WriteInOneKilobytePages(ProjectFile());
    const auto oneKilobyte = testsupport::ReadFile(ProjectFile());
    std::string otherKey;
    {
        const auto file = home.Root() / "other-key.osd";
        platform::SQLiteDatabase db(testsupport::Connections(), file, "not the project key");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute("CREATE TABLE Project (Id TEXT)"));
        db.Close();
        testsupport::Connections()->CloseAllDatabaseConnections();
        otherKey = testsupport::ReadFile(file);
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"under another key", otherKey, "Could Not Connect to ProjectDb"},
        {"cut to its first page", good.substr(0, 4096), ""},
        {"cut in half", good.substr(0, good.size() / 2), ""},
        {"cut inside a page", good.substr(0, good.size() - 1000), ""},
        {"of 1 KB pages, cut in half", oneKilobyte.substr(0, oneKilobyte.size() / 2), ""},
        {"of 1 KB pages, cut inside a page", oneKilobyte.substr(0, oneKilobyte.size() - 300), ""},
        {"empty", "", "is not a project file"},
        {"text", "These are not the bytes of a project.\n", "Could Not Connect to ProjectDb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = home.Root() / (std::string(c.name) + ".osd");
        testsupport::WriteFile(file, c.bytes);
        const auto reason = Open(file);
        EXPECT_FALSE(reason.empty()) << "a damaged file was opened";
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_EQ(testsupport::ReadFile(file), c.bytes) << "the damaged file was changed";
    }
}
