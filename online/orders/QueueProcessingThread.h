#pragma once
// The background thread of the order upload service: for as long as it runs it calls the
// service's processing step, sleeps PollingInterval milliseconds, and after every 100th cycle's
// sleep asks the service to refresh the state of its orders. It knows nothing of orders: it
// drives any IQueueable, which it keeps alive while it runs.
//
// Stop (main thread) lets the current cycle end, sleep and a refresh due in it included, and
// runs no further cycle. RequestStop, the platform thread's stop, also cuts the sleep short and
// skips the refresh. The destructor requests a stop and waits for the thread.
#include "core/types/IQueueable.h"
#include "platform/Thread.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>

class QueueProcessingThread : public platform::Thread {
public:
    static constexpr int kDefaultPollingInterval = 3000; // milliseconds
    static constexpr int kRefreshCycles = 100;

    explicit QueueProcessingThread(std::shared_ptr<GlobalDefs::IQueueable> service);
    ~QueueProcessingThread() override;

    // The work to drive; set before Start.
    const std::shared_ptr<GlobalDefs::IQueueable>& QueueService() const { return mQueueService; }
    void SetQueueService(std::shared_ptr<GlobalDefs::IQueueable> service) {
        mQueueService = std::move(service);
    }
    int PollingInterval() const { return mPollingInterval.load(); }
    void SetPollingInterval(int milliseconds) { mPollingInterval = milliseconds; }

    // Runs Event_Run on the thread; does nothing while it runs.
    void Start();
    // Ends the loop at the top of the next cycle; returns at once.
    void Stop() { mRun = false; }

protected:
    // The thread body. An exception that the service let through is logged and ends only that
    // cycle.
    virtual void Event_Run(std::stop_token stop);

private:
    void Sleep(int milliseconds, const std::stop_token& stop);

    std::shared_ptr<GlobalDefs::IQueueable> mQueueService;
    std::atomic<int> mPollingInterval{kDefaultPollingInterval};
    std::atomic<bool> mRun{true};
    std::mutex mSleepMutex;
    std::condition_variable_any mSleepWake;
};
