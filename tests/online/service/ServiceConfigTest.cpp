#include "support/ServiceFixture.h"

#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/service/SystemConfig.h"
#include "support/TempHome.h"

#include <filesystem>

using platform::JSONItem;
using testsupport::JsonReply;

namespace {

class ServiceConfig : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        mServer.SetReply("/health", JsonReply(200, R"({"status":"ok"})"));
    }
};

} // namespace

TEST_F(ServiceConfig, QualityComesFromTheServiceOnce) {
    mServer.SetReply(
        "/systemConfig",
        JsonReply(200, R"([{"metaKey":"other","intVal":1},{"metaKey":"directexportquality","intVal":85}])"));
    auto& config = SystemConfig::Instance();
    EXPECT_TRUE(config.Initialized());
    EXPECT_EQ(config.DirectExportQuality(), 85);
    EXPECT_EQ(config.DirectExportQuality(), 85);
    EXPECT_EQ(mServer.RequestsFor("/systemConfig").size(), 1u);
}

TEST_F(ServiceConfig, ReadFailuresKeepTheQualityAndTryAgain) {
    struct Case {
        testsupport::ServerReply reply;
        bool initialized;
        std::int32_t quality;
        bool logged;
    };
    for (const Case& c :
         {Case{JsonReply(200, R"({"metaKey":"DIRECTEXPORTQUALITY","intVal":85})"), false, 100, false},
          Case{JsonReply(200, R"([{"metaKey":"other","intVal":5}])"), true, 100, false},
          Case{JsonReply(200, R"([{"intVal":5},{"metaKey":"DIRECTEXPORTQUALITY","intVal":85}])"), false, 100,
               true},
          Case{JsonReply(500, "[]"), false, 100, false},
          Case{testsupport::HtmlReply(200, "<html>"), false, 100, true},
          // Out of the JPEG range: the built-in quality stands.
          Case{JsonReply(200, R"([{"metaKey":"DIRECTEXPORTQUALITY","intVal":0}])"), true, 100, false},
          Case{JsonReply(200, R"([{"metaKey":"DIRECTEXPORTQUALITY","intVal":150}])"), true, 100, false}}) {
        AppLog::ResetForTesting();
        SystemConfig::ResetForTesting();
        mServer.SetReply("/systemConfig", c.reply);
        mServer.ClearRequests();
        auto& config = SystemConfig::Instance();
        EXPECT_EQ(config.Initialized(), c.initialized) << c.reply.Body;
        EXPECT_EQ(config.DirectExportQuality(), c.quality) << c.reply.Body;
        EXPECT_EQ(LogContains("ERROR: Could not read system config."), c.logged) << c.reply.Body;
        // A configuration not yet read asks again on the next read of the quality.
        EXPECT_EQ(mServer.RequestsFor("/systemConfig").size(), c.initialized ? 1u : 2u) << c.reply.Body;
    }
}

TEST_F(ServiceConfig, OfflineServiceKeepsTheBuiltInQuality) {
    mServer.SetReply("/health", JsonReply(503, ""));
    EXPECT_EQ(SystemConfig::Instance().DirectExportQuality(), 100);
    EXPECT_FALSE(SystemConfig::Instance().Initialized());
    EXPECT_TRUE(mServer.RequestsFor("/systemConfig").empty());
}

