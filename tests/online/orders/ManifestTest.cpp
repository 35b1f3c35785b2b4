#include "online/orders/Manifest.h"

#include "core/types/FException.h"
#include "platform/FileTimes.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

using GlobalDefs::UploadStatus;
using platform::FolderItem;
using platform::JSONItem;

namespace {

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class ManifestFile : public testing::Test {
protected:
    std::filesystem::path Orders() const { return home.AppData() / "Orders"; }
    // A stored manifest of an order folder outside the orders folder.
    FolderItem Stored(const std::string& text) const {
        const auto path = home.Root() / "order" / Manifest::kFileName;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path, text);
        return FolderItem(path);
    }

    testsupport::TempHome home;
};

// ---- reading ----

struct ReadCase {
    const char* name;
    const char* json;
    std::string orderId, company, album, subproject, orderType, book;
    UploadStatus status;
    std::size_t files;
};

TEST_F(ManifestFile, ReadsEveryMemberAndGivesMissingOnesTheirDefaults) {
    const ReadCase cases[] = {
        {"all members",
         R"({"orderId":"o-1","companyName":"Lab","albumName":"Anna","subprojectName":"Day",)"
         R"("orderType":"WALLART","bookName":"10x10","uploadStatus":3,"error":"old",)"
         R"("files":[{"fileData":"a.jpg"},{"fileData":"b.jpg","pageNumber":2}]})",
         "o-1", "Lab", "Anna", "Day", "WALLART", "10x10", UploadStatus::Failed, 2},
        {"only the required members", R"({"orderId":"o-2","files":[]})", "o-2", "Unknown Company",
         "Unknown Album", "Unknown Album", "", "Unknown Book", UploadStatus::Pending, 0},
        {"present but empty",
         R"({"orderId":"","companyName":"","albumName":"","subprojectName":"",)"
         R"("orderType":"","bookName":"","files":[]})",
         "", "", "", "", "", "", UploadStatus::Pending, 0},
        {"numbers where text belongs", R"({"orderId":42,"bookName":12.5,"uploadStatus":"2","files":[{}]})",
         "42", "Unknown Company", "Unknown Album", "Unknown Album", "", "12.5", UploadStatus::Uploaded, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Date::Now().UnixSeconds();
        Manifest manifest(Stored(c.json));
        EXPECT_EQ(manifest.OrderId, c.orderId);
        EXPECT_EQ(manifest.CompanyName, c.company);
        EXPECT_EQ(manifest.AlbumName, c.album);
        EXPECT_EQ(manifest.SubprojectName, c.subproject);
        EXPECT_EQ(manifest.OrderType, c.orderType);
        EXPECT_EQ(manifest.BookName, c.book);
        EXPECT_EQ(manifest.OrderUploadStatus, c.status);
        EXPECT_EQ(manifest.Files.size(), c.files);
        EXPECT_EQ(manifest.Error, "") << "the stored error is never read back";
        ASSERT_TRUE(manifest.DateCreated.has_value());
        EXPECT_GE(manifest.DateCreated->UnixSeconds(), before - 1);
        EXPECT_LE(manifest.DateCreated->UnixSeconds(), Date::Now().UnixSeconds() + 1);
        ASSERT_TRUE(manifest.ManifestJSON.has_value());
        EXPECT_EQ(*manifest.ManifestJSON, JSONItem::Parse(c.json));
    }
}

TEST_F(ManifestFile, TheDateIsWhenTheFileWasMadeNotWhenItWasLastWritten) {
    const auto file = Stored(R"({"orderId":"o","files":[]})");
    const auto madeAt = Date::Now().UnixSeconds();
    std::filesystem::last_write_time(file.NativePath(), std::filesystem::file_time_type::clock::now() -
                                                            std::chrono::hours(24 * 400));
    if (!platform::CreationTime(file))
        GTEST_SKIP() << "this file system does not record when a file was made";
    Manifest manifest(file);
    ASSERT_TRUE(manifest.DateCreated.has_value());
    EXPECT_NEAR(static_cast<double>(manifest.DateCreated->UnixSeconds()), static_cast<double>(madeAt), 5.0);
}

TEST_F(ManifestFile, FilesKeepTheirElementsWholeAndInOrder) {
    Manifest manifest(Stored(R"({"orderId":"o","files":[{"fileData":"2.jpg","cropX":0.5,"extra":[1]},)"
                             R"({"fileData":"1.jpg"}]})"));
    ASSERT_EQ(manifest.Files.size(), 2u);
    EXPECT_EQ(manifest.Files[0], JSONItem::Parse(R"({"fileData":"2.jpg","cropX":0.5,"extra":[1]})"));
    EXPECT_EQ(manifest.Files[1].Value("fileData").ToText(), "1.jpg");
}

TEST_F(ManifestFile, ARereadReplacesTheFilesAndLeavesAMissingOrderTypeAsItWas) {
    Manifest manifest(Stored(R"({"orderId":"o","orderType":"WALLART","files":[{},{}]})"));
    manifest.ReadManifest(Stored(R"({"orderId":"p","files":[{}]})"));
    EXPECT_EQ(manifest.OrderId, "p");
    EXPECT_EQ(manifest.OrderType, "WALLART");
    EXPECT_EQ(manifest.Files.size(), 1u);
}

TEST_F(ManifestFile, NoFileOrAMissingFileReadsNothing) {
    Manifest missing(FolderItem(home.Root() / "none" / Manifest::kFileName));
    EXPECT_EQ(missing.OrderId, "");
    EXPECT_TRUE(missing.Files.empty());
    EXPECT_FALSE(missing.DateCreated.has_value());
    EXPECT_FALSE(missing.ManifestJSON.has_value());

    Manifest kept;
    kept.OrderId = "o-9";
    kept.AlbumName = "Anna";
    kept.ReadManifest(std::nullopt);
    EXPECT_EQ(kept.OrderId, "o-9");
    EXPECT_EQ(kept.AlbumName, "Anna");
}

TEST_F(ManifestFile, TextThatIsNoManifestFailsWithAClearError) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"files":[]})", "no \"orderId\""},
        {R"({"orderId":"o"})", "no \"files\""},
        {R"({"orderId":"o","files":{"fileData":"a.jpg"}})", "\"files\" is not a list"},
        {R"({"orderId":"o","files":"a.jpg"})", "\"files\" is not a list"},
        {R"({"orderId":"o","files":null})", "\"files\" is not a list"},
        {R"({"orderId":"o","files":[{},"b.jpg"]})", "Entry 2 of the manifest's \"files\" is not an object"},
        {R"({"orderId":["o"],"files":[]})", "\"orderId\" is not text"},
        {R"({"orderId":{},"files":[]})", "\"orderId\" is not text"},
        {R"({"orderId":"o","albumName":[],"files":[]})", "\"albumName\" is not text"},
        {R"({"orderId":"o","uploadStatus":{},"files":[]})", "\"uploadStatus\" is not a number"},
        {R"([{"orderId":"o","files":[]}])", "not a JSON object"},
        {R"("text")", "not a JSON object"},
        {"", "no \"orderId\""},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        try {
            Manifest manifest(Stored(json));
            ADD_FAILURE() << "read without an error";
        } catch (const platform::JSONException& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Text that is not JSON at all.
    EXPECT_THROW(Manifest(Stored(R"({"orderId":"o","files":[)")), platform::JSONException);
    EXPECT_THROW(Manifest(Stored("\xff\xfe{")), platform::JSONException);
}

