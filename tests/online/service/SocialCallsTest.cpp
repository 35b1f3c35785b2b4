#include "support/ServiceFixture.h"

#include "core/log/AppLog.h"
#include "online/service/RestConnector.h"
#include "platform/Encoding.h"
#include "platform/Picture.h"
#include "platform/WebBrowser.h"

using platform::JSONItem;
using testsupport::JsonReply;

namespace {

class SocialCalls : public testsupport::ServiceFixture {};

std::shared_ptr<platform::Picture> Picture() {
    auto picture = platform::Picture::Create(16, 16, 32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture->SetPixel(x, y, std::uint32_t((y * 16 + x) * 0x010203) & 0xFFFFFF);
    return picture;
}

std::shared_ptr<RoUserSocial> Account(const std::string& id, const std::string& provider, bool self) {
    auto account = std::make_shared<RoUserSocial>();
    account->Id = id;
    account->ProviderUserId = provider;
    account->IsTargetForSharing = self;
    auto page = std::make_shared<RoUserSocialPage>();
    page->Id = id + "-page";
    page->IsTargetForSharing = true;
    account->Pages.push_back(page);
    return account;
}

} // namespace

TEST_F(SocialCalls, AccountProbeTellsYesNoOrNoAnswer) {
    struct Case {
        testsupport::ServerReply reply;
        std::optional<bool> result;
    };
    for (const Case& c :
         {Case{JsonReply(200, ""), true}, Case{JsonReply(404, ""), false},
          Case{JsonReply(500, ""), std::nullopt}, Case{testsupport::HtmlReply(502, "<p>"), std::nullopt}}) {
        mServer.SetReply("/social/facebook/hasSocialUsers", c.reply);
        EXPECT_EQ(RestConnector::HasFacebookAccounts("u 1&x"), c.result) << c.reply.Status;
    }
    EXPECT_EQ(mServer.LastRequest().Target, "/social/facebook/hasSocialUsers?userId=u%201%26x");
    RestConnector::SetServicePortForTesting(1);
    EXPECT_EQ(RestConnector::HasFacebookAccounts("u"), std::nullopt);
}

TEST_F(SocialCalls, AuthorisationNeedsStatus200) {
    for (int status : {200, 401, 404}) {
        mServer.SetReply("/social/facebook/isAuthorized", JsonReply(status, ""));
        EXPECT_EQ(RestConnector::IsFacebookAccountAuthorized("s1"), status == 200);
    }
    RestConnector::SetServicePortForTesting(1);
    EXPECT_FALSE(RestConnector::IsFacebookAccountAuthorized("s1"));
}

TEST_F(SocialCalls, AccountListIsTheReplyUnlessEmptyOrAnError) {
    mServer.SetReply("/social/facebook/getSocialUsers", JsonReply(200, ""));
    EXPECT_FALSE(RestConnector::GetFacebookAccounts("u1"));
    EXPECT_EQ(LogLinesWith("Unable to acquire Facebook account list for user u1: ").size(), 1u);
    EXPECT_TRUE(AppLog::Lines().back().ends_with(": "));

    mServer.SetReply("/social/facebook/getSocialUsers", JsonReply(200, R"({"error":"expired"})"));
    EXPECT_FALSE(RestConnector::GetFacebookAccounts("u1"));
    EXPECT_TRUE(LogContains(R"(u1: {"error":"expired"})"));

    mServer.SetReply("/social/facebook/getSocialUsers", JsonReply(200, "[]"));
    const auto empty = RestConnector::GetFacebookAccounts("u1");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsArray());

    mServer.SetReply("/social/facebook/getPages", JsonReply(200, R"([{"id":"p"}])"));
    const auto pages = RestConnector::GetFacebookPages("s 1");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->Count(), 1u);
    EXPECT_EQ(mServer.LastRequest().Target, "/social/facebook/getPages?socialId=s%201");
}

