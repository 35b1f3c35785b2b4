// Signing in and registering against the loopback service: what becomes of the identity, and
// what the user is told otherwise.
#include "support/ServiceFixture.h"

#include "app/dashboard/AccountSignIn.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "support/ScriptedDialogs.h"
#include "support/TestApplication.h"
#include "ui/dialogs/CreateAccountPanel.h"
#include "ui/dialogs/LoginPanel.h"
#include "ui/widgets/FlatUITextField.h"

#include <memory>
#include <string>
#include <vector>

using testsupport::JsonReply;

namespace {

constexpr const char* kUserId = "0f8fad5b-d9cb-469f-a165-70867728950e";

class AccountSignInTest : public testsupport::ServiceFixture {
protected:
    testsupport::TestApplication application;
    testsupport::ScopedDialogs dialogs;
};

} // namespace

TEST_F(AccountSignInTest, ASignInKeepsTheAccountAndARefusalKeepsTheOldOne) {
    AccountIdentity::SetUserEmail("old@example.com");
    mServer.SetReply("/users/query", JsonReply(401, R"({"error":"bad credentials"})"));
    const auto refused = AccountSignIn::LogIn("ann@example.com", "wrong");
    EXPECT_EQ(refused.Kind, AccountSignIn::Outcome::Refused);
    EXPECT_EQ(refused.Message, AccountSignIn::kWrongCredentials);
    EXPECT_EQ(AccountIdentity::UserEmail(), "old@example.com");

    mServer.SetReply("/users/query", JsonReply(200, std::string(R"({"id":")") + kUserId + R"("})"));
    mServer.SetReply("/users/updateLastLogin", JsonReply(200, R"({"ok":true})"));
    const auto signedIn = AccountSignIn::LogIn("ann@example.com", "right");
    EXPECT_EQ(signedIn.Kind, AccountSignIn::Outcome::SignedIn);
    EXPECT_EQ(AccountIdentity::UserEmail(), "ann@example.com");
    EXPECT_EQ(AccountIdentity::UserID(), kUserId);
    EXPECT_EQ(mServer.LastRequest().Target, std::string("/users/updateLastLogin?userId=") + kUserId);
    EXPECT_FALSE(LogContains("right"));
}

TEST_F(AccountSignInTest, RegistrationReportsATakenAddressAndAMissingConnection) {
    mServer.SetReply("/users/insert", testsupport::NoAnswerReply());
    RestConnector::SetDefaultTimeout(1);
    EXPECT_EQ(AccountSignIn::Register("ann@example.com", "pw", "Ann", "Smith").Kind,
              AccountSignIn::Outcome::NoConnection);

    mServer.SetReply("/users/insert", JsonReply(201, std::string(R"({"id":")") + kUserId + R"("})"));
    mServer.SetReply("/users/updateLastLogin", JsonReply(200, R"({"ok":true})"));
    RestConnector::SetDefaultTimeout(10);
    EXPECT_EQ(AccountSignIn::Register("ann@example.com", "pw", "Ann", "Smith").Kind,
              AccountSignIn::Outcome::SignedIn);
    EXPECT_EQ(AccountIdentity::UserID(), kUserId);
}

TEST_F(AccountSignInTest, ThePanelsValuesAreAnsweredAndThePasswordLeavesThem) {
    mServer.SetReply("/users/query", JsonReply(200, std::string(R"({"id":")") + kUserId + R"("})"));
    mServer.SetReply("/users/updateLastLogin", JsonReply(200, R"({"ok":true})"));
    std::vector<std::shared_ptr<OrvixPopup>> shown;
    bool done = false;
    AccountSignIn::Show([&](const std::shared_ptr<OrvixPopup>& panel) { shown.push_back(panel); },
                        [&] { done = true; });
    ASSERT_EQ(shown.size(), 1u);
    const auto login = std::dynamic_pointer_cast<LoginPanel>(shown[0]);
    ASSERT_TRUE(login);
    login->EmailField()->SetText("ann@example.com");
    login->PasswordField()->SetText("pw");
    login->Submit();
    EXPECT_TRUE(done);
    EXPECT_FALSE(login->ValueDictionary.HasKey("password"));
    EXPECT_EQ(AccountIdentity::UserEmail(), "ann@example.com");

    auto link = OrvixPopup::Create<CreateAccountPanel>();
    link->LoginLink();
    EXPECT_EQ(AccountSignIn::Answer(*link), std::nullopt) << "the link asks for no call";
}

// An order or a share acts for the account: with nobody signed in it waits for the sign-in and
// then goes on once, after the panel's layer has gone; a signed-in account goes on at once.
TEST_F(AccountSignInTest, WhatActsForTheAccountWaitsForTheSignIn) {
    mServer.SetReply("/users/query", JsonReply(200, std::string(R"({"id":")") + kUserId + R"("})"));
    mServer.SetReply("/users/updateLastLogin", JsonReply(200, R"({"ok":true})"));
    AccountIdentity::SetUserID("");
    std::vector<std::shared_ptr<OrvixPopup>> shown;
    std::vector<std::string> happened;
    const auto show = [&](const std::shared_ptr<OrvixPopup>& panel) { shown.push_back(panel); };
    AccountSignIn::WhenSignedIn(
        show, [&] { happened.push_back("layer closed"); }, [&] { happened.push_back("ordered"); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(happened.empty()) << "went on with nobody signed in";
    const auto login = std::dynamic_pointer_cast<LoginPanel>(shown[0]);
    ASSERT_TRUE(login);
    login->EmailField()->SetText("ann@example.com");
    login->PasswordField()->SetText("pw");
    login->Submit();
    EXPECT_TRUE(Await([&] { return happened.size() == 2; }));
    EXPECT_EQ(happened, (std::vector<std::string>{"layer closed", "ordered"}));
    EXPECT_EQ(AccountIdentity::UserID(), kUserId);

    happened.clear();
    AccountSignIn::WhenSignedIn(
        show, [&] { happened.push_back("layer closed"); }, [&] { happened.push_back("ordered"); });
    EXPECT_EQ(shown.size(), 1u) << "a signed-in account was asked to sign in";
    EXPECT_EQ(happened, std::vector<std::string>{"ordered"});
}
