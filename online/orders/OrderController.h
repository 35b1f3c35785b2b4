#pragma once
// Stands between one local order and everything that handles it while it is in the upload
// service: the service keeps one controller per order in its orders dictionary and queues it
// for upload, and each row of the upload manager's order list shows one. The controller passes
// the statuses through to its order, relays the order's status events with itself as sender,
// counts the files handled in the current upload, pauses and resumes the order, and compares
// orders for sorting and for the queue's lookups.
//
// Any thread. The statuses and the count are set by the queue thread as well as by the main
// thread; the events come on the thread that made the change, so an interface listener only
// notes it and repaints from the main thread.
#include "core/types/IComparer.h"
#include "online/orders/Order.h"
#include "online/orders/OrderEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class OrderController : public GlobalDefs::IComparer {
public:
    using UploadStatus = GlobalDefs::UploadStatus;
    using ProcessingStatus = GlobalDefs::ProcessingStatus;

    // Raises FException without an order.
    explicit OrderController(std::shared_ptr<::Order> order);
    OrderController(const OrderController&) = delete;
    OrderController& operator=(const OrderController&) = delete;

    const std::shared_ptr<::Order>& Order() const { return mOrder; }

    std::string Name() const { return mOrder->Name(); }
    std::int32_t Number() const { return mOrder->Number(); }
    std::int32_t TotalFileCount() const { return static_cast<std::int32_t>(mOrder->FileCount()); }

    // The order's files handled so far in the current upload. A change raises UploadStatusChanged
    // with the current status as both values, as a progress notice.
    std::int32_t UploadedFileCount() const { return mUploadedFileCount.load(); }
    void SetUploadedFileCount(std::int32_t count);

    UploadStatus OrderUploadStatus() const { return mOrder->OrderUploadStatus(); }
    void SetOrderUploadStatus(UploadStatus status) { mOrder->SetOrderUploadStatus(status); }
    ProcessingStatus OrderProcessingStatus() const { return mOrder->OrderProcessingStatus(); }
    void SetOrderProcessingStatus(ProcessingStatus status) { mOrder->SetOrderProcessingStatus(status); }

    // Upload status 4 (paused) whatever it was.
    void Pause() { mOrder->SetOrderUploadStatus(UploadStatus::Paused); }
    // Upload status 0 (pending) whatever it was; the caller queues the controller again.
    void Resume() { mOrder->SetOrderUploadStatus(UploadStatus::Pending); }

    // Order::Compare of the two controllers' orders. Raises FException when either object is
    // no controller.
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t field) const override;

    OrderEvent<OrderController&, UploadStatus, UploadStatus> UploadStatusChanged;
    OrderEvent<OrderController&, ProcessingStatus, ProcessingStatus> ProcessingStatusChanged;

private:
    void HandleUploadStatusChanged(::Order& order, UploadStatus previous, UploadStatus current);
    void HandleProcessingStatusChanged(::Order& order, ProcessingStatus previous, ProcessingStatus current);

    std::shared_ptr<::Order> mOrder;
    std::atomic<std::int32_t> mUploadedFileCount{0};
    // Declared last: they are cancelled first, before the members their handlers use go.
    OrderEvent<::Order&, UploadStatus, UploadStatus>::Subscription mUploadRelay;
    OrderEvent<::Order&, ProcessingStatus, ProcessingStatus>::Subscription mProcessingRelay;
};
