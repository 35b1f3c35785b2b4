#include "platform/db/SqlKeyChange.h"
#include "platform/Md5.h"
#include "platform/ResourcesFolder.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using platform::SQLiteDatabase;

namespace {

class SqlKeyChange : public testing::Test {
protected:
    ~SqlKeyChange() override { platform::CloseAllDatabaseConnections(); }

    std::filesystem::path MakeDatabase(const std::string& key) {
        const auto file = home.Root() / "keyed.db";
        SQLiteDatabase db(file, key);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
        EXPECT_TRUE(db.SQLExecute("CREATE TABLE Items (Name TEXT); INSERT INTO Items VALUES ('kept');"));
        return file;
    }
    static bool Opens(const std::filesystem::path& file, const std::string& key) {
        SQLiteDatabase db(file, key);
        return db.Connect();
    }

    testsupport::TempHome home;
};

} // namespace

TEST_F(SqlKeyChange, TheFileMovesToTheNewKeyWithItsRows) {
    const auto file = MakeDatabase("old key");
    // A kept connection under the old key must not outlive the change.
    ASSERT_TRUE(Opens(file, "old key"));

    platform::SqlStatus status;
    ASSERT_TRUE(platform::ChangeDatabaseKey(file, "old key", "new key", status)) << status.message;

    EXPECT_FALSE(Opens(file, "old key"));
    SQLiteDatabase db(file, "new key");
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
    auto rows = db.SQLSelect("SELECT Name FROM Items");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Field("Name")->StringValue(), "kept");
}

TEST_F(SqlKeyChange, AWrongCurrentKeyChangesNothing) {
    const auto file = MakeDatabase("old key");
    platform::SqlStatus status;
    EXPECT_FALSE(platform::ChangeDatabaseKey(file, "wrong key", "new key", status));
    EXPECT_EQ(status.code, platform::SqlResult::kNotADatabase);
    EXPECT_EQ(status.message.find("wrong key"), std::string::npos);
    EXPECT_TRUE(Opens(file, "old key"));
    EXPECT_FALSE(Opens(file, "new key"));
}

TEST(ResourcesFolder, IsResourcesBesideTheExecutablesFolderUnlessSet) {
    const auto folder = platform::ResourcesFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->Name(), "Resources");
    EXPECT_EQ(folder->NativePath().parent_path(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path());
    platform::SetResourcesFolderForTesting("/somewhere/else");
    EXPECT_EQ(platform::ResourcesFolder()->NativePath(), "/somewhere/else");
    platform::SetResourcesFolderForTesting(std::nullopt);
    EXPECT_EQ(platform::ResourcesFolder()->Name(), "Resources");
}

TEST(Md5, DigestsAreLowerCaseHex) {
    EXPECT_EQ(platform::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(platform::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(platform::Md5Hex(std::string("\0x", 2)).size(), 32u);
}
