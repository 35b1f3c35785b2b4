#include "online/RoOrder.h"

const std::vector<JsonProperty>& RoOrder::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoOrder>()
            .Add("Id", "id", &RoOrder::Id)
            .Add("OrderStatus", "orderStatus", &RoOrder::OrderStatus)
            .Add("OrderType", "orderType", &RoOrder::OrderType)
            .Add("UserId", "userId", &RoOrder::UserId)
            .Add("VendorId", "vendorId", &RoOrder::VendorId)
            .Add("VendorOrderId", "vendorOrderId", &RoOrder::VendorOrderId)
            .Add("PromotionId", "promotionId", &RoOrder::PromotionId)
            .Add("OrderNumber", "orderNumber", &RoOrder::OrderNumber)
            .Add("OrderDate", "orderDate", &RoOrder::OrderDate)
            .Add("LastUpdated", "lastUpdated", &RoOrder::LastUpdated)
            .Add("SubTotal", "subTotal", &RoOrder::SubTotal)
            .Add("ShippingTotal", "shippingTotal", &RoOrder::ShippingTotal)
            .Add("TaxTotal", "taxTotal", &RoOrder::TaxTotal)
            .Add("OrderTotal", "orderTotal", &RoOrder::OrderTotal);
    return properties;
}
