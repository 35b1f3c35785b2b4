#pragma once
// The order data service of the running program: each operation is one call of the online
// service client (RestConnector) with its arguments, and gives that call's result unchanged.
// Keeps no state; any thread.
#include "online/orders/IOrderDataService.h"

class OrderDataService final : public IOrderDataService {
public:
    std::shared_ptr<RoAWSFileDetails> AttachFileToOrder(const std::string& orderId,
                                                        const RoFile& file) override;
    void ContinueOrder(const Order& order) override;
    // Never raises: a failure while reading the reply answers false and changes nothing.
    bool FillOrderDetails(Order& order) override;
    std::optional<FileList> GetOrderFileList(const std::string& orderId) override;
    std::int32_t GetUploadedFileCount(const std::string& orderId) override;
    bool IsOnline() override;
    bool UpdateOrderStatus(const std::string& orderId, const std::string& status) override;
};
