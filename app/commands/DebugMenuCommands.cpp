#include "app/commands/DebugMenuCommands.h"

#if ORVIX_DEBUG_OUTPUT
#include "core/types/Date.h"
#include "online/service/RestConnector.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"
#include "online/service/RoOrderMeta.h"
#include "platform/Dialogs.h"

namespace {

constexpr const char* kTestVendorId = "5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE";
constexpr const char* kTestProductId = "02c7fbd3-1f18-11e4-9eab-0a4e57fd13c1";

template <class Record> std::string RecordText(const std::shared_ptr<Record>& record, const char* failure) {
    return record ? record->ToJSON().ToString() : std::string(failure);
}

} // namespace

// The report holds only what the service answered; the access token the client sends is never
// part of a record.
bool DebugMenuCommands::_DebugDirectCreateOrder_Action() {
    const auto order = RestConnector::CreateOrder(0, kTestVendorId);
    std::string report = "Order:\n" + RecordText(order, "Could Not Create Order");
    if (!order) {
        platform::Dialogs().ShowMessage(report);
        return true;
    }
    report += "\nOrderItem:\n" + RecordText(RestConnector::CreateOrderItem(order->Id, kTestProductId, 1),
                                            "Could Not Add OrderItem");
    const struct {
        const char* key;
        std::int32_t type;
        RestConnector::MetaValue value;
        const char* failure;
    } metas[] = {
        {"Boolean", 0, true, "Could Not Add BOOL OrderMeta"},
        {"DateTime", 4, Date::Now().UnixSeconds(), "Could Not Add DATE OrderMeta"},
        {"Double", 3, 0.125, "Could Not Add DBL OrderMeta"},
        {"Integer", 2, std::int32_t{55}, "Could Not Add INT OrderMeta"},
        {"String", 1, std::string("Hello There"), "Could Not Add STR OrderMeta"},
    };
    for (const auto& meta : metas)
        report +=
            "\n" + RecordText(RestConnector::CreateOrderMeta(order->Id, meta.key, meta.type, meta.value),
                              meta.failure);
    platform::Dialogs().ShowMessage(report);
    return true;
}
#endif
