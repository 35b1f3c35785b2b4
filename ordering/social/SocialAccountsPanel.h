#pragma once
// The share popup's list of the linked accounts, each followed by its pages, every row a choice
// of target (a click toggles it), with "Add Account" (links a further account in the web browser,
// after saying what to do) and "Refresh" (loads the accounts again: every one chosen anew) under
// it. Errors of the two buttons are shown and logged. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

class FlatUIListBox;
class UsersFacebook;
namespace v7Controls {
class CapsuleButton;
}

class SocialAccountsPanel : public FlatUIObject {
public:
    inline static constexpr const char* AddAccountButtonText = "Add Account";
    inline static constexpr const char* AddAccountButtonToolTip =
        "Authorize another social account for use with Orvix Software";
    inline static constexpr const char* AddAccountErrString =
        "An error occurred while adding a new social account.";
    inline static constexpr const char* FacebookLogIn =
        "Please go to your Internet browser and login to the Facebook account that you wish to add, then "
        "click OK.";
    inline static constexpr const char* kClickRefresh =
        "After granting Orvix Software the required permissions for sharing to Facebook from within Orvix "
        "Vuzedido, press the 'Refresh' button below the account list to show the account that was just "
        "authorized.";
    inline static constexpr const char* RefreshAccountsErrString =
        "An error occurred while refreshing the social accounts list.";
    inline static constexpr const char* RefreshButtonText = "Refresh";
    inline static constexpr const char* RefreshButtonToolTip =
        "Reload the account list to display newly added accounts.";

    explicit SocialAccountsPanel(std::shared_ptr<UsersFacebook> facebook);

    const std::shared_ptr<UsersFacebook>& Facebook() const { return mFacebook; }
    const std::shared_ptr<FlatUIListBox>& AccountsList() const { return mAccountsList; }
    // Rows for the current accounts and their pages.
    void BuildAccountsList();
    void AddAccountButtonPressed();
    void RefreshButtonPressed();

protected:
    void Event_Open() override;
    void Event_Resized() override;

private:
    void SizeComponents();

    std::shared_ptr<UsersFacebook> mFacebook;
    std::shared_ptr<FlatUIListBox> mAccountsList;
    std::shared_ptr<v7Controls::CapsuleButton> mAddAccountButton;
    std::shared_ptr<v7Controls::CapsuleButton> mRefreshButton;
};
