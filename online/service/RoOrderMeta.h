#pragma once
// One typed value attached to an order.
#include "online/service/RestObject.h"

class RoOrderMeta : public RestObject {
public:
    std::string Id;
    std::string OrderId;
    std::string MetaKey;
    std::string Label;
    std::string ValueType;
    std::string StringVal;
    std::int32_t IntVal = 0;
    double DoubleVal = 0.0;
    double BigDecVal = 0.0;
    bool BoolValue = false; // sent and read as "boolVal"
    std::int64_t DateVal = 0;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
