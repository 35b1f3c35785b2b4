#include "support/ServiceFixture.h"

#include "core/log/AppLog.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/service/SystemConfig.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "platform/WebBrowser.h"
#include "support/media/JpegFiles.h"

#include <atomic>
#include <chrono>
#include <functional>

using testsupport::HtmlReply;
using testsupport::JsonReply;

namespace {

class RequestFrame : public testsupport::ServiceFixture {};

std::string SmallJpeg() {
    const auto picture = platform::Picture::Create(2, 2, 32);
    const auto graphics = picture->Graphics();
    graphics->SetForeColor(0x00FF8000);
    graphics->FillRect(0, 0, 2, 2);
    const auto bytes = picture->Encode(platform::Picture::FileFormat::JPEG, 90);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(RequestFrame, BuildUrlUsesTheServiceAddressAndEncodesBlanks) {
    EXPECT_EQ(RestConnector::BuildUrl("/users/query?id=a b c"),
              "https://127.0.0.1:" + std::to_string(mServer.Port()) + "/users/query?id=a%20b%20c");
    RestConnector::SetServicePortForTesting(0);
    EXPECT_EQ(RestConnector::BuildUrl("/health"), "https://127.0.0.1:8443/health");
    EXPECT_EQ(RestConnector::ServiceHost(), "127.0.0.1:8443");
}

TEST_F(RequestFrame, QueryValuesCannotAddParameters) {
    EXPECT_EQ(RestConnector::QueryValue("a b&admin=1+\xC3\xA9"), "a%20b%26admin%3D1%2B%C3%A9");
}

TEST_F(RequestFrame, EveryRequestCarriesTheServiceHeadersAndTheTokenIsNeverLogged) {
    mServer.SetReply("/health", JsonReply(500, "{}"));
    EXPECT_FALSE(RestConnector::IsOnline());
    const auto request = mServer.LastRequest();
    EXPECT_EQ(request.Header("access_token"), kToken);
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(mServer.Port()));
    EXPECT_EQ(request.Target, "/health");
    EXPECT_FALSE(LogContains(kToken));
    EXPECT_FALSE(LogContains(kToken.substr(0, 32)));
}

TEST_F(RequestFrame, HealthCheckNeedsStatusOkInAnyCase) {
    struct Case {
        testsupport::ServerReply reply;
        bool online;
    };
    for (const Case& c :
         {Case{JsonReply(200, ""), false}, Case{JsonReply(200, "{}"), false},
          Case{JsonReply(200, R"({"status":"down"})"), false},
          Case{HtmlReply(502, "<html><body>Bad Gateway</body></html>"), false},
          Case{JsonReply(200, "[1]"), false}, Case{JsonReply(200, R"({"status":"OK"})"), true},
          Case{JsonReply(503, R"({"status":"ok","hello":1,"database":"up"})"), true}}) {
        AppLog::ResetForTesting();
        mServer.SetReply("/health", c.reply);
        EXPECT_EQ(RestConnector::IsOnline(), c.online) << c.reply.Body;
        EXPECT_EQ(LogLinesWith("Server Connection Offline").size(), c.online ? 0u : 1u) << c.reply.Body;
    }
}

TEST_F(RequestFrame, HealthCheckGivesUpAfterThreeSilentSeconds) {
    mServer.SetReply("/health", testsupport::NoAnswerReply());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RestConnector::IsOnline());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 2.5);
    EXPECT_LT(seconds, 6.0);
}

