#include "support/ServiceFixture.h"

#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "online/service/DataSyncManager.h"
#include "online/service/RestConnector.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ColumnValues.h"
#include "support/FreshSingletons.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using testsupport::HtmlReply;
using testsupport::JsonReply;

namespace {

constexpr const char* kLab = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr const char* kAlbum = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kCover = "1a2b3c4d-0000-4000-8000-000000000001";

testsupport::ServerReply JpegReply() {
    testsupport::ServerReply reply;
    const auto bytes = platform::Picture::Create(4, 4)->Encode(platform::Picture::FileFormat::JPEG);
    reply.Body.assign(bytes.begin(), bytes.end());
    reply.ContentType = "image/jpeg";
    return reply;
}

std::string Product(const std::string& id, const std::string& name, const std::string& fileUrl) {
    return R"({"id":")" + id + R"(","vendorId":")" + kLab + R"(","name":")" + name +
           R"(","description":"d","lastModified":1425719100000,"active":true,"direct":null,"thumbUrl":"",)"
           R"("fileUrl":)" +
           (fileUrl.empty() ? std::string("null") : "\"" + fileUrl + "\"") +
           R"(,"fileLastModified":1425719100000,"groupTag":"Layflat","productType":"ALBUM"})";
}

class DataSync : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        DataSyncManager::ResetForTesting();
        DatabaseManager::Instance(); // creates and registers the application database
        mServer.SetReply("/logo.jpg", JpegReply());
        mServer.SetReply("/album.jpg", JpegReply());
        mServer.SetReply("/users/query",
                         JsonReply(200, std::string(R"([{"id":")") + kLab +
                                            R"(","companyName":"Bravo Lab","active":true,"direct":true,)"
                                            R"("lastModified":1425719100000,"profileImageUrl":")" +
                                            RestConnector::ServiceUrl() + R"(/logo.jpg"}])"));
    }
    void TearDown() override {
        mManager.reset();
        PersistenceManager::Instance().UseAccess(nullptr);
        ServiceFixture::TearDown();
    }

    static std::filesystem::path Data() { return DatabaseManager::Instance().AppDataFolder().NativePath(); }

    std::vector<std::string> Column(const std::string& sql) {
        DatabaseTransaction transaction(PersistenceManager::Instance(),
                                        PersistenceManager::Instance().Access().AppDataDb());
        auto column = testsupport::ColumnValues(transaction.Database(), sql);
        transaction.Commit();
        return column;
    }
    void Execute(const std::string& sql) {
        DatabaseTransaction transaction(PersistenceManager::Instance(),
                                        PersistenceManager::Instance().Access().AppDataDb());
        ASSERT_TRUE(transaction.Database().SQLExecute(sql)) << transaction.Database().ErrorMessage();
        transaction.Commit();
    }

    // Runs one sync to its end, downloads included.
    void Sync() {
        bool started = false;
        mManager->OnSyncStarted = [&] { started = true; };
        mManager->StartSync();
        mManager->StartSync(); // a second call before the delay starts no second run
        ASSERT_TRUE(platform::RunEventsUntil(
            [&] { return started && !DataSyncManager::Syncing() && mManager->DownloadsInProgress() == 0; },
            std::chrono::seconds(20)));
        platform::RunEventsFor(std::chrono::milliseconds(50));
        EXPECT_EQ(mServer.RequestsFor("/product/dataSyncPackage").size(), ++mRuns);
    }

    testsupport::FreshAppDatabase mDatabase{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    EventManager mBus;
    std::unique_ptr<DataSyncManager> mManager =
        std::make_unique<DataSyncManager>(SettingsManager::Instance(), &mBus);
    std::size_t mRuns = 0;
    testsupport::FreshSingletons mSingletons;
};

std::string Link(const std::string& id, const std::string& productA, const std::string& productB) {
    return R"({"id":")" + id + R"(","linkType":"ALBUMCOVER","productA":")" + productA + R"(","productB":")" +
           productB + R"("})";
}

