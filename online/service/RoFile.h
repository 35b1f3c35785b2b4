#pragma once
// One picture file of an order with its placement on the page. File is the picture in the local
// order folder (JPEG stored as Base64 text); it is not JSON, and neither are FileBytes and Proxy.
#include "online/service/RestObject.h"

#include <filesystem>
#include <memory>

namespace platform {
class Picture;
}

class RoFile : public RestObject {
public:
    RoFile() = default;
    // A record for a picture held in memory: Base64 is the picture as JPEG, in Base64.
    RoFile(std::string fileName, const platform::Picture& picture);

    std::filesystem::path File;
    std::string Base64;
    std::string FileBytes; // raw content held in memory; let go of once the file is sent
    std::shared_ptr<platform::Picture> Proxy;
    std::string FileData;
    std::string FileName;
    std::string OrderItemId;
    std::int32_t PageNumber = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    double CropX = 0.0;
    double CropY = 0.0;
    double CropWidth = 0.0;
    double CropHeight = 0.0;
    double PosX = 0.0;
    double PosY = 0.0;
    double PosWidth = 0.0;
    double PosHeight = 0.0;
    double LayoutWidth = 0.0;
    double LayoutHeight = 0.0;

    // Makes Proxy from Base64 text of a picture: the picture itself when it fits the bounds,
    // else scaled to fit inside them. Never raises: text that is no picture leaves Proxy empty
    // and logs "Could not create ROFile Proxy".
    void ProxyFromBase64(const std::string& data, int maxWidth, int maxHeight);

    // The picture as JPEG at the default quality, in Base64 without line breaks.
    static std::string JpegBase64(const platform::Picture& picture);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
