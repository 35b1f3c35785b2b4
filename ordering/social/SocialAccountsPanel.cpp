#include "ordering/social/SocialAccountsPanel.h"

#include "core/log/AppLog.h"
#include "online/social/UsersFacebook.h"
#include "ordering/social/SocialAccountDataTemplate.h"
#include "platform/Dialogs.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"

#include <exception>

namespace {

std::shared_ptr<v7Controls::CapsuleButton> OutlineButton(const char* caption, const char* tip) {
    auto button = std::make_shared<v7Controls::CapsuleButton>(UITheme::OrangeOutlineCapsuleStyle(0));
    button->SetHoverStyle(UITheme::OrangeOutlineCapsuleStyle(1));
    button->SetLabel(caption);
    button->SetToolTip(tip);
    button->SetWidth(120);
    return button;
}

} // namespace

SocialAccountsPanel::SocialAccountsPanel(std::shared_ptr<UsersFacebook> facebook)
    : mFacebook(std::move(facebook)) {
    mAccountsList = std::make_shared<FlatUIListBox>();
    ItemContainerProperties style;
    style.Margin = 3;
    style.Padding = 3;
    mAccountsList->SetItemContainerStyle(style);
    mAccountsList->SetBackColor(0xB3B3B3);
    mAccountsList->Reposition({20, 5, 0, 0});
    mAddAccountButton = OutlineButton(AddAccountButtonText, AddAccountButtonToolTip);
    mAddAccountButton->Action().Add([this](v7Controls::Button&) { AddAccountButtonPressed(); });
    mRefreshButton = OutlineButton(RefreshButtonText, RefreshButtonToolTip);
    mRefreshButton->Action().Add([this](v7Controls::Button&) { RefreshButtonPressed(); });
}

void SocialAccountsPanel::Event_Open() {
    AdoptChild(mAccountsList);
    AdoptChild(mAddAccountButton);
    AdoptChild(mRefreshButton);
    SizeComponents();
}

void SocialAccountsPanel::Event_Resized() {
    SizeComponents();
}

void SocialAccountsPanel::SizeComponents() {
    mAccountsList->SetWidth(Width() - 40);
    mAccountsList->SetHeight(Height() - 85);
    mAddAccountButton->SetTop(Height() - 60);
    mAddAccountButton->SetLeft(20);
    mRefreshButton->SetTop(Height() - 60);
    mRefreshButton->SetLeft(mAddAccountButton->Right() + 20);
}

void SocialAccountsPanel::BuildAccountsList() {
    mAccountsList->DeferRefresh();
    mAccountsList->Clear();
    const auto addRow = [this](const std::shared_ptr<RoSocial>& record) {
        auto row = std::make_shared<SocialAccountDataTemplate>(record);
        row->SetHorizontalAlignment(UIConstants::HorizontalAlignment::Stretch);
        mAccountsList->Add(row);
    };
    if (mFacebook)
        for (const auto& account : mFacebook->Accounts()) {
            addRow(account);
            for (const auto& page : account->Pages)
                addRow(page);
        }
    mAccountsList->ResumeRefresh();
}

void SocialAccountsPanel::AddAccountButtonPressed() {
    try {
        platform::Dialogs().ShowMessage(std::string(FacebookLogIn) + "\n\n" + kClickRefresh);
        mFacebook->AuthorizeNewAccount();
    } catch (const std::exception& error) {
        const std::string message = std::string(AddAccountErrString) + "\n" + error.what();
        platform::Dialogs().ShowMessage(message);
        AppLog::Error(this, message + "\n");
    }
}

void SocialAccountsPanel::RefreshButtonPressed() {
    try {
        mFacebook->Refresh();
        BuildAccountsList();
    } catch (const std::exception& error) {
        const std::string message = std::string(RefreshAccountsErrString) + "\n" + error.what();
        platform::Dialogs().ShowMessage(message);
        AppLog::Error(this, message + "\n");
    }
}
