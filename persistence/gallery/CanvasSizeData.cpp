#include "persistence/gallery/CanvasSizeData.h"

#include "core/math/Math.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "core/types/TextCompare.h"

#include <algorithm>

namespace GD::Data {

CanvasSizeData::CanvasSizeData(PersistenceManager& engine, std::int32_t width, std::int32_t height)
    : PrintSize(engine) {
    SetWidth(width);
    SetHeight(height);
    SetDpi(300);
}

const Introspection::TypeInfo& CanvasSizeData::ClassInfo() {
    static const Introspection::TypeInfo info("GD.Data.CanvasSizeData", &PrintSize::ClassInfo(),
                                              {{"table", kTable}}, {}, StoredFactory<CanvasSizeData>());
    return info;
}

namespace {

double Front(const CanvasSizeData& size, double length) {
    const double bleed = EqualsIgnoringCase(size.ProductType, CanvasSizeData::kCanvasProduct)
                             ? std::max(2 * size.InnerBleed(), 2 * size.OuterBleed())
                             : 2 * size.OuterBleed();
    return length - bleed;
}

} // namespace

double CanvasSizeData::FrontWidth() const {
    return Front(*this, Width());
}

double CanvasSizeData::FrontHeight() const {
    return Front(*this, Height());
}

double CanvasSizeData::ToInches(double length) const {
    // Pixels without a resolution have no real length; they never divide by zero.
    if (EqualsIgnoringCase(Units(), Math::kPixels) && Dpi() <= 0)
        return 0;
    return Math::ConvertUnits(length, Units(), Math::kInches, Dpi());
}

double CanvasSizeData::FrontWidthInches() const {
    return ToInches(FrontWidth());
}

double CanvasSizeData::FrontHeightInches() const {
    return ToInches(FrontHeight());
}

double CanvasSizeData::WidthInches() const {
    return ToInches(Width());
}

double CanvasSizeData::HeightInches() const {
    return ToInches(Height());
}

} // namespace GD::Data
