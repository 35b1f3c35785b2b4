#pragma once
// The signed-in user's linked social accounts, each with its pages, and the user's choice among
// them: one set per click of a share button, shared by the share popup, its account list, the
// posting worker and the results window. Every service call goes through the data access it was
// given. Initialize, Refresh and the choice on the main thread; Post on the posting worker's
// thread once the popup has closed.
#include "online/social/IFacebookDataAccess.h"

#include <memory>
#include <string>

class UsersFacebook {
public:
    inline static constexpr const char* kShareFileName = "image.jpg";

    UsersFacebook(std::string userId, std::shared_ptr<IFacebookDataAccess> facebookData);

    const std::string& UserId() const { return mUserId; }
    IFacebookDataAccess& FacebookData() const { return *mFacebookData; }
    const IFacebookDataAccess::AccountList& Accounts() const { return mAccounts; }

    // The accounts from the service (every account and page chosen).
    void Initialize();
    // Forgets the accounts and loads them again.
    void Refresh();
    IFacebookDataAccess::AccountList GetAccounts();
    bool HasAccounts();
    void AuthorizeNewAccount();
    bool IsSocialIdValid(const std::string& socialId);
    // Whether an account or a page is chosen.
    bool HasShareTargets() const;
    // The accounts that are chosen or have a chosen page, in order, each once.
    IFacebookDataAccess::AccountList ShareTargets() const;
    // Posts the picture (shrunk to the limits when ConstrainImage) with the comment to every
    // chosen target in one request; no request and no result when nothing is chosen.
    IFacebookDataAccess::ResultList Post(const std::string& comment,
                                         std::shared_ptr<platform::Picture> picture);

    bool ConstrainImage = false;
    int MaxImageWidth = 960;
    int MaxImageHeight = 960;

private:
    std::string mUserId;
    std::shared_ptr<IFacebookDataAccess> mFacebookData;
    IFacebookDataAccess::AccountList mAccounts;
};
