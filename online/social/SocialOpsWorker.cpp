#include "online/social/SocialOpsWorker.h"

#include "online/social/ShareResults.h"
#include "online/social/UsersFacebook.h"
#include "online/social/ui/FacebookShareStatusWindow.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

#include <set>

namespace {

// The status windows on screen: each is kept until it closes.
std::set<std::shared_ptr<FacebookShareStatusWindow>>& OpenStatusWindows() {
    static std::set<std::shared_ptr<FacebookShareStatusWindow>> windows;
    return windows;
}

} // namespace

void SocialOpsWorker::ShowShareOutcome(const std::shared_ptr<UsersFacebook>& facebook,
                                       const IFacebookDataAccess::ResultList& results) {
    if (results.empty()) {
        platform::Dialogs().ShowMessage(SocialOpsWorker::AmbiguousFacebookStatus);
        return;
    }
    auto window = FacebookShareStatusWindow::Create(facebook, ::ShareResults(results));
    const std::weak_ptr<FacebookShareStatusWindow> weak = window;
    window->Closed = [weak] {
        // Released once the close has returned, not inside the window's own handler.
        platform::Timer::CallLater(0, [weak] {
            if (const auto closed = weak.lock())
                OpenStatusWindows().erase(closed);
        });
    };
    OpenStatusWindows().insert(window);
    window->Show();
}

SocialOpsWorker::SocialOpsWorker() : Task("SocialOpsWorker") {}

SocialOpsWorker::~SocialOpsWorker() {
    StopAndWait();
}

void SocialOpsWorker::Start(const std::shared_ptr<SocialOpsWorker>& worker) {
    worker->mKeepAlive = worker;
    worker->Run();
}

void SocialOpsWorker::Event_Run() {
    if (Facebook)
        mShareResults = Facebook->Post(Comment, Image);
}

void SocialOpsWorker::Event_Finished() {
    if (Report)
        Report(Facebook, mShareResults);
    // Let go once this notification has returned: the task is not destroyed inside its own handler.
    platform::Timer::CallLater(0, [self = std::move(mKeepAlive)] {});
}
