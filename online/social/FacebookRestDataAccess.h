#pragma once
// Social sharing through the online service's calls (RestConnector). Keeps nothing between
// calls. A reply that cannot be read is logged with the operation's message and answers what was
// read before it (accounts, pages), false or an empty list. Any thread; every call waits for the
// service.
#include "online/social/IFacebookDataAccess.h"

class FacebookRestDataAccess : public IFacebookDataAccess {
public:
    inline static constexpr const char* FacebookAuthCheckErr =
        "There was an error checking the authorization for social id";
    inline static constexpr const char* FacebookShareErr =
        "There was an error saving the given image on Facebook";
    inline static constexpr const char* FBAccountsRetrievalErr =
        "There was an error retrieving authorized Facebook accounts.";
    inline static constexpr const char* FBPagesRetrievalErr =
        "There was an error retrieving the account's Facebook pages.";

    void AuthorizeNewAccount(const std::string& userId) override;
    bool DoesUserHaveAccounts(const std::string& userId) override;
    std::shared_ptr<platform::Picture> GetFacebookAvatar(const std::string& url) override;
    PageList GetPagesForSocialAccount(const std::string& socialId) override;
    AccountList GetUsersFacebookAccounts(const std::string& userId) override;
    bool IsSocialAccountAuthorized(const std::string& socialId) override;
    ResultList ShareOnFacebookJson(const AccountList& targets, const std::string& caption,
                                   const std::string& fileName,
                                   const std::shared_ptr<platform::Picture>& picture) override;
};
