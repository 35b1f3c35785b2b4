#include "persistence/settings/BatchExportSize.h"

#include "core/files/Extensions.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "persistence/engine/ColumnAttributes.h"

using namespace Introspection;

BatchExportSize::BatchExportSize(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    SetProjectDb(false);
}

const TypeInfo& BatchExportSize::ClassInfo() {
    static const TypeInfo info("BatchExportSize", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("DPI", &BatchExportSize::DPI, Column("DPI")),
                                Property("Format", &BatchExportSize::Format, Column("Format")),
                                Property("LastUsed", &BatchExportSize::LastUsed, Column("LastUsed")),
                                Property("MaxSize", &BatchExportSize::MaxSize, Column("MaxSize")),
                                Property("Quality", &BatchExportSize::Quality, Column("Quality"))},
                               StoredFactory<BatchExportSize>());
    return info;
}

std::string BatchExportSize::SubDirName() const {
    if (Format == kJpegFormat)
        return "jpg-" + std::to_string(Quality) + "-" + std::to_string(MaxSize) + "px";
    if (Format == kPngFormat)
        return "png-" + std::to_string(MaxSize) + "px";
    return {};
}

platform::FolderItem BatchExportSize::SubFolder(const platform::FolderItem& parent) const {
    const auto name = SubDirName();
    if (name.empty())
        throw FException("The export size of format '" + Format + "' names no subfolder");
    auto folder = Extensions::CreateChildPath(parent, name);
    // An export into a folder that is not there would fail picture by picture; say why once.
    if (!folder.IsFolder())
        throw FException("Could not create the export folder " + folder.NativePathText());
    return folder;
}
