#pragma once
// The share flow of a design view's share button: after a health check of the online service
// (at most 3 seconds), and once an account is signed in (the sign-in is offered first when none
// is), a fresh account set, posting worker and share popup over the main window; the popup layer
// closes when the popup closes. Every click starts afresh. The application gives the flow what it
// needs of the main window and the account. Main thread only.
#include "online/social/IFacebookDataAccess.h"

#include <functional>
#include <memory>
#include <string>

class OrvixPopup;
class PostToFacebookPopup;
namespace platform {
class Picture;
}

class FacebookIntegration {
public:
    using GetImageDelegate = std::function<std::shared_ptr<platform::Picture>()>;

    inline static constexpr const char* kTryLater = "Please try again later.";
    inline static constexpr const char* kUnableToConnectToServer =
        "Unable to connect to Orvix servers at this time. This could be be because there is no Internet "
        "connection, or because Orvix servers are temporarily unavailable.";

    struct Services {
        // Shows the popup in the main window's popup layer; closes that layer.
        std::function<void(const std::shared_ptr<OrvixPopup>&)> AddPopup;
        std::function<void()> ClosePopupLayer;
        // The signed-in account's user id; empty when nobody is signed in.
        std::function<std::string()> UserId;
        // Offers the sign-in and runs the function once signed in.
        std::function<void(std::function<void()>)> SignIn;
        // The health check of the online service.
        std::function<bool()> IsOnline;
        std::function<std::shared_ptr<IFacebookDataAccess>()> MakeDataAccess;
    };

    explicit FacebookIntegration(Services services);

    // Starts the flow for the picture the view renders.
    void ShareOnFacebook(GetImageDelegate getImage);
    // The popup made by the last share, until its layer closes.
    std::shared_ptr<PostToFacebookPopup> OpenPopup() const { return mOpenPopup.lock(); }

    bool ConstrainImage = false;
    int MaxImageWidth = 960;
    int MaxImageHeight = 960;

private:
    void ShowPopup(const GetImageDelegate& getImage);

    Services mServices;
    std::weak_ptr<PostToFacebookPopup> mOpenPopup;
};