std::string Meta(const std::string& id, const std::string& productId, const std::string& text) {
    return R"({"id":")" + id + R"(","productId":")" + productId +
           R"(","metaKey":"k","valueType":"STRING","boolVal":null,"stringVal":")" + text +
           R"(","intVal":null,"doubleVal":9.975,"dateVal":null,"bigDecVal":null})";
}

std::string Package(const std::string& products, const std::string& links = Link("l1", kAlbum, kCover),
                    const std::string& metas = Meta("m1", kAlbum, "Kid's Album"),
                    const std::string& sizeFor = kAlbum) {
    return R"({"productList":[)" + products + R"(],"productSizeList":[{"productId":")" + sizeFor +
           R"(","units":"Inches","width":20,"height":10,"dpi":300,"innerBleed":0.125,"outerBleed":0,)"
           R"("colorSpace":"sRGB","singleFirstLast":true,"singleWidth":10,"singleHeight":10,"minPages":10,)"
           R"("maxPages":80,"exportAsSplits":false,"rotation":0}],"productLinkList":[)" +
           links + R"(],"productMetaList":[)" + metas + "]}";
}

// The package with its first product's time of change replaced.
std::string ModifiedAt(std::string package, const std::string& time) {
    const std::string stored = R"("lastModified":1425719100000)";
    return package.replace(package.find(stored), stored.size(), R"("lastModified":)" + time);
}

} // namespace

TEST(DataSyncProgress, EstimateIsAFractionOfTheFirstPhaseAndSurvivesAZeroTotal) {
    DataSyncManager::ResetForTesting();
    DataSyncManager::JSONUpdate(50, 200);
    EXPECT_DOUBLE_EQ(DataSyncManager::TotalProgressEstimate(), 0.025);
    DataSyncManager::JSONUpdate(5, 0);
    EXPECT_DOUBLE_EQ(DataSyncManager::TotalProgressEstimate(), 0.0);
    DataSyncManager::ResetForTesting();
}

TEST_F(DataSync, FullThenIncrementalSyncWritesCatalogueAndPictures) {
    mServer.SetReply(
        "/product/dataSyncPackage",
        JsonReply(200, Package(Product(kAlbum, "Album 10x10", RestConnector::ServiceUrl() + "/album.jpg") +
                               "," + Product(kCover, "Cover", ""))));
    Sync();
    EXPECT_EQ(DataSyncManager::CurrentState(), DataSyncManager::ProgressStates::Finished);
    EXPECT_EQ(Column(std::string("SELECT Name FROM Company WHERE Id='") + kLab + "'"),
              std::vector<std::string>{"Bravo Lab"});
    EXPECT_EQ(
        Column(std::string("SELECT Name || '|' || LastModified || '|' || Active || '|' || Direct || '|' || "
                           "Units || '|' || Width FROM PrintSize WHERE Id='") +
               kAlbum + "'"),
        std::vector<std::string>{"Album 10x10|2015-03-07 09:05:00|1|0|Inches|20.0"});
    EXPECT_EQ(Column(std::string("SELECT ProductB FROM ProductLink WHERE Id='l1'")),
              std::vector<std::string>{kCover});
    EXPECT_EQ(Column("SELECT StringVal || '|' || DblVal || '|' || DateVal FROM ProductMeta WHERE Id='m1'"),
              std::vector<std::string>{"Kid's Album|9.975|1970-01-01 00:00:00"});
    EXPECT_TRUE(std::filesystem::exists(Data() / "DirectLogos" / (std::string(kLab) + ".jpg")));
    EXPECT_TRUE(std::filesystem::exists(Data() / "Templates" / (std::string(kAlbum) + ".jpg")));
    EXPECT_FALSE(std::filesystem::exists(Data() / "Templates" / (std::string(kCover) + ".jpg")));
    ASSERT_TRUE(mManager->CompaniesLastUpdated());
    const std::string companies = mManager->CompaniesLastUpdated()->SQLDateTimeUtc();

    const Date since = mManager->PrintSizesLastUpdated();
    Sync();
    std::string expected = "/product/dataSyncPackage?lastModified=" + since.SQLDateTimeUtc();
    expected.replace(expected.find(' '), 1, "%20");
    const auto requests = mServer.RequestsFor("/product/dataSyncPackage");
    EXPECT_EQ(requests.back().Target, expected);
    EXPECT_NE(requests.back().Target.find("lastModified=20"), std::string::npos) << "not the 1970 date";
    std::string users = "/users/query?userType=PARTNER&lastModified=" + companies;
    users.replace(users.find(' '), 1, "%20");
    EXPECT_EQ(mServer.RequestsFor("/users/query").back().Target, users);
}

