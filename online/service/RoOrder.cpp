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
            Property("CommissionPercentage", &RoOrder::CommissionPercentage,
                     {{"json", "commissionPercentage"}}),
            Property("CommissionTotal", &RoOrder::CommissionTotal, {{"json", "commissionTotal"}}),
            Property("CreditProcessingFee", &RoOrder::CreditProcessingFee, {{"json", "creditProcessingFee"}}),
            Property("CreditProcessingPercentage", &RoOrder::CreditProcessingPercentage,
                     {{"json", "creditProcessingPercentage"}}),
            Property("ProductTotal", &RoOrder::ProductTotal, {{"json", "productTotal"}}),
            Property("SaleDiscount", &RoOrder::SaleDiscount, {{"json", "saleDiscount"}}),
            Property("SaleDiscountAdjustment", &RoOrder::SaleDiscountAdjustment,
                     {{"json", "saleDiscountAdjustment"}}),
            Property("SaleDiscountAdjustmentType", &RoOrder::SaleDiscountAdjustmentType,
                     {{"json", "saleDiscountAdjustmentType"}}),
            Property("SampleDiscount", &RoOrder::SampleDiscount, {{"json", "sampleDiscount"}}),
            Property("SampleDiscountPercentage", &RoOrder::SampleDiscountPercentage,
                     {{"json", "sampleDiscountPercentage"}}),
        },
        Factory<RoOrder>());
    return info;
}
