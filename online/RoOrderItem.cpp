#include "online/RoOrderItem.h"

const std::vector<JsonProperty>& RoOrderItem::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoOrderItem>()
            .Add("Id", "id", &RoOrderItem::Id)
            .Add("OrderId", "orderId", &RoOrderItem::OrderId)
            .Add("ProductId", "productId", &RoOrderItem::ProductId)
            .Add("PromotionId", "promotionId", &RoOrderItem::PromotionId)
            .Add("GroupTag", "groupTag", &RoOrderItem::GroupTag)
            .Add("Quantity", "quantity", &RoOrderItem::Quantity)
            .Add("TotalPrice", "totalPrice", &RoOrderItem::TotalPrice);
    return properties;
}
