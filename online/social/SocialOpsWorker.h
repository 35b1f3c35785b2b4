#pragma once
// Posts one picture with a comment to the chosen accounts and pages on its own thread, then hands
// the results to its Report on the main thread (the share status window, which its creator puts
// there; none reports nothing). A started worker keeps itself alive until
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
    // Shows the outcome on the main thread. Told AmbiguousFacebookStatus for no results.
    using Reporter =
        std::function<void(const std::shared_ptr<UsersFacebook>&, const IFacebookDataAccess::ResultList&)>;

    SocialOpsWorker();
    ~SocialOpsWorker() override;

    // Starts the post; the worker stays alive until it has reported.
    static void Start(const std::shared_ptr<SocialOpsWorker>& worker);

    std::shared_ptr<UsersFacebook> Facebook;
    std::string Comment;
    std::shared_ptr<platform::Picture> Image;
    Reporter Report;
    const IFacebookDataAccess::ResultList& ShareResults() const { return mShareResults; }

protected:
    void Event_Run() override;
    void Event_Finished() override;

private:
    IFacebookDataAccess::ResultList mShareResults;
    std::shared_ptr<SocialOpsWorker> mKeepAlive;
};
