#include "online/orders/OrderStates.h"

#include "core/types/TextCompare.h"

#include <array>
#include <utility>

namespace GlobalDefs {

ProcessingStatus ProcessingStatusFromText(const std::string& status) {
    static constexpr std::array<std::pair<const char*, ProcessingStatus>, 10> kStates{{
        {"COMPLETED", ProcessingStatus::Completed},
        {"PROCESSING", ProcessingStatus::Processing},
        {"RECEIVED", ProcessingStatus::Received},
        {"PRODUCTION", ProcessingStatus::Production},
        {"CLOSED", ProcessingStatus::Closed},
        {"REFUNDED", ProcessingStatus::Refunded},
        {"SHIPPED", ProcessingStatus::Shipped},
        {"SUBMITTED", ProcessingStatus::Submitted},
        {"ERROR", ProcessingStatus::Error},
        {"CREATED", ProcessingStatus::Created},
    }};
    for (const auto& [text, state] : kStates)
        if (EqualsIgnoringCase(status, text))
            return state;
    return ProcessingStatus::Unknown;
}

OrderCompareField OrderCompareFieldFromCaption(const std::string& caption) {
    if (EqualsIgnoringCase(caption, "Album Name"))
        return OrderCompareField::Name;
    if (EqualsIgnoringCase(caption, "Upload Status"))
        return OrderCompareField::UploadStatus;
    if (EqualsIgnoringCase(caption, "Order Status"))
        return OrderCompareField::OrderStatus;
    return OrderCompareField::ManifestDate;
}

} // namespace GlobalDefs
