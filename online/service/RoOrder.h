#pragma once
// An order on the service.
#include "online/service/RestObject.h"

class RoOrder : public RestObject {
public:
    std::string Id;
    std::string OrderStatus;
    std::string OrderType;
    std::string UserId;
    std::string VendorId;
    std::string VendorOrderId;
    std::string PromotionId;
    std::int64_t OrderNumber = 0;
    std::int64_t OrderDate = 0;
    std::int64_t LastUpdated = 0;
    double SubTotal = 0.0;
    double ShippingTotal = 0.0;
    double TaxTotal = 0.0;
    double OrderTotal = 0.0;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
