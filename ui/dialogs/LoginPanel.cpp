#include "ui/dialogs/LoginPanel.h"

#include "core/config/AppConfig.h"
#include "platform/WebBrowser.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

void LoginPanel::Build() {
    OrvixPopup::Build();
    SetHeight(kHeight);
    SetWidth(kWidth);
    AddHeader(kHeaderText);
    mEmail = AddField(EmailText, 70, 50);
    mPassword = AddField(PasswordCueText, 130, 50);
    mPassword->SetPassword(true);
    const int buttonWidth = (Width() - 40 - 40) / 3;
    mSubmitButton = AddButton(LoginText, buttonWidth, UITheme::OrangeCapsuleStyle(0));
    mSubmitButton->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    mSubmitButton->Action().Add([this](v7Controls::Button&) { Submit(); });
    mForgotPasswordButton = AddButton(PasswordButtonText, buttonWidth, UITheme::BlueCapsuleStyle(0));
    mForgotPasswordButton->SetHoverStyle(UITheme::BlueCapsuleStyle(1));
    mForgotPasswordButton->Action().Add(
        [](v7Controls::Button&) { platform::ShowURL(AppConfig::ResetPasswordUrl()); });
    mCreateAccountButton = AddButton(RegisterButtonText, buttonWidth, UITheme::OrangeOutlineCapsuleStyle(0));
    mCreateAccountButton->SetHoverStyle(UITheme::OrangeOutlineCapsuleStyle(1));
    mCreateAccountButton->Action().Add(
        [](v7Controls::Button&) { platform::ShowURL(AppConfig::RegisterUrl()); });
}

void LoginPanel::ResetCueText() {
    mEmail->SetCueText(EmailText);
    mPassword->SetCueText(PasswordCueText);
    mEmail->SetCueColor(kCueColor);
    mPassword->SetCueColor(kCueColor);
}

bool LoginPanel::ValidateFields() {
    ResetCueText();
    bool valid = true;
    for (const auto& field : {mEmail, mPassword}) {
        if (field->Text().empty()) {
            field->SetCueColor(kRefusedCueColor);
            valid = false;
        }
    }
    if (!valid)
        Invalidate();
    return valid;
}

void LoginPanel::SetValues() {
    ValueDictionary.SetValue("action", std::string("login"));
    ValueDictionary.SetValue("email", mEmail->Text());
    ValueDictionary.SetValue("password", mPassword->Text());
}

void LoginPanel::Submit() {
    if (!ValidateFields())
        return;
    SetValues();
    mSubmitButton->SetEnabled(false);
    Close();
}

std::string LoginPanel::TakePassword() {
    auto password = ValueDictionary.Lookup<std::string>("password", {});
    ValueDictionary.Remove("password");
    return password;
}
