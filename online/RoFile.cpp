#include "online/RoFile.h"

const std::vector<JsonProperty>& RoFile::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoFile>()
            .Add("Base64", "base64", &RoFile::Base64)
            .Add("FileData", "fileData", &RoFile::FileData)
            .Add("FileName", "fileName", &RoFile::FileName)
            .Add("OrderItemId", "orderItemId", &RoFile::OrderItemId)
            .Add("PageNumber", "pageNumber", &RoFile::PageNumber)
            .Add("Width", "width", &RoFile::Width)
            .Add("Height", "height", &RoFile::Height)
            .Add("CropX", "cropX", &RoFile::CropX)
            .Add("CropY", "cropY", &RoFile::CropY)
            .Add("CropWidth", "cropWidth", &RoFile::CropWidth)
            .Add("CropHeight", "cropHeight", &RoFile::CropHeight)
            .Add("PosX", "posX", &RoFile::PosX)
            .Add("PosY", "posY", &RoFile::PosY)
            .Add("PosWidth", "posWidth", &RoFile::PosWidth)
            .Add("PosHeight", "posHeight", &RoFile::PosHeight)
            .Add("LayoutWidth", "layoutWidth", &RoFile::LayoutWidth)
            .Add("LayoutHeight", "layoutHeight", &RoFile::LayoutHeight);
    return properties;
}
