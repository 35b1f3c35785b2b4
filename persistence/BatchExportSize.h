#pragma once
// A batch-export size the user used before, offered again by the export panels.
#include "core/types/Date.h"
#include "persistence/PersistentObject.h"

#include <cstdint>
#include <optional>
#include <string>

class BatchExportSize : public PersistentObject {
public:
    inline static constexpr const char* kTable = "BatchExportSize";

    BatchExportSize(); // a new Id, in the application database

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::int32_t DPI = 0;
    std::string Format;
    std::optional<Date> LastUsed;
    std::int32_t MaxSize = 0;
    std::int32_t Quality = 0;
};
