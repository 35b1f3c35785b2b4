#pragma once
// One line of an order: a product and its quantity.
#include "online/service/RestObject.h"

class RoOrderItem : public RestObject {
public:
    std::string Id;
    std::string OrderId;
    std::string ProductId;
    std::string PromotionId;
    std::string GroupTag;
    std::int32_t Quantity = 0;
    double TotalPrice = 0.0;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
