#include "online/social/SocialOpsWorker.h"

#include "online/social/UsersFacebook.h"

#include "platform/Timer.h"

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