// A new installation offers the built-in labs and sizes until the service's catalogue arrives:
// the first sync takes their place in the offers (a built-in size the service sends again stays,
// as the service sent it), and a later sync, which sends only what changed, retires nothing.
// Albums and galleries designed on a built-in size keep it: its row, name and dimensions stay,
// so a wall's canvases are neither "Not Found" nor priced at nothing.
TEST_F(DataSync, TheFirstSyncReplacesTheBuiltInCatalogueInTheOffersAndKeepsItsSizesKnown) {
    constexpr const char* kWhcc = "67F8933F-354F-41C0-A3DA-6BC25AEC6D5A";
    constexpr const char* kKeptSize = "83B46D2D-8431-4AE0-99AB-032DB9139BBC";          // a built-in WHCC size
    constexpr const char* kDesignedAlbumSize = "797BCFE3-0B40-48DA-BD87-A96CBE86F5C7"; // H&H 12x12
    const std::string designedCanvas = ::BuiltInCatalogue::WallArtSizes().front().id;
    auto& settings = SettingsManager::Instance();
    const auto count = [&](const std::string& sql) { return std::stoi(Column(sql).at(0)); };
    const int builtIn = count("SELECT COUNT(*) FROM PrintSize");
    ASSERT_GT(builtIn, 100) << "a fresh installation has the built-in catalogue";
    ASSERT_EQ(count(std::string("SELECT COUNT(*) FROM Company WHERE Id='") + kWhcc + "'"), 1);
    const auto canvasBefore = settings.GetCanvasSize(Guid(designedCanvas), false);
    ASSERT_NE(canvasBefore, nullptr);

    mServer.SetReply("/product/dataSyncPackage",
                     JsonReply(200, Package(Product(kAlbum, "Album 10x10", "") + "," +
                                            Product(kKeptSize, "Pressbook 5x5", ""))));
    Sync();
    EXPECT_EQ(Column("SELECT Id FROM PrintSize WHERE Active = 1 ORDER BY Id"),
              (std::vector<std::string>{kAlbum, kKeptSize}));
    EXPECT_EQ(
        Column(std::string("SELECT Name || '|' || VendorId FROM PrintSize WHERE Id='") + kKeptSize + "'"),
        std::vector<std::string>{std::string("Pressbook 5x5|") + kLab});
    std::vector<std::string> offeredLabs;
    for (const auto& lab : settings.GetAlbumCompanies(false))
        offeredLabs.push_back(lab->Id().GuidString());
    EXPECT_EQ(offeredLabs, std::vector<std::string>{kLab}) << "the built-in labs leave the offers";
    EXPECT_TRUE(settings.GetCanvasPrintCompanies(false).empty());

    const auto album = settings.GetPrintSize(Guid(kDesignedAlbumSize));
    ASSERT_NE(album, nullptr) << "an album designed on a built-in size lost it";
    EXPECT_EQ(album->Name, "12x12 Album");
    EXPECT_NE(settings.GetPrintCompany(album->VendorId), nullptr) << "the album's lab is unknown";
    const auto canvas = settings.GetCanvasSize(Guid(designedCanvas), false);
    ASSERT_NE(canvas, nullptr) << "a gallery's canvas would be \"Not Found\"";
    EXPECT_EQ(canvas->Name, canvasBefore->Name);
    EXPECT_EQ(canvas->Width(), canvasBefore->Width());
    EXPECT_EQ(canvas->Height(), canvasBefore->Height());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PrintSize"), builtIn + 1) << "nothing is deleted";

    mServer.SetReply("/product/dataSyncPackage", JsonReply(200, Package(Product(kCover, "Cover", ""))));
    Sync();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PrintSize WHERE Active = 1"), 3)
        << "a later sync adds to the catalogue";
}

