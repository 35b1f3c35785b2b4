#include "online/service/RoOrderItem.h"

const Introspection::TypeInfo& RoOrderItem::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoOrderItem", &RestObject::ClassInfo(), {},
        {
            Property("Id", &RoOrderItem::Id, {{"json", "id"}}),
            Property("OrderId", &RoOrderItem::OrderId, {{"json", "orderId"}}),
            Property("ProductId", &RoOrderItem::ProductId, {{"json", "productId"}}),
            Property("PromotionId", &RoOrderItem::PromotionId, {{"json", "promotionId"}}),
            Property("GroupTag", &RoOrderItem::GroupTag, {{"json", "groupTag"}}),
            Property("Quantity", &RoOrderItem::Quantity, {{"json", "quantity"}}),
            Property("TotalPrice", &RoOrderItem::TotalPrice, {{"json", "totalPrice"}}),
        },
        Factory<RoOrderItem>());
    return info;
}
