#include "online/service/RoFile.h"

const Introspection::TypeInfo& RoFile::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoFile", &RestObject::ClassInfo(), {},
        {
            Property("Base64", &RoFile::Base64, {{"json", "base64"}}),
            Property("FileData", &RoFile::FileData, {{"json", "fileData"}}),
            Property("FileName", &RoFile::FileName, {{"json", "fileName"}}),
            Property("OrderItemId", &RoFile::OrderItemId, {{"json", "orderItemId"}}),
            Property("PageNumber", &RoFile::PageNumber, {{"json", "pageNumber"}}),
            Property("Width", &RoFile::Width, {{"json", "width"}}),
            Property("Height", &RoFile::Height, {{"json", "height"}}),
            Property("CropX", &RoFile::CropX, {{"json", "cropX"}}),
            Property("CropY", &RoFile::CropY, {{"json", "cropY"}}),
            Property("CropWidth", &RoFile::CropWidth, {{"json", "cropWidth"}}),
            Property("CropHeight", &RoFile::CropHeight, {{"json", "cropHeight"}}),
            Property("PosX", &RoFile::PosX, {{"json", "posX"}}),
            Property("PosY", &RoFile::PosY, {{"Json", "posY"}}),
            Property("PosWidth", &RoFile::PosWidth, {{"json", "posWidth"}}),
            Property("PosHeight", &RoFile::PosHeight, {{"json", "posHeight"}}),
            Property("LayoutWidth", &RoFile::LayoutWidth, {{"json", "layoutWidth"}}),
            Property("LayoutHeight", &RoFile::LayoutHeight, {{"json", "layoutHeight"}}),
        },
        Factory<RoFile>());
    return info;
}