TEST_F(DataSync, ABadRowRollsItsBatchBackAndKeepsTheDate) {
    Execute("CREATE TRIGGER RejectBad BEFORE INSERT ON PrintSize WHEN NEW.Name = 'Bad' "
            "BEGIN SELECT RAISE(ABORT, 'rejected'); END");
    mManager->SetPrintSizesLastUpdated(Date::FromSQLDateTimeUtc("2023-05-12 10:00:00").value());
    mServer.SetReply("/product/dataSyncPackage", JsonReply(200, Package(Product(kAlbum, "Album", "") + "," +
                                                                        Product(kCover, "Bad", ""))));
    Sync();
    EXPECT_TRUE(Column(std::string("SELECT Id FROM PrintSize WHERE Id='") + kAlbum + "'").empty());
    EXPECT_TRUE(LogContains("Unable to persist PrintSize: "));
    EXPECT_EQ(DataSyncManager::CurrentState(), DataSyncManager::ProgressStates::Finished);
    EXPECT_EQ(SettingsManager::Instance().GetPreference("PrintSizesLastUpdated").ToText(),
              "2023-05-12 10:00:00");
}

// The package carries the current links and metadata of each size it lists, so a stored size
// that comes again loses the ones the service dropped; a batch that fails keeps them all.
TEST_F(DataSync, UpdatedPrintSizeLosesItsDroppedLinksAndMetadataOnlyWhenItsBatchCommits) {
    constexpr const char* kOther = "2b3c4d5e-0000-4000-8000-000000000002";
    auto linksAndMetas = [&] {
        return Column("SELECT Id FROM ProductLink UNION ALL SELECT Id FROM ProductMeta ORDER BY 1");
    };
    mServer.SetReply("/product/dataSyncPackage",
                     JsonReply(200, Package(Product(kAlbum, "Album", "") + "," + Product(kCover, "Cover", ""),
                                            Link("l1", kAlbum, kCover) + "," + Link("l2", kAlbum, kOther) +
                                                "," + Link("l3", kCover, kOther),
                                            Meta("m1", kAlbum, "one") + "," + Meta("m2", kAlbum, "two"))));
    Sync();
    ASSERT_EQ(linksAndMetas(), (std::vector<std::string>{"l1", "l2", "l3", "m1", "m2"}));
    const std::string date = SettingsManager::Instance().GetPreference("PrintSizesLastUpdated").ToText();

    Execute("CREATE TRIGGER RejectBad BEFORE INSERT ON PrintSize WHEN NEW.Name = 'Bad' "
            "BEGIN SELECT RAISE(ABORT, 'rejected'); END");
    mServer.SetReply("/product/dataSyncPackage",
                     JsonReply(200, Package(Product(kAlbum, "Album 2", "") + "," + Product(kOther, "Bad", ""),
                                            Link("l1", kAlbum, kCover), Meta("m1", kAlbum, "one"))));
    Sync();
    EXPECT_EQ(linksAndMetas(), (std::vector<std::string>{"l1", "l2", "l3", "m1", "m2"}));
    EXPECT_EQ(Column(std::string("SELECT Name FROM PrintSize WHERE Id='") + kAlbum + "'"),
              std::vector<std::string>{"Album"});
    EXPECT_EQ(SettingsManager::Instance().GetPreference("PrintSizesLastUpdated").ToText(), date);

    Execute("DROP TRIGGER RejectBad");
    mServer.SetReply("/product/dataSyncPackage",
                     JsonReply(200, Package(Product(kAlbum, "Album 2", ""), Link("l1", kAlbum, kCover),
                                            Meta("m1", kAlbum, "one again"), kOther)));
    Sync();
    EXPECT_EQ(linksAndMetas(), (std::vector<std::string>{"l1", "l3", "m1"}))
        << "l3 starts at a size not sent";
    EXPECT_EQ(Column("SELECT StringVal FROM ProductMeta"), std::vector<std::string>{"one again"});
    // Replaced whole: without a size entry now, its size columns are back to their defaults.
    EXPECT_EQ(Column(std::string("SELECT Name || '|' || IFNULL(Units, '-') FROM PrintSize WHERE Id='") +
                     kAlbum + "'"),
              std::vector<std::string>{"Album 2|-"});
}

