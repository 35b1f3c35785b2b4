#include "online/service/RoFile.h"

#include "core/extensions/PictureExtensions.h"
#include "core/log/AppLog.h"
#include "platform/Encoding.h"
#include "platform/Picture.h"

#include <span>

RoFile::RoFile(std::string fileName, const platform::Picture& picture)
    : Base64(JpegBase64(picture)), FileName(std::move(fileName)) {}

std::string RoFile::JpegBase64(const platform::Picture& picture) {
    const auto jpeg = picture.Encode(platform::Picture::FileFormat::JPEG);
    return platform::EncodeBase64(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
}

void RoFile::ProxyFromBase64(const std::string& data, int maxWidth, int maxHeight) {
    Proxy.reset();
    const auto bytes = platform::DecodeBase64(data);
    std::shared_ptr<platform::Picture> picture;
    if (bytes)
        picture = platform::Picture::Decode(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        AppLog::Info(this, "Could not create ROFile Proxy");
        return;
    }
    // Scaled by the smaller of the two ratios, so that both sides end inside their bounds.
    Proxy = Extensions::ShrinkToFit(picture, maxWidth, maxHeight);
}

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
