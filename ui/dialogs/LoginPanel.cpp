#include "ui/dialogs/LoginPanel.h"

#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

void LoginPanel::Build() {
    OrvixPopup::Build();
    SetWidth(kWidth);
    SetHeight(kHeight);
    AddHeader("Sign In");
    mEmail = AddField("Email", 70, 30);
    mPassword = AddField("Password", 115, 30);
    mPassword->SetPassword(true);
    const int buttonWidth = (Width() - 80) / 3;
    AddButton("Sign In", buttonWidth, UITheme::OrangeCapsuleStyle(0))->Action().Add([this](auto&) {
        Submit();
    });
    AddButton("Create Account", buttonWidth, UITheme::BlueCapsuleStyle(0));
    AddButton("Forgot Password", buttonWidth, UITheme::DarkCapsuleStyle(0));
}

void LoginPanel::Submit() {
    ValueDictionary.SetValue("action", std::string("login"));
    ValueDictionary.SetValue("email", mEmail->Text());
    ValueDictionary.SetValue("password", mPassword->Text());
    Close();
}

std::string LoginPanel::TakePassword() {
    auto password = ValueDictionary.Lookup<std::string>("password", {});
    ValueDictionary.Remove("password");
    return password;
}