TEST_F(RequestFrame, DownloadImageSendsTheTokenOnlyToTheServiceItself) {
    const std::string jpeg = SmallJpeg();
    mServer.SetReply("/logo.jpg", JsonReply(200, jpeg));
    const std::string port = std::to_string(mServer.Port());

    const auto picture = RestConnector::DownloadImage("https://127.0.0.1:" + port + "/logo.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(mServer.LastRequest().Header("access_token"), kToken);

    // The same server under another host name is another origin.
    mServer.ClearRequests();
    EXPECT_TRUE(RestConnector::DownloadImage("https://localhost:" + port + "/logo.jpg"));
    EXPECT_FALSE(mServer.LastRequest().HasHeader("access_token"));
    EXPECT_EQ(mServer.LastRequest().Header("Host"), "localhost:" + port);

    // An address that merely begins with the service's text goes nowhere.
    mServer.ClearRequests();
    EXPECT_FALSE(
        RestConnector::DownloadImage("https://127.0.0.1:" + port + "@localhost:" + port + "/logo.jpg"));
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(RequestFrame, DownloadFailuresAreLoggedAndGiveNoPicture) {
    mServer.SetReply("/missing.jpg", JsonReply(404, ""));
    mServer.SetReply("/broken.jpg", JsonReply(200, "not a picture"));
    mServer.SetReply("/private.jpg", JsonReply(403, ""));
    const std::string base = mServer.BaseUrl();
    EXPECT_FALSE(RestConnector::DownloadImage(base + "/missing.jpg"));
    EXPECT_TRUE(LogContains("ERROR: HTTPSecureSocket | There was an error retrieving an image from " + base +
                            "/missing.jpg Http Status 404"));
    EXPECT_FALSE(RestConnector::DownloadImage(base + "/broken.jpg"));
    EXPECT_TRUE(LogContains("There was an error retrieving an image from " + base + "/broken.jpg"));
    EXPECT_FALSE(RestConnector::DownloadS3Image(base + "/private.jpg"));
    EXPECT_TRUE(LogContains("ERROR: HTTP Status: 403"));
    EXPECT_FALSE(RestConnector::DownloadS3Image(base + "/broken.jpg"));
    EXPECT_TRUE(LogContains("DownloadS3: Picture can't be created: "));
}

// A downloaded picture whose header claims more pixels than one picture may take (the 462-byte
// JPEG a fuzzer found claims 18904 x 65496) is refused, and the log says why.
TEST_F(RequestFrame, ADownloadClaimingTooManyPixelsIsRefusedWithTheReason) {
    mServer.SetReply("/claims.jpg", JsonReply(200, testsupport::JpegClaimingSize(18904, 65496)));
    const std::string base = mServer.BaseUrl();
    const std::string reason =
        "The picture claims to be 18904 x 65496 pixels, more than the 2048 MB one picture may take";
    EXPECT_FALSE(RestConnector::DownloadS3Image(base + "/claims.jpg"));
    EXPECT_TRUE(LogContains("DownloadS3: Picture can't be created: " + reason));
    EXPECT_FALSE(RestConnector::DownloadImage(base + "/claims.jpg"));
    EXPECT_TRUE(
        LogContains("There was an error retrieving an image from " + base + "/claims.jpg: " + reason));
}

TEST_F(RequestFrame, CloudStoragePicturesGoWithoutServiceHeaders) {
    mServer.SetReply("/s3.jpg", JsonReply(200, SmallJpeg()));
    EXPECT_TRUE(RestConnector::DownloadS3Image(mServer.BaseUrl() + "/s3.jpg"));
    EXPECT_FALSE(mServer.LastRequest().HasHeader("access_token"));
}

TEST_F(RequestFrame, BrowserOpensOnlyHttpsAddresses) {
    std::vector<std::string> opened;
    platform::SetURLHandlerForTesting([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(RestConnector::OpenBrowserURL("https://example.com/offer"));
    EXPECT_FALSE(RestConnector::OpenBrowserURL("http://example.com/offer"));
    EXPECT_FALSE(RestConnector::OpenBrowserURL("file:///etc/passwd"));
    EXPECT_FALSE(RestConnector::OpenBrowserURL("javascript:alert(1)"));
    platform::SetURLHandlerForTesting(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/offer"}));
}

TEST_F(RequestFrame, EveryCallSendsTheServiceHeadersToItsPath) {
    mServer.SetDefaultReply(JsonReply(200, "{}"));
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    AccountIdentity::SetUserID(id);
    RoFile file;
    file.File = mHome.Root() / "missing.jpg";
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"/health", [] { RestConnector::IsOnline(); }},
        {"/users/query", [&] { RestConnector::GetUser(id); }},
        {"/users/insert", [] { RestConnector::CreateUser("a@b.c", "pw", "A", "B"); }},
        {"/users/updateLastLogin", [&] { RestConnector::UpdateLastLogin(id); }},
        {"/order/insert", [] { RestConnector::CreateOrder(GlobalDefs::EnumOrderType::Album, "v"); }},
        {"/orderItem/insert", [] { RestConnector::CreateOrderItem("o", "p", 1); }},
        {"/orderMeta/insert", [] { RestConnector::CreateOrderMeta("o", "k", 1, std::string("v")); }},
        {"/order/query", [&] { RestConnector::GetOrder(id); }},
        {"/order/getFileList", [&] { RestConnector::GetOrderFileList(id); }},
        {"/order/update", [] { RestConnector::UpdateOrder(RoOrder()); }},
        {"/order/attachFileMultipart", [&] { RestConnector::AttachFileToOrder("o", file); }},
        {"/systemConfig",
         [] {
             SystemConfig config;
             RestConnector::LoadSystemConfig(config);
         }},
        {"/campaign/userAd", [] { RestConnector::GetUserAd(); }},
        {"/userLog/insert", [] { RestConnector::SubmitErrorLog("u", "v", "c", "d"); }},
        {"/social/facebook/getSocialUsers", [] { RestConnector::GetFacebookAccounts("u"); }},
        {"/social/facebook/getPages", [] { RestConnector::GetFacebookPages("s"); }},
        {"/social/facebook/hasSocialUsers", [] { RestConnector::HasFacebookAccounts("u"); }},
        {"/social/facebook/isAuthorized", [] { RestConnector::IsFacebookAccountAuthorized("s"); }},
    };
    for (const auto& [path, call] : calls) {
        mServer.ClearRequests();
        call();
        const auto requests = mServer.RequestsFor(path);
        ASSERT_FALSE(requests.empty()) << path;
        EXPECT_EQ(requests.back().Header("access_token"), kToken) << path;
        EXPECT_EQ(requests.back().Header("Host"), "127.0.0.1:" + std::to_string(mServer.Port())) << path;
    }
    EXPECT_FALSE(LogContains(kToken.substr(0, 32)));
}

TEST_F(RequestFrame, CallsWorkFromWorkerThreads) {
    mServer.SetReply("/health", JsonReply(200, R"({"status":"ok"})"));
    std::atomic<int> online{0};
    std::vector<std::unique_ptr<platform::Thread>> workers;
    for (int i = 0; i < 3; ++i) {
        workers.push_back(std::make_unique<platform::Thread>("Worker" + std::to_string(i)));
        workers.back()->Start([&](std::stop_token) {
            if (RestConnector::IsOnline())
                ++online;
        });
    }
    for (auto& worker : workers)
        worker->Join();
    EXPECT_EQ(online, 3);
}

// A bounded download refuses a reply heavier than its bounds, or a picture whose header declares
// more pixels than they allow, before decoding it; within the bounds the picture comes.
TEST_F(RequestFrame, ABoundedCloudPictureIsRefusedBeforeDecodingWhenTooLargeOrTooHeavy) {
    const auto picture = platform::Picture::Create(300, 200, 32);
    const auto bytes = picture->Encode(platform::Picture::FileFormat::JPEG, 80);
    mServer.SetReply("/wide.jpg", JsonReply(200, std::string(bytes.begin(), bytes.end())));
    const std::string url = mServer.BaseUrl() + "/wide.jpg";
    struct Case {
        RestConnector::PictureBounds bounds;
        bool fetched;
        std::string logged;
    };
    for (const auto& c : {Case{{bytes.size(), 299, 200}, false, "the picture measures 300 x 200 pixels"},
                          Case{{bytes.size(), 300, 199}, false, "the picture measures 300 x 200 pixels"},
                          Case{{bytes.size() - 1, 300, 200}, false, "the reply is larger than"},
                          Case{{bytes.size(), 300, 200}, true, ""}}) {
        const auto fetched = RestConnector::DownloadS3Image(url, c.bounds);
        EXPECT_EQ(fetched != nullptr, c.fetched) << c.bounds.MaxWidth << " x " << c.bounds.MaxHeight;
        if (!c.logged.empty()) {
            EXPECT_TRUE(LogContains(c.logged));
        }
    }
}
