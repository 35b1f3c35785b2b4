#include "gallery/data/CanvasData.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Numbers.h"

namespace GD::Data {

namespace {

// Whole pixels of a length in inches at the resolution, the fraction dropped.
int WholePixels(double inches, int dpi) {
    return platform::TruncateToInt32(inches * dpi);
}

} // namespace

CanvasData::CanvasData(PersistenceManager& engine) : CanvasContent(engine) {
    SetPageType(kPageType);
}

const Introspection::TypeInfo& CanvasData::ClassInfo() {
    static const Introspection::TypeInfo info("GD.Data.CanvasData", &CanvasContent::ClassInfo(),
                                              {{"table", "Page"}}, {}, StoredFactory<CanvasData>());
    return info;
}

std::shared_ptr<CanvasSizeData> CanvasData::CanvasSize() const {
    return std::dynamic_pointer_cast<CanvasSizeData>(Size());
}

int CanvasData::GetWidth() const {
    const auto size = CanvasSize();
    return size ? WholePixels(size->WidthInches(), size->Dpi()) : Width();
}

int CanvasData::GetHeight() const {
    const auto size = CanvasSize();
    return size ? WholePixels(size->HeightInches(), size->Dpi()) : Height();
}

double CanvasData::GetMarginLine() const {
    const auto size = CanvasSize();
    return size ? size->ToInches(size->InnerBleed()) : CanvasContent::GetMarginLine();
}

double CanvasData::GetTrimLine() const {
    const auto size = CanvasSize();
    return size ? size->ToInches(size->OuterBleed()) : CanvasContent::GetTrimLine();
}

void CanvasData::Save(platform::SQLiteDatabase& db, bool forwardFlag) {
    SetWidth(GetWidth());
    SetHeight(GetHeight());
    CanvasContent::Save(db, forwardFlag);
}

} // namespace GD::Data
