#pragma once
// The answer of the service's health check.
#include "online/service/RestObject.h"

class RoHealth : public RestObject {
public:
    std::string database;
    std::int32_t hello = 0;
    std::string status;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