// A manifest past the size of any real order is refused before it is read into memory.
TEST_F(ManifestFile, AManifestPastTheJsonSizeLimitIsRefusedUnread) {
    const FolderItem file = Stored(R"({"orderId":"o","files":[]})");
    std::filesystem::resize_file(file.NativePath(), platform::JSONLimits::kDefaultMaxBytes + 1); // sparse
    try {
        Manifest manifest(file);
        ADD_FAILURE() << "read without an error";
    } catch (const platform::JSONException& e) {
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
}

// ---- writing ----

TEST_F(ManifestFile, AFreshManifestLandsInItsOrderFolderWithTheNineMembers) {
    Manifest manifest;
    manifest.OrderId = "o-17";
    manifest.WriteManifest(UploadStatus::Pending);
    EXPECT_EQ(testsupport::ReadFile(Orders() / "o-17" / "manifest.json"),
              R"({"albumName":"","bookName":"","companyName":"","error":"","orderId":"o-17",)"
              R"("orderType":"","uploadStatus":0,"subprojectName":"","files":[]})");
    EXPECT_EQ(Entries(Orders()), (std::vector<std::string>{"o-17", "o-17/manifest.json"}));
}

TEST_F(ManifestFile, AWrittenManifestIsCompactWithPlainSlashesAndRealsWithADecimal) {
    Manifest manifest;
    manifest.OrderId = "o-18";
    manifest.AlbumName = "Summer/Winter 2026";
    manifest.CompanyName = "Lab \"North\"";
    manifest.OrderType = "WALLART";
    manifest.Error = "upload/attach failed";
    manifest.Files = {JSONItem::Parse(R"({"fileData":"p1.jpg","cropX":3,"posY":0.125,"pageNumber":1})"),
                      JSONItem::Parse(R"({"fileData":"covers/p0.jpg","cropX":3.0,"posX":1e-3})")};
    manifest.WriteManifest(UploadStatus::Failed);
    EXPECT_EQ(manifest.OrderUploadStatus, UploadStatus::Failed);
    EXPECT_EQ(testsupport::ReadFile(Orders() / "o-18" / "manifest.json"),
              R"({"albumName":"Summer/Winter 2026","bookName":"","companyName":"Lab \"North\"",)"
              R"("error":"upload/attach failed","orderId":"o-18","orderType":"WALLART","uploadStatus":3,)"
              R"("subprojectName":"","files":[{"fileData":"p1.jpg","cropX":3,"posY":0.125,"pageNumber":1},)"
              R"({"fileData":"covers/p0.jpg","cropX":3.0,"posX":0.001}]})");
}

