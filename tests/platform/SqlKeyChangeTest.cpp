#include "platform/db/SqlKeyChange.h"
#include "platform/Md5.h"
#include "platform/ResourcesFolder.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlRawKeys.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using platform::SQLiteDatabase;

namespace {

class SqlKeyChange : public testing::Test {
protected:
    ~SqlKeyChange() override { testsupport::Connections()->CloseAllDatabaseConnections(); }

    std::filesystem::path MakeDatabase(const std::string& key) {
        const auto file = home.Root() / "keyed.db";
        SQLiteDatabase db(testsupport::Connections(), file, key);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
        EXPECT_TRUE(db.SQLExecute("CREATE TABLE Items (Name TEXT); INSERT INTO Items VALUES ('kept');"));
        return file;
    }
    static bool Opens(const std::filesystem::path& file, const std::string& key) {
        SQLiteDatabase db(testsupport::Connections(), file, key);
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
    ASSERT_TRUE(platform::ChangeDatabaseKey(*testsupport::Connections(), file, "old key", "new key", status))
        << status.message;

    EXPECT_FALSE(Opens(file, "old key"));
    SQLiteDatabase db(testsupport::Connections(), file, "new key");
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
    auto rows = db.SQLSelect("SELECT Name FROM Items");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Field("Name")->StringValue(), "kept");
}

TEST_F(SqlKeyChange, AWrongCurrentKeyChangesNothing) {
    const auto file = MakeDatabase("old key");
    platform::SqlStatus status;
    EXPECT_FALSE(
        platform::ChangeDatabaseKey(*testsupport::Connections(), file, "wrong key", "new key", status));
    EXPECT_EQ(status.code, platform::SqlResult::kNotADatabase);
    EXPECT_EQ(status.message.find("wrong key"), std::string::npos);
    EXPECT_TRUE(Opens(file, "old key"));
    EXPECT_FALSE(Opens(file, "new key"));
}

// A file's keys are derived once for its salt: after that, neither a try of the wrong key (as the
// start-up tries each form of its key) nor a change of key derives again, and the file changed to
// a raw key opens for a connection that derives the key from the passphrase itself.
TEST_F(SqlKeyChange, OnceItsKeysAreKnownAWrongTryAndAChangeOfKeyDeriveNothing) {
    const auto file = MakeDatabase("old key");
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_FALSE(Opens(file, "new key"));
    EXPECT_TRUE(Opens(file, "old key"));
    const int known = testsupport::Connections()->Keys().KeyDerivationsOf(file);

    testsupport::Connections()->CloseAllDatabaseConnections();
    SQLiteDatabase wrong(testsupport::Connections(), file, "new key");
    EXPECT_FALSE(wrong.Connect());
    EXPECT_EQ(wrong.ErrorCode(), platform::SqlResult::kNotADatabase);
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), known) << "a wrong key tried again";

    platform::SqlStatus status;
    ASSERT_TRUE(platform::ChangeDatabaseKey(*testsupport::Connections(), file, "old key", "new key", status))
        << status.message;
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), known) << "the change of key";
    EXPECT_FALSE(Opens(file, "old key"));
    EXPECT_TRUE(Opens(file, "new key"));
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), known)
        << "the connections after the change";

    testsupport::Connections()->CloseAllDatabaseConnections();
    testsupport::Connections()->Keys().RefuseRawKey(file, "new key");
    SQLiteDatabase derivingItself(testsupport::Connections(), file, "new key");
    ASSERT_TRUE(derivingItself.Connect()) << derivingItself.ErrorMessage();
    auto rows = derivingItself.SQLSelect("SELECT Name FROM Items");
    ASSERT_NE(rows, nullptr) << derivingItself.ErrorMessage();
    EXPECT_EQ(rows->Field("Name")->StringValue(), "kept");
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), known + 1);
}

// The raw key is the one the library derives for the file as it is now: a file made while the
// library derived with other rounds, and a file replaced by one of another salt under the same
// key, open with their own keys and not with one kept from before.
TEST_F(SqlKeyChange, ARawKeyFitsTheFilesSaltAndTheLibrarysDerivation) {
    const auto setRounds = [this](int rounds) {
        SQLiteDatabase any(testsupport::Connections(), home.Root() / "settings.db", "any");
        EXPECT_TRUE(any.CreateDatabaseFile()) << any.ErrorMessage();
        EXPECT_TRUE(any.SQLExecute("PRAGMA cipher_default_kdf_iter = " + std::to_string(rounds)));
    };
    // The library's default again, whatever fails below.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { setRounds(64000); });
    setRounds(4000);
    const auto file = MakeDatabase("key");
    testsupport::Connections()->CloseAllDatabaseConnections();
    const int before = testsupport::Connections()->Keys().KeyDerivationsOf(file);
    EXPECT_TRUE(Opens(file, "key")) << "made with 4,000 rounds";
    setRounds(64000);
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_FALSE(Opens(file, "key")) << "the library derives with 64,000 rounds now";
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), before + 2);

    std::filesystem::remove(file);
    testsupport::Connections()->CloseAllDatabaseConnections();
    MakeDatabase("key");
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_TRUE(Opens(file, "key")) << "a new salt";
}

