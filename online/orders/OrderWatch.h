#pragma once
// Makes the upload service look for new order folders on a fixed period: a repeating timer of
// the main thread calls OrderUploadService::CheckForNewOrders. At most one watch per run; once
// started it runs to the end of the program. Main thread only.
#include "platform/Timer.h"

#include <memory>

class OrderUploadService;

class OrderWatch {
public:
    static constexpr int kDefaultWatchInterval = 3000; // milliseconds

    // The timer is made switched off.
    explicit OrderWatch(std::shared_ptr<OrderUploadService> service);
    OrderWatch(std::shared_ptr<OrderUploadService> service, int interval);
    OrderWatch(const OrderWatch&) = delete;
    OrderWatch& operator=(const OrderWatch&) = delete;

    const std::shared_ptr<OrderUploadService>& OrderService() const { return mOrderService; }
    // A new period is only stored; it reaches the timer at the next StartWatching.
    int WatchInterval() const { return mWatchInterval; }
    void SetWatchInterval(int milliseconds) { mWatchInterval = milliseconds; }
    bool Watching() const { return mPeekTimer.IsRunning(); }

    void StartWatching();
    void StopWatching();

private:
    void PeekTimerHandler();

    std::shared_ptr<OrderUploadService> mOrderService;
    int mWatchInterval = kDefaultWatchInterval;
    platform::Timer mPeekTimer;
};