TEST_F(DataSync, RowOperationsStoreQuotesUnchangedAndUpdateOnlyTheKeyedRow) {
    {
        DatabaseTransaction transaction(PersistenceManager::Instance(),
                                        PersistenceManager::Instance().Access().AppDataDb());
        auto& db = transaction.Database();
        for (const char* id : {"it's", "other"})
            ASSERT_TRUE(DataSyncManager::InsertFromDict(db, "ProductLink",
                                                        {{"Id", id}, {"LinkType", "A'B"}, {"ProductA", "x"}}))
                << db.ErrorMessage();
        ASSERT_TRUE(DataSyncManager::UpdateFromDict(db, "ProductLink", "Id",
                                                    {{"LinkType", "C'D"}, {"Id", "it's"}, {"ProductB", "y"}}))
            << db.ErrorMessage();
        transaction.Commit();
    }
    EXPECT_EQ(Column("SELECT Id || '|' || LinkType || '|' || ProductA || '|' || IFNULL(ProductB, '-') "
                     "FROM ProductLink ORDER BY Id"),
              (std::vector<std::string>{"it's|C'D|x|y", "other|A'B|x|-"}));
}

TEST_F(DataSync, PackageThatIsMissingOrMalformedEndsTheRunCleanly) {
    struct Case {
        testsupport::ServerReply reply;
        DataSyncManager::ProgressStates state;
    };
    const Case cases[] = {
        {JsonReply(500, "{}"), DataSyncManager::ProgressStates::Downloading},
        {JsonReply(200, ""), DataSyncManager::ProgressStates::Downloading},
        {JsonReply(200, "[]"), DataSyncManager::ProgressStates::Finished},
        {HtmlReply(200, "<html>maintenance</html>"), DataSyncManager::ProgressStates::Finished},
        {JsonReply(200, R"({"productList":[{"id":"0f8fad5b-d9cb-469f-a165-70867728950e"}],)"
                        R"("productSizeList":[],"productLinkList":[],"productMetaList":[]})"),
         DataSyncManager::ProgressStates::Finished},
        // A time beyond what 64 bits of milliseconds hold.
        {JsonReply(200, ModifiedAt(Package(Product(kAlbum, "Album", "")), "1e30")),
         DataSyncManager::ProgressStates::Finished},
        {JsonReply(200, R"({"productList":[{"id":"x",)"), DataSyncManager::ProgressStates::Finished},
    };
    mManager->SetPrintSizesLastUpdated(Date::FromSQLDateTimeUtc("2023-05-12 10:00:00").value());
    for (const auto& c : cases) {
        mServer.SetReply("/product/dataSyncPackage", c.reply);
        Sync();
        EXPECT_EQ(DataSyncManager::CurrentState(), c.state) << c.reply.Body;
        EXPECT_FALSE(DataSyncManager::Syncing());
        EXPECT_EQ(SettingsManager::Instance().GetPreference("PrintSizesLastUpdated").ToText(),
                  "2023-05-12 10:00:00");
    }
    EXPECT_EQ(LogLinesWith("DataSyncPackage not received").size(), 2u);
}

TEST_F(DataSync, PrintSizeWithoutALabAsksForTheWholeCatalogue) {
    mManager->SetPrintSizesLastUpdated(Date::FromSQLDateTimeUtc("2023-05-12 10:00:00").value());
    EXPECT_EQ(mManager->PrintSizesLastUpdated().SQLDateTimeUtc(), "2023-05-12 10:00:00");
    const std::pair<const char*, const char*> cases[] = {{"Custom 8x10", "2023-05-12 10:00:00"},
                                                         {"A4", "1970-05-12 10:00:00"}};
    for (const auto& [name, expected] : cases) {
        Execute(std::string("INSERT OR REPLACE INTO PrintSize (Id, VendorId, Name) VALUES ('") + kCover +
                "', '00000000-0000-0000-0000-000000000000', '" + name + "')");
        EXPECT_EQ(mManager->PrintSizesLastUpdated().SQLDateTimeUtc(), expected) << name;
    }
}

