#pragma once
// One entry of the service's error log.
#include "online/service/RestObject.h"

class RoUserLog : public RestObject {
public:
    std::string Category;
    std::string Data;
    std::int64_t Date = 0;
    std::string Id;
    std::string UserId;
    std::string Version;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
