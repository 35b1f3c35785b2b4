#include "online/service/RoProduct.h"

const Introspection::TypeInfo& RoProduct::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoProduct", &RestObject::ClassInfo(), {},
        {
            Property("Active", &RoProduct::Active, {{"json", "Active"}}),
            Property("Description", &RoProduct::Description, {{"json", "description"}}),
            Property("Direct", &RoProduct::Direct, {{"json", "direct"}}),
            Property("FileLastModified", &RoProduct::FileLastModified, {{"json", "fileLastModified"}}),
            Property("FileUrl", &RoProduct::FileUrl, {{"json", "fileUrl"}}),
            Property("GroupTag", &RoProduct::GroupTag, {{"json", "groupTag"}}),
            Property("Id", &RoProduct::Id, {{"json", "id"}}),
            Property("LastModified", &RoProduct::LastModified, {{"json", "lastModified"}}),
            Property("Name", &RoProduct::Name, {{"json", "name"}}),
            Property("Price", &RoProduct::Price, {{"json", "price"}}),
            Property("ProductType", &RoProduct::ProductType, {{"json", "productType"}}),
            Property("ThumbLastModified", &RoProduct::ThumbLastModified, {{"json", "thumbLastModified"}}),
            Property("ThumbUrl", &RoProduct::ThumbUrl, {{"json", "thumbUrl"}}),
            Property("VendorCode", &RoProduct::VendorCode, {{"json", "vendorCode"}}),
            Property("VendorId", &RoProduct::VendorId, {{"json", "vendorId"}}),
        },
        Factory<RoProduct>());
    return info;
}