// A file about to be opened has its key derived ahead on another thread: a connection that comes
// while the derivation runs waits for it instead of deriving the key a second time, and every
// later connection takes it as it is.
TEST_F(SqlKeyChange, AKeyPreparedAheadIsDerivedOnceForEveryConnectionOfTheFile) {
    const auto file = MakeDatabase("key");
    testsupport::Connections()->CloseAllDatabaseConnections();
    const int before = testsupport::Connections()->Keys().KeyDerivationsOf(file);
    std::thread ahead([&] { platform::PrepareKey(*testsupport::Connections(), file, "key"); });
    EXPECT_TRUE(Opens(file, "key"));
    ahead.join();
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), before + 1);
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_TRUE(Opens(file, "key"));
    EXPECT_FALSE(Opens(file, "another key")) << "a key prepared for one passphrase opens with no other";
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(file), before + 2)
        << "the other passphrase's own";
    platform::PrepareKey(*testsupport::Connections(), home.Root() / "none.db",
                         "key"); // no file: nothing to derive, no failure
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

// Files of both page sizes open through every route, and a copy moves a file's rows and
// version into the other size while the file itself is only read.
TEST_F(SqlKeyChange, FilesOfEitherPageSizeOpenAndCopyIntoTheOtherSize) {
    struct Case {
        int madeWith;
        int copiedTo;
    };
    for (const auto& [madeWith, copiedTo] :
         {Case{platform::kLegacyDatabasePageSize, platform::kDatabasePageSize},
          Case{platform::kDatabasePageSize, platform::kLegacyDatabasePageSize}}) {
        SCOPED_TRACE(std::to_string(madeWith) + " bytes");
        const auto file = home.Root() / ("pages-" + std::to_string(madeWith) + ".db");
        {
            SQLiteDatabase db(testsupport::Connections(), file, "key");
            db.SetNewFilePageSize(madeWith);
            ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
            // Rows enough for the file to reach past its first pages.
            ASSERT_TRUE(db.SQLExecute("CREATE TABLE Items (Name TEXT); PRAGMA user_version = 27;"));
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(db.SQLExecute("INSERT INTO Items VALUES (?)", {"photo " + std::to_string(i)}));
        }
        testsupport::Connections()->CloseAllDatabaseConnections();
        const auto bytes = testsupport::ReadFile(file);
        ASSERT_EQ(bytes.size() % static_cast<std::size_t>(madeWith), 0u);
        EXPECT_TRUE(platform::KeyOpensFirstPage(*testsupport::Connections(), file, "key"));
        EXPECT_FALSE(platform::KeyOpensFirstPage(*testsupport::Connections(), file, "other key"));
        for (const bool readOnly : {false, true}) {
            SQLiteDatabase db(testsupport::Connections(), file, "key");
            db.SetReadOnly(readOnly);
            ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
            EXPECT_EQ(db.PageSize(), madeWith);
            auto rows = db.SQLSelect("SELECT count(*) FROM Items");
            ASSERT_NE(rows, nullptr) << db.ErrorMessage();
            EXPECT_EQ(rows->IdxField(1)->IntegerValue(), 200);
        }
        EXPECT_FALSE(Opens(file, "other key"));
        testsupport::Connections()->CloseAllDatabaseConnections();

        const auto copy = home.Root() / ("copy-" + std::to_string(madeWith) + ".db");
        platform::SqlStatus status;
        ASSERT_TRUE(
            platform::CopyInPageSize(*testsupport::Connections(), file, "key", copy, copiedTo, status))
            << status.message;
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_TRUE(testsupport::ReadFile(file) == bytes) << "the file was changed";
        SQLiteDatabase db(testsupport::Connections(), copy, "key");
        ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
        EXPECT_EQ(db.PageSize(), copiedTo);
        auto rows = db.SQLSelect("SELECT count(*), max(Name) FROM Items");
        ASSERT_NE(rows, nullptr) << db.ErrorMessage();
        EXPECT_EQ(rows->IdxField(1)->IntegerValue(), 200);
        EXPECT_EQ(rows->IdxField(2)->StringValue(), "photo 99");
        auto version = db.SQLSelect("PRAGMA user_version");
        ASSERT_NE(version, nullptr) << db.ErrorMessage();
        EXPECT_EQ(version->IdxField(1)->IntegerValue(), 27);
        db.Close();
        testsupport::Connections()->CloseAllDatabaseConnections();
        // The copy is keyed as the file was, and its key can change as any file's.
        ASSERT_TRUE(platform::ChangeDatabaseKey(*testsupport::Connections(), copy, "key", "new key", status))
            << status.message;
        EXPECT_TRUE(Opens(copy, "new key"));
    }
}

TEST_F(SqlKeyChange, ACopyIntoAnExistingFileOrFromAForeignOneFails) {
    const auto file = MakeDatabase("key");
    const auto existing = home.Root() / "existing.db";
    testsupport::WriteFile(existing, "kept");
    platform::SqlStatus status;
    EXPECT_FALSE(platform::CopyInPageSize(*testsupport::Connections(), file, "key", existing,
                                          platform::kDatabasePageSize, status));
    EXPECT_EQ(testsupport::ReadFile(existing), "kept");
    const auto copy = home.Root() / "copy.db";
    EXPECT_FALSE(platform::CopyInPageSize(*testsupport::Connections(), file, "other key", copy,
                                          platform::kDatabasePageSize, status));
    EXPECT_TRUE(status.Failed());
}
