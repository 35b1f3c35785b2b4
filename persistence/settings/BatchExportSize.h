#pragma once
// One output size of the picture exports (file type, longer side, JPEG quality, resolution),
// kept in the application database so that the sizes a photographer used are offered again in
// every project. A batch export writes the pictures of each size into a subfolder named after it.
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/FolderItem.h"

#include <cstdint>
#include <optional>
#include <string>

class BatchExportSize : public PersistentObject {
public:
    inline static constexpr const char* kTable = "BatchExportSize";
    inline static constexpr const char* kJpegFormat = "public.jpeg";
    inline static constexpr const char* kPngFormat = "public.png";

    explicit BatchExportSize(PersistenceManager& engine); // a new Id, in the application database

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // "jpg-<quality>-<longer side>px" or "png-<longer side>px"; empty for any other format.
    virtual std::string SubDirName() const;
    // The subfolder of that name under `parent`, created when missing. Raises FException for a
    // size of another format, which names no subfolder, and when the folder cannot be made.
    virtual platform::FolderItem SubFolder(const platform::FolderItem& parent) const;

    // Resolution written into the exported files.
    std::int32_t DPI = 72;
    // kJpegFormat or kPngFormat.
    std::string Format;
    std::optional<Date> LastUsed;
    // The exported picture's longer side in pixels; below 1 the page keeps its full resolution.
    std::int32_t MaxSize = 0;
    // JPEG quality, 1 to 100.
    std::int32_t Quality = 0;
};