TEST_F(SocialCalls, ShareSendsThePictureAndTheTargetMap) {
    mServer.SetReply(
        "/social/facebook/postPhotoJson",
        JsonReply(200, R"([{"socialId":"a1","pageId":"a1-page","PostUri":"https://fb/p/1","httpStatus":200,)"
                       R"("entityFound":true,"entityAuthorized":true}])"));
    const auto results = RestConnector::ShareOnFacebook(
        {Account("a1", "fb-a", true), Account("a2", "fb-b", false)}, "Our day", "image.jpg", Picture());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->PostUri, "https://fb/p/1");
    EXPECT_EQ(results[0]->HttpStatus, 200);
    EXPECT_TRUE(results[0]->EntityFound);
    EXPECT_TRUE(results[0]->EntityAuthorized);

    const auto request = mServer.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_TRUE(request.Header("Content-Type").starts_with("application/json"));
    EXPECT_EQ(request.Body.find('\n'), std::string::npos);
    EXPECT_EQ(request.Body.find("\\/"), std::string::npos);
    const JSONItem body = JSONItem::Parse(request.Body);
    EXPECT_EQ(body.Value("socialIdMap").ToString(), R"({"a1":"a1-page,fb-a","a2":"a2-page"})");
    EXPECT_EQ(body.Value("caption").ToText(), "Our day");
    EXPECT_EQ(body.Value("fileName").ToText(), "image.jpg");
    const std::string jpeg = platform::DecodeBase64(body.Value("base64").ToText()).value_or("");
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    const auto decoded = platform::Picture::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 16);
}

TEST_F(SocialCalls, ShareWithoutAPictureSendsNothing) {
    EXPECT_TRUE(RestConnector::ShareOnFacebook({}, "c", "image.jpg", nullptr).empty());
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(SocialCalls, ShareWithoutTargetsSendsAnEmptyMap) {
    mServer.SetReply("/social/facebook/postPhotoJson", JsonReply(200, "[]"));
    EXPECT_TRUE(RestConnector::ShareOnFacebook({}, "c", "image.jpg", Picture()).empty());
    EXPECT_EQ(JSONItem::Parse(mServer.LastRequest().Body).Value("socialIdMap").ToString(), "{}");
}

TEST_F(SocialCalls, ShareFailuresGiveNoResults) {
    for (const auto& reply : {JsonReply(200, ""), JsonReply(500, R"({"error":"token expired"})")}) {
        AppLog::ResetForTesting();
        mServer.SetReply("/social/facebook/postPhotoJson", reply);
        EXPECT_TRUE(
            RestConnector::ShareOnFacebook({Account("a1", "fb", true)}, "c", "image.jpg", Picture()).empty());
        EXPECT_TRUE(AppLog::Lines().empty());
    }
    for (const auto& reply :
         {JsonReply(200, R"({"socialId":"a1"})"), JsonReply(200, "[1]"),
          JsonReply(200, R"([{"socialId":"a1"},2])"), testsupport::HtmlReply(200, "<html>")}) {
        AppLog::ResetForTesting();
        mServer.SetReply("/social/facebook/postPhotoJson", reply);
        EXPECT_TRUE(
            RestConnector::ShareOnFacebook({Account("a1", "fb", true)}, "c", "image.jpg", Picture()).empty());
        EXPECT_EQ(LogLinesWith("Unable to share on Facebook: ").size(), 1u) << reply.Body;
    }
}

TEST_F(SocialCalls, ConnectOpensTheServicePageInTheBrowser) {
    std::vector<std::string> opened;
    platform::SetURLHandlerForTesting([&](const std::string& url) { opened.push_back(url); });
    RestConnector::SetServicePortForTesting(1);
    RestConnector::FacebookConnect("u 1");
    platform::SetURLHandlerForTesting(nullptr);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://127.0.0.1:1/social/facebook/OAuth/connect?userId=u%201"}));
}
