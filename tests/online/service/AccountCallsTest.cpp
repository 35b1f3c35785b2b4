#include "support/ServiceFixture.h"

#include "core/log/AppLog.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"

using platform::JSONItem;
using testsupport::JsonReply;

namespace {

class AccountCalls : public testsupport::ServiceFixture {};

using testsupport::kUserId;

} // namespace

TEST_F(AccountCalls, IdentityLivesInThePreferences) {
    EXPECT_EQ(AccountIdentity::UserID(), "");
    EXPECT_EQ(AccountIdentity::UserEmail(), "");
    AccountIdentity::SetUserID(kUserId);
    AccountIdentity::SetUserEmail("ann@example.com");
    EXPECT_EQ(mPreferences["UserID"], kUserId);
    EXPECT_EQ(mPreferences["UserEmail"], "ann@example.com");
    EXPECT_EQ(AccountIdentity::UserID(), kUserId);
    AccountIdentity::SetUserID("");
    EXPECT_EQ(AccountIdentity::UserID(), "");
}

TEST_F(AccountCalls, GetUserReadsTheRecordOrLogsTheFailure) {
    mServer.SetReply(
        "/users/query",
        JsonReply(200, R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","email":"a@b.c","userSalt":"s"})"));
    const auto user = RestConnector::GetUser(kUserId);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->EMail, "a@b.c");
    EXPECT_EQ(user->UserSalt, "");
    EXPECT_EQ(mServer.LastRequest().Target, std::string("/users/query?id=") + kUserId);

    mServer.SetReply("/users/query", JsonReply(404, R"({"error":"no such user","password":"pw-hash"})"));
    EXPECT_FALSE(RestConnector::GetUser(kUserId));
    const auto lines =
        LogLinesWith(std::string("Unable to retrieve user detials from server ") + kUserId + ": ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("pw-hash"), std::string::npos);

    // An error page is a failure, and only its beginning goes to the log.
    AppLog::ResetForTesting();
    mServer.SetReply("/users/query",
                     testsupport::HtmlReply(200, "<html>" + std::string(100000, 'x') + "</html>"));
    EXPECT_FALSE(RestConnector::GetUser(kUserId));
    const auto pageLines = LogLinesWith("Unable to retrieve user detials from server ");
    ASSERT_EQ(pageLines.size(), 1u);
    EXPECT_LT(pageLines[0].size(), 5000u);
    EXPECT_TRUE(pageLines[0].ends_with(" [...]"));
}

TEST_F(AccountCalls, IdsThatAreNotServiceIdsAreNeverSent) {
    mServer.ClearRequests();
    EXPECT_FALSE(RestConnector::GetUser("x&admin=true"));
    RestConnector::UpdateLastLogin("../../etc");
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(AccountCalls, LogInEncodesItsValuesAndReturnsTheReply) {
    mServer.SetReply("/users/query", JsonReply(200, R"({"id":"u"})"));
    const auto reply = RestConnector::LogIn("ann smith@example.com", "p w&x=1");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Value("id").ToText(), "u");
    EXPECT_EQ(mServer.LastRequest().Target,
              "/users/query?password=p%20w%26x%3D1&email=ann%20smith%40example.com");
}

TEST_F(AccountCalls, LogInRefusedLogsTheAddressAndReplyButNeverThePassword) {
    const std::string refusal = R"({"error":"bad credentials"})";
    mServer.SetReply("/users/query", JsonReply(401, refusal));
    EXPECT_FALSE(RestConnector::LogIn("ann@example.com", "hunter2-secret"));
    const auto lines = LogLinesWith("Unable to log in with email ann@example.com: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(refusal));
    EXPECT_FALSE(LogContains("hunter2-secret"));
}

TEST_F(AccountCalls, LogInWithoutAConnectionMarksTheReply) {
    mServer.SetReply("/users/query", testsupport::NoAnswerReply());
    RestConnector::SetDefaultTimeout(1);
    const auto reply = RestConnector::LogIn("ann@example.com", "pw");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ToString(), R"({"orvixError":"connection"})");
    EXPECT_TRUE(AppLog::Lines().empty());
}

TEST_F(AccountCalls, RegistrationSendsAFullUserRecord) {
    mServer.SetReply("/users/insert", JsonReply(201, R"({"id":"new"})"));
    const auto reply = RestConnector::CreateUser("ann@example.com", "pw", "Ann", "Smith");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Value("id").ToText(), "new");
    const auto request = mServer.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    const JSONItem body = JSONItem::Parse(request.Body);
    EXPECT_EQ(body.Count(), 15u);
    EXPECT_EQ(body.Value("userType").ToText(), "USER");
    EXPECT_EQ(body.Value("email").ToText(), "ann@example.com");
    EXPECT_EQ(body.Value("password").ToText(), "pw");
    EXPECT_EQ(body.Value("active").ToString(), "false");
    EXPECT_EQ(body.Value("direct").ToString(), "false");
    for (const char* time : {"createdDate", "lastModified", "lastLogin"})
        EXPECT_EQ(body.Value(time).ToString(), "0");
    for (const char* empty : {"id", "companyName", "profileImageUrl", "userSalt"})
        EXPECT_EQ(body.Value(empty).ToString(), "\"\"");
    const JSONItem& image = body.Value("profileImage");
    ASSERT_TRUE(image.IsObject());
    EXPECT_EQ(image.Count(), 17u);
    EXPECT_EQ(image.Value("fileName").ToText(), "");
    EXPECT_FALSE(LogContains("\"pw\""));
}

TEST_F(AccountCalls, RegistrationOfATakenAddressIsMarked) {
    auto taken = JsonReply(409, R"({"error":"duplicate"})");
    taken.Headers.emplace_back("X-Error", "Duplicate entry for key 'email_unique'");
    mServer.SetReply("/users/insert", taken);
    const auto reply = RestConnector::CreateUser("ann@example.com", "pw", "Ann", "Smith");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Value("orvixError").ToText(), "email");
    EXPECT_EQ(reply->Value("error").ToText(), "duplicate");

    AppLog::ResetForTesting();
    mServer.SetReply("/users/insert", JsonReply(400, R"({"error":"refused"})"));
    EXPECT_FALSE(RestConnector::CreateUser("ann@example.com", "pw", "Ann", "Smith"));
    EXPECT_TRUE(AppLog::Lines().empty());
}

TEST_F(AccountCalls, LastLoginIsSentOnlyForASignedInAccount) {
    RestConnector::UpdateLastLogin("");
    EXPECT_TRUE(mServer.Requests().empty());
    mServer.SetReply("/users/updateLastLogin", JsonReply(200, R"({"error":"late"})"));
    RestConnector::UpdateLastLogin(kUserId);
    const auto request = mServer.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, std::string("/users/updateLastLogin?userId=") + kUserId);
    EXPECT_EQ(LogLinesWith(R"({"error":"late"})").size(), 1u);
}
