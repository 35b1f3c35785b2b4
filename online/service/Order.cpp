#include "online/service/Order.h"

void Order::SetOrderProcessingStatus(GlobalDefs::ProcessingStatus status) {
    const auto previous = mOrderProcessingStatus;
    mOrderProcessingStatus = status;
    if (previous != status && ProcessingStatusChanged)
        ProcessingStatusChanged(*this, previous, status);
}
