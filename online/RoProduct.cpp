#include "online/RoProduct.h"

const std::vector<JsonProperty>& RoProduct::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoProduct>()
            .Add("Active", "Active", &RoProduct::Active)
            .Add("Description", "description", &RoProduct::Description)
            .Add("Direct", "direct", &RoProduct::Direct)
            .Add("FileLastModified", "fileLastModified", &RoProduct::FileLastModified)
            .Add("FileUrl", "fileUrl", &RoProduct::FileUrl)
            .Add("GroupTag", "groupTag", &RoProduct::GroupTag)
            .Add("Id", "id", &RoProduct::Id)
            .Add("LastModified", "lastModified", &RoProduct::LastModified)
            .Add("Name", "name", &RoProduct::Name)
            .Add("Price", "price", &RoProduct::Price)
            .Add("ProductType", "productType", &RoProduct::ProductType)
            .Add("ThumbLastModified", "thumbLastModified", &RoProduct::ThumbLastModified)
            .Add("ThumbUrl", "thumbUrl", &RoProduct::ThumbUrl)
            .Add("VendorCode", "vendorCode", &RoProduct::VendorCode)
            .Add("VendorId", "vendorId", &RoProduct::VendorId);
    return properties;
}
