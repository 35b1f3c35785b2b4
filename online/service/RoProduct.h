#pragma once
// A product that a print lab offers.
#include "online/service/RestObject.h"

class RoProduct : public RestObject {
public:
    bool Active = false;
    std::string Description;
    bool Direct = false;
    std::int64_t FileLastModified = 0;
    std::string FileUrl;
    std::string GroupTag;
    std::string Id;
    std::int64_t LastModified = 0;
    std::string Name;
    double Price = 0.0;
    std::string ProductType;
    std::int64_t ThumbLastModified = 0;
    std::string ThumbUrl;
    std::string VendorCode;
    std::string VendorId;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
