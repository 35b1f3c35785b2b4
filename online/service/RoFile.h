#pragma once
// One picture file of an order with its placement on the page. File is the picture in the local
// order folder (JPEG stored as Base64 text); it is not JSON.
#include "online/service/RestObject.h"

#include <filesystem>

class RoFile : public RestObject {
public:
    std::filesystem::path File;
    std::string Base64;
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

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