TEST_F(ServiceConfig, UserAdIsAskedOnlyForASignedInAccount) {
    EXPECT_FALSE(RestConnector::GetUserAd());
    EXPECT_TRUE(mServer.RequestsFor("/campaign/userAd").empty());

    const std::string userId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    AccountIdentity::SetUserID(userId);
    mServer.SetReply("/campaign/userAd", JsonReply(200, R"({"imageUrl":"https://cdn/ad.jpg"})"));
    const auto ad = RestConnector::GetUserAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Value("imageUrl").ToText(), "https://cdn/ad.jpg");
    EXPECT_EQ(mServer.LastRequest().Target, "/campaign/userAd?userId=" + userId);

    mServer.SetReply("/campaign/userAd", JsonReply(200, R"({"error":"none"})"));
    EXPECT_FALSE(RestConnector::GetUserAd());
    EXPECT_TRUE(LogContains("Unable to acquire user ad for user " + userId + R"(: {"error":"none"})"));
}

TEST_F(ServiceConfig, ErrorLogIsSentAndAnyReplyReturned) {
    mServer.SetReply("/userLog/insert", JsonReply(500, R"({"error":"later"})"));
    const auto reply = RestConnector::SubmitErrorLog("u1", "OD 7.0", "FException", "trace\nLogfile:...");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Value("error").ToText(), "later");
    const JSONItem body = JSONItem::Parse(mServer.LastRequest().Body);
    EXPECT_EQ(
        body.ToString(),
        R"({"category":"FException","data":"trace\nLogfile:...","date":0,"id":"","userId":"u1","version":"OD 7.0"})");

    mServer.SetReply("/userLog/insert", JsonReply(201, ""));
    EXPECT_FALSE(RestConnector::SubmitErrorLog("u1", "OD 7.0", "FException", "x"));
    EXPECT_TRUE(LogContains("Unable to submit error log for user u1: "));
}

// The authority file an installation names is trusted when it holds a certificate; one that
// cannot be read or holds none is logged with the setting's name and ignored, and requests go
// on verifying the service's certificate as before.
TEST_F(ServiceConfig, TheInstallationsAuthorityFileIsTrustedOnlyWhenItHoldsACertificate) {
    const auto folder = mHome.Root() / "authorities";
    std::filesystem::create_directories(folder);
    testsupport::WriteFile(folder / "authority.pem", testsupport::HttpsTestServer::TestAuthorityPem());
    testsupport::WriteFile(folder / "notes.txt", "staging server, ask the operations team\n");
    testsupport::WriteFile(folder / "damaged.pem",
                           "-----BEGIN CERTIFICATE-----\n@@@@\n-----END CERTIFICATE-----\n");
    struct AuthorityRow {
        std::filesystem::path file;
        bool trusted;
        const char* logged;
    };
    const AuthorityRow rows[] = {
        {{}, false, nullptr},
        {folder / "authority.pem", true, nullptr},
        {folder / "missing.pem", false, "the file cannot be read"},
        {folder, false, "it is not a PEM certificate"},
        {folder / "notes.txt", false, "it is not a PEM certificate"},
        {folder / "damaged.pem", false, "it is not a PEM certificate"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file.string());
        AppLog::ResetForTesting();
        InstallationSettings::SetValueForTesting(RestConnector::kTrustedAuthoritySetting, row.file.string());
        EXPECT_EQ(RestConnector::TrustInstallationAuthority(), row.trusted);
        const auto refusals = LogLinesWith("Unable to trust the certificate authority");
        if (row.logged) {
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_NE(refusals[0].find(row.logged), std::string::npos) << refusals[0];
            EXPECT_NE(refusals[0].find(row.file.string()), std::string::npos) << refusals[0];
            EXPECT_NE(refusals[0].find(RestConnector::kTrustedAuthoritySetting), std::string::npos);
        } else {
            EXPECT_TRUE(refusals.empty());
        }
        EXPECT_TRUE(RestConnector::IsOnline());
    }
}

// A server whose certificate no trusted authority issued stays refused whatever the
// installation's authority file holds.
TEST_F(ServiceConfig, AnUntrustedServiceStaysRefusedWithAnAuthorityFile) {
    testsupport::HttpsTestServer untrusted(testsupport::HttpsTestServer::Identity::Untrusted);
    untrusted.SetReply("/health", JsonReply(200, R"({"status":"ok"})"));
    const auto file = mHome.Root() / "authority.pem";
    testsupport::WriteFile(file, testsupport::HttpsTestServer::TestAuthorityPem());
    InstallationSettings::SetValueForTesting(RestConnector::kTrustedAuthoritySetting, file.string());
    EXPECT_TRUE(RestConnector::TrustInstallationAuthority());
    RestConnector::SetServicePortForTesting(untrusted.Port());
    EXPECT_FALSE(RestConnector::IsOnline());
    EXPECT_TRUE(untrusted.Requests().empty());
    RestConnector::SetServicePortForTesting(mServer.Port());
}
