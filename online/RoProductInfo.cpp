#include "online/RoProductInfo.h"

const std::vector<JsonProperty>& RoProductInfo::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoProductInfo>()
            .Add("ColorSpace", "colorSpace", &RoProductInfo::ColorSpace)
            .Add("Dpi", "dpi", &RoProductInfo::Dpi)
            .Add("ExportAsSplits", "exportAsSplits", &RoProductInfo::ExportAsSplits)
            .Add("Height", "height", &RoProductInfo::Height)
            .Add("Id", "id", &RoProductInfo::Id)
            .Add("InnerBleed", "innerBleed", &RoProductInfo::InnerBleed)
            .Add("MaxPages", "maxPages", &RoProductInfo::MaxPages)
            .Add("MinPages", "minPages", &RoProductInfo::MinPages)
            .Add("OuterBleed", "outerBleed", &RoProductInfo::OuterBleed)
            .Add("ProductId", "productId", &RoProductInfo::ProductId)
            .Add("SingleFirstLast", "singleFirstLast", &RoProductInfo::SingleFirstLast)
            .Add("SingleHeight", "singleHeight", &RoProductInfo::SingleHeight)
            .Add("SingleWidth", "singleWidth", &RoProductInfo::SingleWidth)
            .Add("Units", "units", &RoProductInfo::Units)
            .Add("Width", "width", &RoProductInfo::Width);
    return properties;
}
