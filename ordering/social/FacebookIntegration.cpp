#include "ordering/social/FacebookIntegration.h"

#include "core/log/AppLog.h"
#include "online/social/SocialOpsWorker.h"
#include "online/social/UsersFacebook.h"
#include "ordering/social/FacebookShareStatusWindow.h"
#include "ordering/social/PostToFacebookPopup.h"
#include "platform/Dialogs.h"

#include <exception>

FacebookIntegration::FacebookIntegration(Services services) : mServices(std::move(services)) {}

void FacebookIntegration::ShareOnFacebook(GetImageDelegate getImage) {
    try {
        if (!mServices.IsOnline()) {
            platform::Dialogs().ShowMessage(std::string(kUnableToConnectToServer) + "\n\n" + kTryLater);
            return;
        }
        // Only a signed-in account has linked social accounts to post through.
        if (mServices.UserId().empty()) {
            mServices.SignIn([this, getImage] { ShowPopup(getImage); });
            return;
        }
        ShowPopup(getImage);
    } catch (const std::exception& error) {
        AppLog::Error(this, error.what());
    }
}

void FacebookIntegration::ShowPopup(const GetImageDelegate& getImage) {
    const auto userId = mServices.UserId();
    if (userId.empty())
        return;
    auto worker = std::make_shared<SocialOpsWorker>();
    worker->Report = &FacebookShareStatusWindow::ShowShareOutcome;
    auto facebook = std::make_shared<UsersFacebook>(userId, mServices.MakeDataAccess());
    facebook->ConstrainImage = ConstrainImage;
    facebook->MaxImageHeight = MaxImageHeight;
    facebook->MaxImageWidth = MaxImageWidth;
    auto popup = OrvixPopup::Create<PostToFacebookPopup>(facebook, worker, getImage);
    const auto closePopupLayer = mServices.ClosePopupLayer;
    auto handler = std::make_shared<int>(0);
    // Closing the layer closes the popup once more: the handler detaches itself first.
    *handler = popup->CloseHandlers().Add([closePopupLayer, handler](OrvixPopup& closed) {
        closed.CloseHandlers().Remove(*handler);
        closePopupLayer();
    });
    mOpenPopup = popup;
    mServices.AddPopup(popup);
}
