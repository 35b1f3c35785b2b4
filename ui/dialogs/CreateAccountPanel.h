#pragma once
// The account registration panel of the online service (446 x 450): first and last name, e-mail
// address and a password typed twice, a REGISTER NOW button and a link for a user who already
// has an account. Submitting checks every field at once and marks each refused one by its cue
// (red; the address and the confirmation also reworded); when all pass it leaves "action" =
// "create", "firstName", "lastName", "email" and "password" in ValueDictionary, hides the button
// and closes. The link closes the panel with "action" = "login" alone. Nothing is trimmed; the
// confirmation must equal the password exactly, letter case included. The panel talks to no
// service: its opener reads the values. Main thread only.
#include "ui/popups/OrvixPopup.h"

#include <memory>
#include <string>

class CreateAccountPanel : public OrvixPopup {
public:
    inline static constexpr const char* HeaderText = "LET'S GET STARTED!";
    inline static constexpr const char* BodyText = "Thank you for using Orvix Vuzedido.  ";
    inline static constexpr const char* FirstNameText = "FIRST NAME";
    inline static constexpr const char* LastNameText = "LAST NAME";
    inline static constexpr const char* EmailText = "EMAIL ADDRESS";
    inline static constexpr const char* PasswordText = "CREATE PASSWORD";
    inline static constexpr const char* ConfirmPasswordText = "CONFIRM PASSWORD";
    inline static constexpr const char* RegisterText = "REGISTER NOW";
    inline static constexpr const char* LoginText =
        "If you have already installed Orvix Vuzedido on another computer, click here.";
    inline static constexpr const char* InvalidEmailText = "INVALID EMAIL ADDRESS";
    inline static constexpr const char* PasswordsMustMatchText = "PASSWORDS MUST MATCH";
    static constexpr platform::Colour kRefusedCueColor = 0xC02020;
    // The link is drawn on the panel's light fill, so it takes a dark orange that reads there.
    static constexpr platform::Colour kLinkColor = 0xA94718;
    static constexpr int kHeight = 450;

    // Made with OrvixPopup::Create<CreateAccountPanel>().
    CreateAccountPanel() : OrvixPopup(true, true) {}

    // Every field's cue back to its own text in grey.
    void ResetCueText();
    // Marks every refused field; true when all pass.
    bool ValidateFields();
    void SetValues();
    // REGISTER NOW.
    void Submit();
    // The link: "action" = "login", whatever the fields hold.
    void LoginLink();

    const std::shared_ptr<FlatUITextField>& FirstNameField() const { return mFirstName; }
    const std::shared_ptr<FlatUITextField>& LastNameField() const { return mLastName; }
    const std::shared_ptr<FlatUITextField>& EmailField() const { return mEmail; }
    const std::shared_ptr<FlatUITextField>& PasswordField() const { return mPassword; }
    const std::shared_ptr<FlatUITextField>& PasswordConfirmField() const { return mPasswordConfirm; }
    const std::shared_ptr<LinkText>& Link() const { return mLink; }

protected:
    void Build() override;

private:
    std::shared_ptr<FlatUITextField> mFirstName;
    std::shared_ptr<FlatUITextField> mLastName;
    std::shared_ptr<FlatUITextField> mEmail;
    std::shared_ptr<FlatUITextField> mPassword;
    std::shared_ptr<FlatUITextField> mPasswordConfirm;
    std::shared_ptr<LinkText> mLink;
};
