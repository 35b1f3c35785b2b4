#pragma once
// The local order of the upload queue, as far as the service calls read and write it.
#include "online/orders/OrderStates.h"

#include <cstdint>
#include <functional>
#include <string>

class Order {
public:
    using ProcessingStatusChangedHandler = std::function<void(
        Order& order, GlobalDefs::ProcessingStatus previous, GlobalDefs::ProcessingStatus current)>;

    std::string OrderId; // the order's id on the service
    std::int32_t Number = 0;

    GlobalDefs::ProcessingStatus OrderProcessingStatus() const { return mOrderProcessingStatus; }
    // Raises ProcessingStatusChanged when the value differs from the previous one.
    void SetOrderProcessingStatus(GlobalDefs::ProcessingStatus status);

    ProcessingStatusChangedHandler ProcessingStatusChanged;

private:
    GlobalDefs::ProcessingStatus mOrderProcessingStatus = GlobalDefs::ProcessingStatus::Unknown;
};
