#include "online/social/UsersFacebook.h"

#include "core/extensions/PictureExtensions.h"
#include "core/types/FException.h"

#include <algorithm>

UsersFacebook::UsersFacebook(std::string userId, std::shared_ptr<IFacebookDataAccess> facebookData)
    : mUserId(std::move(userId)), mFacebookData(std::move(facebookData)) {
    if (!mFacebookData)
        throw FException("UsersFacebook needs a data access");
}

void UsersFacebook::Initialize() {
    mAccounts = GetAccounts();
}

void UsersFacebook::Refresh() {
    mAccounts.clear();
    Initialize();
}

IFacebookDataAccess::AccountList UsersFacebook::GetAccounts() {
    return mFacebookData->GetUsersFacebookAccounts(mUserId);
}

bool UsersFacebook::HasAccounts() {
    return mFacebookData->DoesUserHaveAccounts(mUserId);
}

void UsersFacebook::AuthorizeNewAccount() {
    mFacebookData->AuthorizeNewAccount(mUserId);
}

bool UsersFacebook::IsSocialIdValid(const std::string& socialId) {
    return mFacebookData->IsSocialAccountAuthorized(socialId);
}

IFacebookDataAccess::AccountList UsersFacebook::ShareTargets() const {
    IFacebookDataAccess::AccountList targets;
    for (const auto& account : mAccounts) {
        if (!account)
            continue;
        const bool chosen = account->IsTargetForSharing ||
                            std::any_of(account->Pages.begin(), account->Pages.end(),
                                        [](const auto& page) { return page && page->IsTargetForSharing; });
        if (chosen)
            targets.push_back(account);
    }
    return targets;
}

bool UsersFacebook::HasShareTargets() const {
    return !ShareTargets().empty();
}

IFacebookDataAccess::ResultList UsersFacebook::Post(const std::string& comment,
                                                    std::shared_ptr<platform::Picture> picture) {
    const auto targets = ShareTargets();
    if (targets.empty())
        return {};
    if (ConstrainImage && picture)
        picture = Extensions::ShrinkToFit(picture, MaxImageWidth, MaxImageHeight);
    return mFacebookData->ShareOnFacebookJson(targets, comment, kShareFileName, picture);
}
