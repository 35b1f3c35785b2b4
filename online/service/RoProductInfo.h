#pragma once
// The size record of a product.
#include "online/service/RestObject.h"

class RoProductInfo : public RestObject {
public:
    std::string ColorSpace;
    std::int32_t Dpi = 0;
    bool ExportAsSplits = false;
    double Height = 0.0;
    std::string Id;
    double InnerBleed = 0.0;
    std::int32_t MaxPages = 0;
    std::int32_t MinPages = 0;
    double OuterBleed = 0.0;
    std::string ProductId;
    bool SingleFirstLast = false;
    double SingleHeight = 0.0;
    double SingleWidth = 0.0;
    std::string Units;
    double Width = 0.0;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
