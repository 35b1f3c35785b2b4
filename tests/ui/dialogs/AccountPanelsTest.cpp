// The sign-in and registration panels of the online account: which entries they refuse and how
// they show it, and what they hand over.
#include "core/config/AppConfig.h"
#include "platform/WebBrowser.h"
#include "support/FlatUIFixture.h"
#include "ui/dialogs/CreateAccountPanel.h"
#include "ui/dialogs/LoginPanel.h"
#include "ui/popups/PopupHost.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr platform::Colour kGrey = 0x808080;
constexpr platform::Colour kRed = 0xC02020;

class AccountPanelsTest : public FlatUIFixture {
protected:
    AccountPanelsTest() {
        platform::SetURLHandlerForTesting([this](const std::string& url) { opened.push_back(url); });
    }
    ~AccountPanelsTest() override { platform::SetURLHandlerForTesting(nullptr); }

    template <typename T> std::shared_ptr<T> Show() {
        auto panel = OrvixPopup::Create<T>();
        popups.AddPopup(*root, panel);
        return panel;
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = MakeRoot(1000, 700);
    PopupHost popups;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(AccountPanelsTest, SignInRefusesAnEmptyFieldByItsRedCueAndThenHandsBothOver) {
    const auto login = Show<LoginPanel>();
    login->EmailField()->SetText("ann");
    login->Submit();
    EXPECT_FALSE(login->Closed());
    EXPECT_EQ(login->EmailField()->CueColor(), kGrey);
    EXPECT_EQ(login->PasswordField()->CueColor(), kRed);
    EXPECT_FALSE(login->ValueDictionary.HasKey("action"));

    login->PasswordField()->SetText(" Pa55 ");
    login->Submit();
    EXPECT_EQ(login->PasswordField()->CueColor(), kGrey);
    EXPECT_TRUE(login->Closed());
    EXPECT_FALSE(login->SubmitButton()->Enabled());
    EXPECT_EQ(login->ValueDictionary.Lookup<std::string>("email", {}), "ann") << "no form is asked for";
    EXPECT_EQ(login->TakePassword(), " Pa55 ") << "nothing is trimmed";
}

TEST_F(AccountPanelsTest, SignInLaysOutItsButtonsAndOpensTheAccountPages) {
    const auto login = Show<LoginPanel>();
    EXPECT_EQ(login->Header->Text(), "LOGIN");
    EXPECT_EQ(login->CreateAccountButton()->Bounds(), (platform::Rect{21, 204, 143, 36}));
    EXPECT_EQ(login->ForgotPasswordButton()->Left(), 184);
    EXPECT_EQ(login->SubmitButton()->Left(), 347);
    login->ForgotPasswordButton()->Action().Raise(*login->ForgotPasswordButton());
    login->CreateAccountButton()->Action().Raise(*login->CreateAccountButton());
    EXPECT_EQ(opened, (std::vector<std::string>{AppConfig::ResetPasswordUrl(), AppConfig::RegisterUrl()}));
    EXPECT_FALSE(login->Closed());
}

TEST_F(AccountPanelsTest, RegistrationMarksEveryRefusedFieldAtOnce) {
    const auto panel = Show<CreateAccountPanel>();
    panel->Submit();
    for (const auto& field : {panel->FirstNameField(), panel->LastNameField(), panel->EmailField(),
                              panel->PasswordField(), panel->PasswordConfirmField()})
        EXPECT_EQ(field->CueColor(), kRed) << field->CueText();
    EXPECT_EQ(panel->PasswordConfirmField()->CueText(), "CONFIRM PASSWORD");
    EXPECT_FALSE(panel->Closed());

    struct Case {
        std::string email;
        bool accepted;
    };
    for (const auto& c : {Case{"a@", true}, Case{"@example.org", false}, Case{"ann.example.org", false},
                          Case{"a@b@c", true}, Case{"   ", false}}) {
        panel->EmailField()->SetText(c.email);
        panel->ValidateFields();
        EXPECT_EQ(panel->EmailField()->CueColor(), c.accepted ? kGrey : kRed) << c.email;
        EXPECT_EQ(panel->EmailField()->CueText(), c.accepted ? "EMAIL ADDRESS" : "INVALID EMAIL ADDRESS")
            << c.email;
    }
    panel->EmailField()->SetText("");
    panel->ValidateFields();
    EXPECT_EQ(panel->EmailField()->CueText(), "EMAIL ADDRESS") << "an empty address is only red";
}

TEST_F(AccountPanelsTest, RegistrationComparesThePasswordsExactlyAndNeverHandsOverTheConfirmation) {
    const auto panel = Show<CreateAccountPanel>();
    panel->FirstNameField()->SetText("Ann");
    panel->LastNameField()->SetText("Smith");
    panel->EmailField()->SetText("ann@example.org");
    panel->PasswordField()->SetText("Secret");
    panel->PasswordConfirmField()->SetText("secret");
    panel->Submit();
    EXPECT_EQ(panel->PasswordConfirmField()->CueText(), "PASSWORDS MUST MATCH");
    EXPECT_EQ(panel->PasswordConfirmField()->CueColor(), kRed);
    EXPECT_EQ(panel->PasswordField()->CueColor(), kGrey);
    EXPECT_FALSE(panel->Closed());

    panel->PasswordConfirmField()->SetText("Secret");
    panel->Submit();
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(panel->Buttons().front()->Visible());
    EXPECT_EQ(panel->ValueDictionary.Lookup<std::string>("action", {}), "create");
    EXPECT_EQ(panel->ValueDictionary.Lookup<std::string>("lastName", {}), "Smith");
    EXPECT_EQ(panel->ValueDictionary.Lookup<std::string>("password", {}), "Secret");
    EXPECT_EQ(panel->ValueDictionary.Count(), 5u);
}

TEST_F(AccountPanelsTest, TheRegistrationLinkReadsOnTheFillAndChoosesSignInWithEmptyFields) {
    const auto panel = Show<CreateAccountPanel>();
    EXPECT_EQ(panel->Link()->Bounds(), (platform::Rect{20, 158, 406, 30}));
    EXPECT_NE(panel->Link()->TextColor(), 0xFFFF80u) << "pale yellow vanishes on the light fill";
    panel->Link()->Action().Raise(*panel->Link());
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(panel->ValueDictionary.Lookup<std::string>("action", {}), "login");
    EXPECT_FALSE(panel->ValueDictionary.HasKey("email"));
}
