#pragma once
// The sign-in panel of the online service (510 x 260): e-mail address and password, and the
// buttons CREATE ACCOUNT and FORGOT PASSWORD, which open the account web site's pages in the
// browser, and LOG IN NOW. Submitting with both fields filled (nothing else is checked, nothing
// trimmed) leaves "action" = "login", "email" and "password" in ValueDictionary, disables the
// button and closes the panel; an empty field turns its cue red and keeps the panel open. The
// panel talks to no service: its opener reads the values. Main thread only.
#include "ui/popups/OrvixPopup.h"

#include <memory>
#include <string>

class LoginPanel : public OrvixPopup {
public:
    inline static constexpr const char* kHeaderText = "LOGIN";
    inline static constexpr const char* EmailText = "EMAIL ADDRESS";
    inline static constexpr const char* PasswordCueText = "PASSWORD";
    inline static constexpr const char* LoginText = "LOG IN NOW";
    inline static constexpr const char* PasswordButtonText = "FORGOT PASSWORD";
    inline static constexpr const char* RegisterButtonText = "CREATE ACCOUNT";
    static constexpr platform::Colour kRefusedCueColor = 0xC02020;
    static constexpr int kWidth = 510;
    static constexpr int kHeight = 260;

    // Made with OrvixPopup::Create<LoginPanel>().
    LoginPanel() : OrvixPopup(false, true) {}

    // Both cues back to their own text in grey.
    void ResetCueText();
    // Marks each empty field with a red cue; true when both are filled.
    bool ValidateFields();
    void SetValues();
    // LOG IN NOW: the values, a disabled button and a closed panel, once both fields are filled.
    void Submit();
    // The submitted password, removed from ValueDictionary so it does not outlive its one use
    // in a panel the opener may keep; empty once taken.
    std::string TakePassword();

    const std::shared_ptr<FlatUITextField>& EmailField() const { return mEmail; }
    const std::shared_ptr<FlatUITextField>& PasswordField() const { return mPassword; }
    const std::shared_ptr<v7Controls::CapsuleButton>& SubmitButton() const { return mSubmitButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& ForgotPasswordButton() const {
        return mForgotPasswordButton;
    }
    const std::shared_ptr<v7Controls::CapsuleButton>& CreateAccountButton() const {
        return mCreateAccountButton;
    }

protected:
    void Build() override;

private:
    std::shared_ptr<FlatUITextField> mEmail;
    std::shared_ptr<FlatUITextField> mPassword;
    std::shared_ptr<v7Controls::CapsuleButton> mSubmitButton;
    std::shared_ptr<v7Controls::CapsuleButton> mForgotPasswordButton;
    std::shared_ptr<v7Controls::CapsuleButton> mCreateAccountButton;
};
