#pragma once
// Posts one picture with a comment to the chosen accounts and pages on its own thread, then, on
// the main thread, opens the share status window when the service returned results, or says
// that the outcome is unknown when it returned none. A started worker keeps itself alive until
// it has reported. Start and the report on the main thread.
#include "core/threads/Task.h"
#include "online/social/IFacebookDataAccess.h"

#include <functional>
#include <memory>
#include <string>

class UsersFacebook;
namespace platform {
class Picture;
}

class SocialOpsWorker : public Task {
public:
    inline static constexpr const char* AmbiguousFacebookStatus =
        "Could not verify Facebook sharing status.  An error may have occurred.";
    // Shows the outcome on the main thread.
    using Reporter =
        std::function<void(const std::shared_ptr<UsersFacebook>&, const IFacebookDataAccess::ResultList&)>;

    SocialOpsWorker();
    ~SocialOpsWorker() override;

    // Starts the post; the worker stays alive until it has reported.
    static void Start(const std::shared_ptr<SocialOpsWorker>& worker);
    // The share status window for results, the ambiguous-status message for none.
    static void ShowShareOutcome(const std::shared_ptr<UsersFacebook>& facebook,
                                 const IFacebookDataAccess::ResultList& results);

    std::shared_ptr<UsersFacebook> Facebook;
    std::string Comment;
    std::shared_ptr<platform::Picture> Image;
    Reporter Report = ShowShareOutcome;
    const IFacebookDataAccess::ResultList& ShareResults() const { return mShareResults; }

protected:
    void Event_Run() override;
    void Event_Finished() override;

private:
    IFacebookDataAccess::ResultList mShareResults;
    std::shared_ptr<SocialOpsWorker> mKeepAlive;
};
