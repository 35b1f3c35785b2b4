#include "online/service/RoProductInfo.h"

const Introspection::TypeInfo& RoProductInfo::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoProductInfo", &RestObject::ClassInfo(), {},
        {
            Property("ColorSpace", &RoProductInfo::ColorSpace, {{"json", "colorSpace"}}),
            Property("Dpi", &RoProductInfo::Dpi, {{"json", "dpi"}}),
            Property("ExportAsSplits", &RoProductInfo::ExportAsSplits, {{"json", "exportAsSplits"}}),
            Property("Height", &RoProductInfo::Height, {{"json", "height"}}),
            Property("Id", &RoProductInfo::Id, {{"json", "id"}}),
            Property("InnerBleed", &RoProductInfo::InnerBleed, {{"json", "innerBleed"}}),
            Property("MaxPages", &RoProductInfo::MaxPages, {{"json", "maxPages"}}),
            Property("MinPages", &RoProductInfo::MinPages, {{"json", "minPages"}}),
            Property("OuterBleed", &RoProductInfo::OuterBleed, {{"json", "outerBleed"}}),
            Property("ProductId", &RoProductInfo::ProductId, {{"json", "productId"}}),
            Property("SingleFirstLast", &RoProductInfo::SingleFirstLast, {{"json", "singleFirstLast"}}),
            Property("SingleHeight", &RoProductInfo::SingleHeight, {{"json", "singleHeight"}}),
            Property("SingleWidth", &RoProductInfo::SingleWidth, {{"json", "singleWidth"}}),
            Property("Units", &RoProductInfo::Units, {{"json", "units"}}),
            Property("Width", &RoProductInfo::Width, {{"json", "width"}}),
        },
        Factory<RoProductInfo>());
    return info;
}
