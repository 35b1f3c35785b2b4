#include "persistence/BatchExportSize.h"

#include "core/reflection/PropertyDeclarations.h"
#include "persistence/ColumnAttributes.h"

using namespace Introspection;

BatchExportSize::BatchExportSize() : PersistentObject(Guid()) {
    SetProjectDb(false);
}

const TypeInfo& BatchExportSize::ClassInfo() {
    static const TypeInfo info("BatchExportSize", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("DPI", &BatchExportSize::DPI, Column("DPI")),
                                Property("Format", &BatchExportSize::Format, Column("Format")),
                                Property("LastUsed", &BatchExportSize::LastUsed, Column("LastUsed")),
                                Property("MaxSize", &BatchExportSize::MaxSize, Column("MaxSize")),
                                Property("Quality", &BatchExportSize::Quality, Column("Quality"))},
                               Factory<BatchExportSize>());
    return info;
}
