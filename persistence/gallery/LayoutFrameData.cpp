#include "persistence/gallery/LayoutFrameData.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"

namespace GD::Data {

LayoutFrameData::LayoutFrameData(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    SetProjectDb(false);
}

const Introspection::TypeInfo& LayoutFrameData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("GD.Data.LayoutFrameData", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("LayoutTemplateId", &LayoutFrameData::LayoutTemplateId,
                                         ParentIdColumn("GallerySavedLayoutId")),
                                Property("Left", &LayoutFrameData::Left, Column("Left")),
                                Property("Top", &LayoutFrameData::Top, Column("Top")),
                                Property("Width", &LayoutFrameData::Width, Column("Width")),
                                Property("Height", &LayoutFrameData::Height, Column("Height"))},
                               StoredFactory<LayoutFrameData>());
    return info;
}

} // namespace GD::Data
