#pragma once
// A saved wall layout ("pinned" by the photographer): the rectangles of the frames of a wall, with
// no images, products or room. Kept in the application database with its rectangles, so it can be
// reused on any wall of any project. The table's Pinned column is not part of the record.
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/gallery/LayoutFrameData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GD::Data {

class LayoutTemplateData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "GallerySavedLayout";

    explicit LayoutTemplateData(
        PersistenceManager& engine); // a new Id, in the application database, no rectangles

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string Name;
    std::int32_t ItemIndex = 0;
    // When the layout was saved; none until set.
    std::optional<Date> LastUsed;
    // Saved and loaded with the layout; each must carry the layout's Id as its LayoutTemplateId.
    std::vector<std::shared_ptr<LayoutFrameData>> Frames;
};

} // namespace GD::Data
