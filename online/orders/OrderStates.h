#pragma once
// The kind of a local order, how far its upload has got, its state on the online service and the
// sort keys of the order list. The numbers are stored in order manifests and service records:
// they never change.
#include <cstdint>
#include <string>

namespace GlobalDefs {

enum class EnumOrderType : std::int32_t { Album = 0, WallArt = 1 };

enum class UploadStatus : std::int32_t { Pending = 0, Uploading = 1, Uploaded = 2, Failed = 3, Paused = 4 };

enum class ProcessingStatus : std::int32_t {
    Unknown = 0,
    Completed = 1,
    Processing = 3,
    Received = 4,
    Production = 5,
    Closed = 6,
    Refunded = 7,
    Shipped = 8,
    Submitted = 9,
    Error = 10,
    Created = 11,
    NotFound = 12
};
// The state for the service's order status text ("SHIPPED" ...); unknown texts give Unknown.
ProcessingStatus ProcessingStatusFromText(const std::string& status);

enum class OrderCompareField : std::int32_t {
    ManifestDate = 0,
    Name = 1,
    UploadStatus = 2,
    OrderStatus = 3,
    OrderId = 4
};
// The sort key for a caption of the sort menu; unknown captions sort by order date.
OrderCompareField OrderCompareFieldFromCaption(const std::string& caption);

} // namespace GlobalDefs
