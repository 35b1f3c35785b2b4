#pragma once
// An order on the service. A status change reads the order, changes OrderStatus and writes the
// whole record back, so every amount travels back as it was read.
#include "online/service/RestObject.h"

class RoOrder : public RestObject {
public:
    std::string Id;
    // "CREATED" when the program creates an order; "PENDING" once all its files are sent;
    // "CANCELLED" when the user cancels it.
    std::string OrderStatus;
    std::string OrderType; // "ALBUM" or "WALLART"
    std::string UserId;
    std::string VendorId;
    std::string VendorOrderId;
    std::string PromotionId;
    std::string SaleDiscountAdjustmentType = "PERCENT";
    std::int64_t OrderNumber = 0;
    std::int64_t OrderDate = 0;
    std::int64_t LastUpdated = 0;
    double CommissionPercentage = 0.0;
    double CommissionTotal = 0.0;
    double CreditProcessingFee = 0.0;
    double CreditProcessingPercentage = 0.0;
    double ProductTotal = 0.0;
    double SaleDiscount = 0.0;
    double SaleDiscountAdjustment = 0.0;
    double SampleDiscount = 0.0;
    double SampleDiscountPercentage = 0.0;
    double SubTotal = 0.0;
    double ShippingTotal = 0.0;
    double TaxTotal = 0.0;
    double OrderTotal = 0.0;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
