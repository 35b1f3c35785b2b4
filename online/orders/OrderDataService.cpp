#include "online/orders/OrderDataService.h"

#include "online/orders/Order.h"
#include "online/service/RestConnector.h"

std::shared_ptr<RoAWSFileDetails> OrderDataService::AttachFileToOrder(const std::string& orderId,
                                                                      const RoFile& file) {
    return RestConnector::AttachFileToOrder(orderId, file);
}

void OrderDataService::ContinueOrder(const Order& order) {
    const auto status = order.OrderProcessingStatus();
    const bool takenOver =
        status != GlobalDefs::ProcessingStatus::Unknown && status != GlobalDefs::ProcessingStatus::Created;
    RestConnector::OpenBrowserURL(takenOver ? order.TrackURL() : order.ContinueURL());
}

bool OrderDataService::FillOrderDetails(Order& order) {
    try {
        return RestConnector::FillOrderDetails(order);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<IOrderDataService::FileList> OrderDataService::GetOrderFileList(const std::string& orderId) {
    return RestConnector::ReadOrderFileList(orderId);
}

std::int32_t OrderDataService::GetUploadedFileCount(const std::string& orderId) {
    return RestConnector::GetUploadedFileCount(orderId);
}

bool OrderDataService::IsOnline() {
    return RestConnector::IsOnline();
}

bool OrderDataService::UpdateOrderStatus(const std::string& orderId, const std::string& status) {
    return RestConnector::UpdateOrderStatus(orderId, status);
}
