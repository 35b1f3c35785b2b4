#include "online/orders/QueueProcessingThread.h"

#include "core/log/AppLog.h"

#include <chrono>
#include <exception>

QueueProcessingThread::QueueProcessingThread(std::shared_ptr<GlobalDefs::IQueueable> service)
    : platform::Thread("QueueProcessingThread"), mQueueService(std::move(service)) {}

QueueProcessingThread::~QueueProcessingThread() {
    RequestStop();
    Join();
}

void QueueProcessingThread::Start() {
    platform::Thread::Start([this](std::stop_token stop) { Event_Run(std::move(stop)); });
}

void QueueProcessingThread::Event_Run(std::stop_token stop) {
    int cycles = 0;
    while (mRun && !stop.stop_requested()) {
        try {
            mQueueService->ProcessQueue();
            Sleep(mPollingInterval, stop);
            if (++cycles == kRefreshCycles) {
                cycles = 0;
                if (!stop.stop_requested())
                    mQueueService->RefreshStatus();
            }
        } catch (const std::exception& e) {
            AppLog::Error(this, std::string("The upload queue's cycle ended with an error: ") + e.what());
        }
        platform::YieldToNextThread();
    }
}

void QueueProcessingThread::Sleep(int milliseconds, const std::stop_token& stop) {
    std::unique_lock lock(mSleepMutex);
    mSleepWake.wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
}