// Ids from the service name picture files, here and in the wizards that show the stored records,
// so only well-formed GUIDs are taken: a lab or product whose id climbs out of its folder or is an
// absolute path (its first group "./../../" or "/tmp/orv") is not stored and touches nothing
// outside the folder, neither deleting a file there nor writing a picture. A lab whose time lies
// beyond the years a date holds is not stored either.
TEST_F(DataSync, RecordsWhoseIdNamesNoPlainFileOrWhoseTimeIsOutOfRangeAreRefused) {
    char unique[13];
    std::snprintf(unique, sizeof unique, "%012d", static_cast<int>(::getpid()));
    const std::string climbingProduct = "./../../-abcd-efgh-ijkl-mnopqrstuvwx";
    const std::string climbingLab = "./../../-lab0-efgh-ijkl-mnopqrstuvwx";
    const std::string absoluteProduct = std::string("/tmp/orv-abcd-efgh-ijkl-") + unique;
    const std::string absoluteLab = std::string("/tmp/orv-lab0-efgh-ijkl-") + unique;
    const auto planted = Data().parent_path() / "-abcd-efgh-ijkl-mnopqrstuvwx.jpg";
    const auto labAbove = Data().parent_path() / "-lab0-efgh-ijkl-mnopqrstuvwx.jpg";
    std::ofstream(planted) << "kept";
    const std::string logo = RestConnector::ServiceUrl() + "/logo.jpg";
    auto lab = [&](const std::string& id, const std::string& time) {
        return R"({"id":")" + id +
               R"(","companyName":"Lab","active":true,"direct":true,)"
               R"("lastModified":)" +
               time + R"(,"profileImageUrl":")" + logo + R"("})";
    };
    mServer.SetReply("/users/query", JsonReply(200, "[" + lab(climbingLab, "1425719100000") + "," +
                                                        lab(absoluteLab, "1425719100000") + "," +
                                                        lab(kCover, "-9223372036854775808") + "]"));
    const std::string album = RestConnector::ServiceUrl() + "/album.jpg";
    mServer.SetReply("/product/dataSyncPackage",
                     JsonReply(200, Package(Product(climbingProduct, "Climbing", "") + "," +
                                            Product(absoluteProduct, "Absolute", album) + "," +
                                            Product(kAlbum, "Album", album))));
    Sync();
    EXPECT_EQ(DataSyncManager::CurrentState(), DataSyncManager::ProgressStates::Finished);
    EXPECT_TRUE(std::filesystem::exists(planted));
    for (const auto& outside : {labAbove, std::filesystem::path(absoluteProduct + ".jpg"),
                                std::filesystem::path(absoluteLab + ".jpg")}) {
        EXPECT_FALSE(std::filesystem::exists(outside)) << outside;
        std::filesystem::remove(outside);
    }
    EXPECT_TRUE(std::filesystem::exists(Data() / "Templates" / (std::string(kAlbum) + ".jpg")));
    EXPECT_EQ(Column("SELECT Id FROM PrintSize WHERE Active = 1"), std::vector<std::string>{kAlbum});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Company WHERE Name = 'Lab'"), std::vector<std::string>{"0"});
    EXPECT_FALSE(std::filesystem::exists(Data() / "DirectLogos" / (std::string(kCover) + ".jpg")));
    EXPECT_EQ(LogLinesWith("Product with an invalid id skipped").size(), 2u);
    EXPECT_EQ(LogLinesWith("Partner lab with an invalid id skipped").size(), 2u);
    EXPECT_EQ(LogLinesWith("Partner lab with a time out of range skipped").size(), 1u);
}
