#include "online/social/FacebookRestDataAccess.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "online/service/RestConnector.h"

#include <exception>

void FacebookRestDataAccess::AuthorizeNewAccount(const std::string& userId) {
    RestConnector::FacebookConnect(userId);
}

bool FacebookRestDataAccess::DoesUserHaveAccounts(const std::string& userId) {
    const auto answer = RestConnector::HasFacebookAccounts(userId);
    if (!answer)
        throw FException(RestConnector::kSocialAccountsConnectionError);
    return *answer;
}

std::shared_ptr<platform::Picture> FacebookRestDataAccess::GetFacebookAvatar(const std::string& url) {
    return url.empty() ? nullptr : RestConnector::DownloadImage(url);
}

IFacebookDataAccess::PageList FacebookRestDataAccess::GetPagesForSocialAccount(const std::string& socialId) {
    PageList pages;
    try {
        const auto list = RestConnector::GetFacebookPages(socialId);
        if (!list)
            return pages;
        if (!list->IsArray())
            throw FException("The reply is not a list of pages.");
        for (std::size_t i = 0; i < list->Count(); ++i) {
            auto page = std::make_shared<RoUserSocialPage>();
            page->FromJSON(list->At(i));
            page->ParentSocialAccount = socialId;
            pages.push_back(std::move(page));
        }
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string(FBPagesRetrievalErr) + "\n\n" + error.what());
    }
    return pages;
}

IFacebookDataAccess::AccountList FacebookRestDataAccess::GetUsersFacebookAccounts(const std::string& userId) {
    AccountList accounts;
    try {
        const auto list = RestConnector::GetFacebookAccounts(userId);
        if (!list)
            return accounts;
        if (!list->IsArray())
            throw FException("The reply is not a list of accounts.");
        for (std::size_t i = 0; i < list->Count(); ++i) {
            auto account = std::make_shared<RoUserSocial>();
            account->FromJSON(list->At(i));
            account->Avatar = GetFacebookAvatar(account->ImageUrl);
            account->Pages = GetPagesForSocialAccount(account->Id);
            accounts.push_back(std::move(account));
        }
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string(FBAccountsRetrievalErr) + "\n\n" + error.what());
    }
    return accounts;
}

bool FacebookRestDataAccess::IsSocialAccountAuthorized(const std::string& socialId) {
    try {
        return RestConnector::IsFacebookAccountAuthorized(socialId);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string(FacebookAuthCheckErr) + " " + socialId + "\n\n" + error.what());
        return false;
    }
}

IFacebookDataAccess::ResultList
FacebookRestDataAccess::ShareOnFacebookJson(const AccountList& targets, const std::string& caption,
                                            const std::string& fileName,
                                            const std::shared_ptr<platform::Picture>& picture) {
    try {
        return RestConnector::ShareOnFacebook(targets, caption, fileName, picture);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string(FacebookShareErr) + "\n\n" + error.what());
        return {};
    }
}
