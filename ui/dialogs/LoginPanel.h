#pragma once
// The sign-in panel of the online service: e-mail and password fields with submit,
// forgot-password and create-account buttons. Submitting leaves "action" = "login", "email" and
// "password" in ValueDictionary and closes the panel.
#include "ui/popups/OrvixPopup.h"

#include <memory>
#include <string>

class LoginPanel : public OrvixPopup {
public:
    static constexpr int kWidth = 510;
    static constexpr int kHeight = 260;

    // Made with OrvixPopup::Create<LoginPanel>().
    LoginPanel() : OrvixPopup(false, true) {}

    // Stores the entered values and closes the panel.
    void Submit();
    // The submitted password, removed from ValueDictionary so it does not outlive its one use
    // in a panel the opener may keep; empty once taken.
    std::string TakePassword();

    const std::shared_ptr<FlatUITextField>& EmailField() const { return mEmail; }
    const std::shared_ptr<FlatUITextField>& PasswordField() const { return mPassword; }

protected:
    void Build() override;

private:
    std::shared_ptr<FlatUITextField> mEmail;
    std::shared_ptr<FlatUITextField> mPassword;
};
