#pragma once
// The one door of the order upload service to the online ordering service. Callers reach it
// through this interface only, so tests put a scripted service in its place.
//
// Any thread: the folder scan and the upload manager call it on the main thread, the upload
// processing on the queue thread. Every call blocks its thread until the reply or the time-out.
#include "online/service/RoAWSFileDetails.h"
#include "online/service/RoFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Order;

class IOrderDataService {
public:
    using FileList = std::vector<std::shared_ptr<RoAWSFileDetails>>;

    virtual ~IOrderDataService() = default;

    // Sends one file of the order. Never null: a refused file comes back with Md5 empty and
    // Error holding the service's reason.
    virtual std::shared_ptr<RoAWSFileDetails> AttachFileToOrder(const std::string& orderId,
                                                                const RoFile& file) = 0;
    // Opens the order's page in the web browser: the tracking page once the service has taken
    // the order over, else the page that finishes it.
    virtual void ContinueOrder(const Order& order) = 0;
    // Copies the service's number and status of the order into it. True exactly when the
    // service answered that it does not know the order (its status is then NotFound).
    virtual bool FillOrderDetails(Order& order) = 0;
    // The files the service holds for the order; none when the service gave no list, which is
    // not the same as an empty one.
    virtual std::optional<FileList> GetOrderFileList(const std::string& orderId) = 0;
    virtual std::int32_t GetUploadedFileCount(const std::string& orderId) = 0;
    virtual bool IsOnline() = 0;
    virtual bool UpdateOrderStatus(const std::string& orderId, const std::string& status) = 0;
};
