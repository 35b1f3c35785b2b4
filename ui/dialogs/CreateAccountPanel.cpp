#include "ui/dialogs/CreateAccountPanel.h"

#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

namespace {

void Refuse(FlatUITextField& field, const char* cueText = nullptr) {
    if (cueText)
        field.SetCueText(cueText);
    field.SetCueColor(CreateAccountPanel::kRefusedCueColor);
}

} // namespace

void CreateAccountPanel::Build() {
    OrvixPopup::Build();
    SetHeight(kHeight);
    AddHeader(HeaderText);
    Body->SetText(BodyText);
    mFirstName = AddField(FirstNameText, 200, 30);
    mLastName = AddField(LastNameText, 236, 30);
    mEmail = AddField(EmailText, 272, 30);
    mPassword = AddField(PasswordText, 308, 30);
    mPassword->SetPassword(true);
    mPasswordConfirm = AddField(ConfirmPasswordText, 344, 30);
    mPasswordConfirm->SetPassword(true);
    const int buttonWidth = (Width() - 40 - 12) / 3;
    auto submit = AddButton(RegisterText, buttonWidth, UITheme::OrangeCapsuleStyle(0));
    submit->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    submit->Action().Add([this](v7Controls::Button&) { Submit(); });
    mLink = AddLinkText(LoginText, Width() - 40);
    mLink->Action().Add([this](LinkText&) { LoginLink(); });
    mLink->SetTextAlign(FlatUILabel::Alignment::Left);
    mLink->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mLink->SetTop(158);
    mLink->SetHeight(30);
    mLink->SetMultiline(true);
    mLink->SetLeft(20);
    mLink->SetTextColor(kLinkColor);
}

void CreateAccountPanel::ResetCueText() {
    const std::pair<FlatUITextField*, const char*> cues[] = {{mLastName.get(), LastNameText},
                                                             {mFirstName.get(), FirstNameText},
                                                             {mEmail.get(), EmailText},
                                                             {mPassword.get(), PasswordText},
                                                             {mPasswordConfirm.get(), ConfirmPasswordText}};
    for (const auto& [field, cue] : cues) {
        field->SetCueText(cue);
        field->SetCueColor(kCueColor);
    }
}

bool CreateAccountPanel::ValidateFields() {
    ResetCueText();
    bool valid = true;
    for (const auto& field : {mLastName, mFirstName}) {
        if (field->Text().empty()) {
            Refuse(*field);
            valid = false;
        }
    }
    const auto& email = mEmail->Text();
    if (email.empty()) {
        Refuse(*mEmail);
        valid = false;
    } else if (const auto at = email.find('@'); at == std::string::npos || at == 0) {
        // Only a name before the first at sign is asked for; the service judges the rest.
        Refuse(*mEmail, InvalidEmailText);
        valid = false;
    }
    if (mPassword->Text().empty()) {
        Refuse(*mPassword);
        valid = false;
    }
    if (mPasswordConfirm->Text().empty()) {
        Refuse(*mPasswordConfirm);
        valid = false;
    } else if (mPasswordConfirm->Text() != mPassword->Text()) {
        Refuse(*mPasswordConfirm, PasswordsMustMatchText);
        valid = false;
    }
    if (!valid)
        Invalidate();
    return valid;
}

void CreateAccountPanel::SetValues() {
    ValueDictionary.SetValue("action", std::string("create"));
    ValueDictionary.SetValue("firstName", mFirstName->Text());
    ValueDictionary.SetValue("lastName", mLastName->Text());
    ValueDictionary.SetValue("email", mEmail->Text());
    ValueDictionary.SetValue("password", mPassword->Text());
}

void CreateAccountPanel::Submit() {
    if (!ValidateFields())
        return;
    SetValues();
    if (!Buttons().empty())
        Buttons().front()->SetVisible(false);
    Close();
}

void CreateAccountPanel::LoginLink() {
    ValueDictionary.SetValue("action", std::string("login"));
    Close();
}
