#include "online/orders/OrderWatch.h"

#include "online/orders/OrderUploadService.h"

OrderWatch::OrderWatch(std::shared_ptr<OrderUploadService> service) : mOrderService(std::move(service)) {
    mPeekTimer.SetAction([this] { PeekTimerHandler(); });
}

OrderWatch::OrderWatch(std::shared_ptr<OrderUploadService> service, int interval)
    : OrderWatch(std::move(service)) {
    mWatchInterval = interval;
}

void OrderWatch::StartWatching() {
    mPeekTimer.SetPeriod(mWatchInterval);
    mPeekTimer.SetMode(platform::Timer::Mode::Multiple);
}

void OrderWatch::StopWatching() {
    mPeekTimer.SetMode(platform::Timer::Mode::Off);
}

void OrderWatch::PeekTimerHandler() {
    mOrderService->CheckForNewOrders();
}
