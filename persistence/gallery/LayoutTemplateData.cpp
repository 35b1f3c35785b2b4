#include "persistence/gallery/LayoutTemplateData.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"

#include <mutex>

namespace GD::Data {

LayoutTemplateData::LayoutTemplateData(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    SetProjectDb(false);
    // The loader makes the rectangles by their class.
    static std::once_flag once;
    std::call_once(once, [] { GlobalDefs::RegisterClass(LayoutFrameData::ClassInfo()); });
}

const Introspection::TypeInfo& LayoutTemplateData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "GD.Data.LayoutTemplateData", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("Name", &LayoutTemplateData::Name, Column("Name")),
         Property("ItemIndex", &LayoutTemplateData::ItemIndex, Column("ItemIndex")),
         Property("LastUsed", &LayoutTemplateData::LastUsed, Column("LastUsed")),
         Property("Frames", &LayoutTemplateData::Frames,
                  {{"childTable", LayoutFrameData::kTable}, {"parentIdColumn", "GallerySavedLayoutId"}})},
        StoredFactory<LayoutTemplateData>());
    return info;
}

} // namespace GD::Data
