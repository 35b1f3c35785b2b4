#include "online/orders/OrderController.h"

#include "core/types/FException.h"

namespace {

const OrderController& AsController(const GlobalDefs::IComparer& item) {
    const auto* controller = dynamic_cast<const OrderController*>(&item);
    if (controller == nullptr)
        throw FException("Only order controllers can be compared with an order controller.");
    return *controller;
}

} // namespace

OrderController::OrderController(std::shared_ptr<::Order> order) : mOrder(std::move(order)) {
    if (!mOrder)
        throw FException("An order controller needs its order.");
    mUploadRelay = mOrder->UploadStatusChanged.Subscribe(
        [this](::Order& changed, UploadStatus previous, UploadStatus current) {
            HandleUploadStatusChanged(changed, previous, current);
        });
    mProcessingRelay = mOrder->ProcessingStatusChanged.Subscribe(
        [this](::Order& changed, ProcessingStatus previous, ProcessingStatus current) {
            HandleProcessingStatusChanged(changed, previous, current);
        });
}

void OrderController::SetUploadedFileCount(std::int32_t count) {
    if (mUploadedFileCount.exchange(count) == count)
        return;
    const UploadStatus status = OrderUploadStatus();
    UploadStatusChanged.Raise(*this, status, status);
}

std::int32_t OrderController::Compare(const IComparer& a, const IComparer& b, std::int32_t field) const {
    const auto& first = AsController(a).Order();
    const auto& second = AsController(b).Order();
    return first->Compare(*first, *second, field);
}

void OrderController::HandleUploadStatusChanged(::Order&, UploadStatus previous, UploadStatus current) {
    UploadStatusChanged.Raise(*this, previous, current);
}

void OrderController::HandleProcessingStatusChanged(::Order&, ProcessingStatus previous,
                                                    ProcessingStatus current) {
    ProcessingStatusChanged.Raise(*this, previous, current);
}