TEST_F(ManifestFile, WritingBackChangesOnlyTheStatusAndTheError) {
    const auto stored = Stored(R"({ "orderId" : "o-5", "vendor" : {"id": 7, "tags": ["a/b", null]},)"
                               R"( "bookName": "10x10", "error": "old", "uploadStatus": 1,)"
                               R"( "files": [ {"fileData": "a.jpg", "cropY": 2.50} ], "zoom": 3.0 })");
    Manifest manifest(stored);
    // Changes after the read are not written: the stored members stay as they were.
    manifest.AlbumName = "Changed";
    manifest.Files.clear();
    manifest.Error = "timeout";
    manifest.WriteManifest(UploadStatus::Uploaded);
    const std::string expected =
        R"({"orderId":"o-5","vendor":{"id":7,"tags":["a/b",null]},"bookName":"10x10",)"
        R"("error":"timeout","uploadStatus":2,"files":[{"fileData":"a.jpg","cropY":2.5}],)"
        R"("zoom":3.0})";
    EXPECT_EQ(testsupport::ReadFile(stored.NativePath()), expected);

    // The same holds for a manifest written from memory.
    Manifest fresh;
    fresh.OrderId = "o-6";
    fresh.AlbumName = "First";
    fresh.WriteManifest(UploadStatus::Pending);
    fresh.AlbumName = "Second";
    fresh.Files.push_back(JSONItem::MakeObject());
    fresh.WriteManifest(UploadStatus::Uploading);
    Manifest reread(FolderItem(Orders() / "o-6" / "manifest.json"));
    EXPECT_EQ(reread.AlbumName, "First");
    EXPECT_TRUE(reread.Files.empty());
    EXPECT_EQ(reread.OrderUploadStatus, UploadStatus::Uploading);
}

TEST_F(ManifestFile, TheFileIsKeptOnceTakenAndCanBeSetByTheWriter) {
    Manifest manifest;
    EXPECT_FALSE(manifest.File().has_value());
    manifest.OrderId = "o-1";
    const auto first = manifest.File();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->NativePath(), Orders() / "o-1" / "manifest.json");
    EXPECT_TRUE(std::filesystem::is_directory(Orders() / "o-1"));
    manifest.OrderId = "o-2";
    EXPECT_EQ(manifest.File(), first);

    const auto chosen = home.Root() / "gallery-order" / "manifest.json";
    std::filesystem::create_directories(chosen.parent_path());
    Manifest gallery;
    gallery.OrderId = "g-1";
    gallery.SetFile(FolderItem(chosen));
    gallery.WriteManifest(UploadStatus::Pending);
    EXPECT_EQ(Manifest(FolderItem(chosen)).OrderId, "g-1");
    EXPECT_FALSE(std::filesystem::exists(Orders() / "g-1"));
}

TEST_F(ManifestFile, AnOrderIdThatIsNoPlainFolderNameWritesNothing) {
    const std::string ids[] = {"", ".", "..", "../escaped", "a/b", "/tmp/abs", std::string("a\0b", 3)};
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        Manifest manifest;
        manifest.OrderId = id;
        EXPECT_THROW(manifest.WriteManifest(UploadStatus::Pending), FException);
    }
    EXPECT_TRUE(Entries(Orders()).empty());
    EXPECT_FALSE(std::filesystem::exists(home.AppData() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(home.AppData() / "manifest.json"));
}

TEST_F(ManifestFile, AWriteThatFailsLeavesNoTemporaryFileBehind) {
    const auto folder = Orders() / "o-3";
    // A folder where the manifest belongs: the rename over it fails after the text was written.
    std::filesystem::create_directories(folder / "manifest.json");
    Manifest manifest;
    manifest.OrderId = "o-3";
    EXPECT_THROW(manifest.WriteManifest(UploadStatus::Pending), FException);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"manifest.json"});
}

} // namespace
