#pragma once
// A file the service holds for an order. Error is the client's own reason for a failed upload, never JSON.
#include "online/service/RestObject.h"

namespace platform {
class Picture;
}

class RoAWSFileDetails : public RestObject {
public:
    RoAWSFileDetails() = default;
    // A record for a picture held in memory: Base64 is the picture as JPEG, in Base64.
    RoAWSFileDetails(std::string fileName, const platform::Picture& picture);

    std::string FileName;
    std::int32_t FileSize = 0;
    std::string Md5;
    std::string Url;
    std::string Base64;
    std::string Error;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
