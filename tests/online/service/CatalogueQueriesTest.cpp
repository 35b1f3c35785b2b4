#include "support/ServiceFixture.h"

#include "online/service/RestConnector.h"
#include "online/service/RestConnectorCatalogue.h"
#include "persistence/settings/PrintSize.h"
#include "platform/MainThread.h"

#include <chrono>
#include <optional>

using testsupport::HtmlReply;
using testsupport::JsonReply;

namespace {

class CatalogueQueries : public testsupport::ServiceFixture {};

constexpr const char* kProductId = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kVendorId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

} // namespace

TEST_F(CatalogueQueries, PartnerQueriesReturnTheReplyUnlessItFails) {
    struct Case {
        testsupport::ServerReply reply;
        bool returned;
    };
    const Case cases[] = {
        {JsonReply(200, "[]"), true},
        {JsonReply(500, "{}"), true},
        {JsonReply(200, R"({"error":"denied"})"), false},
        {JsonReply(200, ""), false},
        {HtmlReply(200, "<html>down</html>"), false},
    };
    for (const auto& c : cases) {
        mServer.SetReply("/users/query", c.reply);
        EXPECT_EQ(RestConnector::GetPartnerCompanies().has_value(), c.returned) << c.reply.Body;
    }
    EXPECT_EQ(LogLinesWith("Unable to retrieve full company list: ").size(), 3u);
    EXPECT_TRUE(LogContains(R"(Unable to retrieve full company list: {"error":"denied"})"));
    EXPECT_EQ(mServer.LastRequest().Target, "/users/query?userType=PARTNER");
}

TEST_F(CatalogueQueries, ChangesSinceADateAskWithItsUtcText) {
    mServer.SetReply("/users/query", JsonReply(200, R"([{"id":"x"}])"));
    const Date since = Date::FromSQLDateTimeUtc("2024-03-01 14:05:09").value();
    const auto reply = RestConnector::GetPartnerCompaniesSince(since);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Count(), 1u);
    EXPECT_EQ(mServer.LastRequest().Target,
              "/users/query?userType=PARTNER&lastModified=2024-03-01%2014:05:09");
}

TEST_F(CatalogueQueries, ProductSizeNeedsStatus200) {
    mServer.SetReply("/productSize/query", JsonReply(404, R"({"message":"none"})"));
    EXPECT_FALSE(RestConnector::GetProductSize(Guid(kProductId)));
    EXPECT_TRUE(LogContains(R"(Unable to retrieve productSize by ProductId (404: {"message":"none"})"));
    EXPECT_EQ(mServer.LastRequest().Target, std::string("/productSize/query?productId=") + kProductId);
}

TEST_F(CatalogueQueries, PrintSizeIsBuiltFromProductAndSizeRecord) {
    mServer.SetReply("/product/query",
                     JsonReply(200, std::string(R"({"id":")") + kProductId + R"(","vendorId":")" + kVendorId +
                                        R"(","name":"Album 10x10","active":true,"direct":true,)"
                                        R"("lastModified":1425719100000,"groupTag":"album"})"));
    mServer.SetReply("/productSize/query",
                     JsonReply(200, R"({"units":"Inches","width":20,"height":10,"dpi":300,"minPages":10})"));
    auto size = RestConnector::GetPrintSize(Guid(kProductId));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Id().GuidString(), kProductId);
    EXPECT_EQ(size->VendorId.GuidString(), kVendorId);
    EXPECT_EQ(size->Name, "Album 10x10");
    EXPECT_TRUE(size->Active);
    EXPECT_TRUE(size->Direct);
    EXPECT_EQ(size->LastModified->SQLDateTimeUtc(), "2015-03-07 09:05:00");
    EXPECT_EQ(size->Units(), "Inches");
    EXPECT_DOUBLE_EQ(size->Width(), 20.0);
    EXPECT_EQ(size->MinPages, 10);
    EXPECT_EQ(size->PixelWidth(), 6000);

    // Without a size record the product's fields stay and the sizes are zero.
    mServer.SetReply("/productSize/query", JsonReply(404, "{}"));
    size = RestConnector::GetPrintSize(Guid(kProductId));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Name, "Album 10x10");
    EXPECT_EQ(size->Units(), "");
    EXPECT_DOUBLE_EQ(size->Width(), 0.0);
    EXPECT_EQ(size->Dpi(), 0);

    mServer.ClearRequests();
    mServer.SetReply("/product/query", JsonReply(500, "{}"));
    EXPECT_FALSE(RestConnector::GetPrintSize(Guid(kProductId)));
    EXPECT_TRUE(mServer.RequestsFor("/productSize/query").empty());
}

TEST_F(CatalogueQueries, PackageReplyReachesTheHandlerOnceEvenWithoutAConnection) {
    mServer.SetReply("/product/dataSyncPackage", JsonReply(200, R"({"productList":[]})"));
    std::optional<std::pair<int, std::string>> got;
    RestConnector::RequestDataSyncPackage(
        Date::FromSQLDateTimeUtc("1970-05-12 10:00:00").value(),
        [&](int status, const std::string& body) { got.emplace(status, body); });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return got.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(got->first, 200);
    EXPECT_EQ(got->second, R"({"productList":[]})");
    EXPECT_EQ(mServer.LastRequest().Target, "/product/dataSyncPackage?lastModified=1970-05-12%2010:00:00");
    EXPECT_EQ(mServer.LastRequest().Header("access_token"), kToken);

    got.reset();
    RestConnector::SetServicePortForTesting(1); // nothing listens there
    RestConnector::RequestDataSyncPackage(
        Date(), [&](int status, const std::string& body) { got.emplace(status, body); });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return got.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(got->first, 0);
}
