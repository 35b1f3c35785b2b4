#pragma once
// What social sharing needs of the online service: the user's linked accounts with their pages and
// pictures, the linking of a new account, and the post of one picture to the chosen targets. The
// list and share operations always answer a list, empty when there is nothing.
#include "online/service/RoSocialShareResult.h"
#include "online/service/RoUserSocial.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Picture;
}

class IFacebookDataAccess {
public:
    using AccountList = std::vector<std::shared_ptr<RoUserSocial>>;
    using PageList = std::vector<std::shared_ptr<RoUserSocialPage>>;
    using ResultList = std::vector<std::shared_ptr<RoSocialShareResult>>;

    virtual ~IFacebookDataAccess() = default;

    // Opens the service's account-linking page for the user in the web browser.
    virtual void AuthorizeNewAccount(const std::string& userId) = 0;
    // Raises FException (kSocialAccountsConnectionError) when the service gives no clear answer.
    virtual bool DoesUserHaveAccounts(const std::string& userId) = 0;
    virtual std::shared_ptr<platform::Picture> GetFacebookAvatar(const std::string& url) = 0;
    virtual PageList GetPagesForSocialAccount(const std::string& socialId) = 0;
    virtual AccountList GetUsersFacebookAccounts(const std::string& userId) = 0;
    virtual bool IsSocialAccountAuthorized(const std::string& socialId) = 0;
    virtual ResultList ShareOnFacebookJson(const AccountList& targets, const std::string& caption,
                                           const std::string& fileName,
                                           const std::shared_ptr<platform::Picture>& picture) = 0;
};
