#pragma once
// A file the service holds for an order. Error is the client's own reason for a failed upload, never JSON.
#include "online/service/RestObject.h"

class RoAWSFileDetails : public RestObject {
public:
    std::string FileName;
    std::int32_t FileSize = 0;
    std::string Md5;
    std::string Url;
    std::string Base64;
    std::string Error;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
