#include "online/service/RoOrder.h"

const Introspection::TypeInfo& RoOrder::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoOrder", &RestObject::ClassInfo(), {},
        {
            Property("Id", &RoOrder::Id, {{"json", "id"}}),
            Property("OrderStatus", &RoOrder::OrderStatus, {{"json", "orderStatus"}}),
            Property("OrderType", &RoOrder::OrderType, {{"json", "orderType"}}),
            Property("UserId", &RoOrder::UserId, {{"json", "userId"}}),
            Property("VendorId", &RoOrder::VendorId, {{"json", "vendorId"}}),
            Property("VendorOrderId", &RoOrder::VendorOrderId, {{"json", "vendorOrderId"}}),
            Property("PromotionId", &RoOrder::PromotionId, {{"json", "promotionId"}}),
            Property("OrderNumber", &RoOrder::OrderNumber, {{"json", "orderNumber"}}),
            Property("OrderDate", &RoOrder::OrderDate, {{"json", "orderDate"}}),
            Property("LastUpdated", &RoOrder::LastUpdated, {{"json", "lastUpdated"}}),
            Property("SubTotal", &RoOrder::SubTotal, {{"json", "subTotal"}}),
            Property("ShippingTotal", &RoOrder::ShippingTotal, {{"json", "shippingTotal"}}),
            Property("TaxTotal", &RoOrder::TaxTotal, {{"json", "taxTotal"}}),
            Property("OrderTotal", &RoOrder::OrderTotal, {{"json", "orderTotal"}}),
        },
        Factory<RoOrder>());
    return info;
}
