#pragma once
// A saved page design: the drop zones of one page, emptied of their images, kept in the
// application database so that every project can lay a page out from it again. Saved once by
// the album designer, listed and loaded afresh by the layout picker, never changed after saving,
// and deleted with its drop zones.
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class DropZone;

class Pagemold : public PersistentObject {
public:
    // What the layout pickers call the saved designs.
    inline static constexpr const char* kSavedDesigns = "MY DESIGNS";

    // A new Id, in the application database.
    explicit Pagemold(PersistenceManager& engine);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string Name;
    // Set on every template the user saves.
    bool Pinned = false;
    // Stored; nothing orders by it.
    std::int32_t ItemIndex = 0;
    // When it was saved; templates are listed oldest first.
    std::optional<Date> LastUsed;
    // In order; their PageId is the template's Id.
    std::vector<std::shared_ptr<DropZone>> DropZones;

    // Every saved template of the engine's application database with its drop zones, oldest
    // first, each stored through that engine. A template that cannot be read is logged and left
    // out; when the application database cannot be had the list is empty. The database's lock is
    // free while each template loads.
    static std::vector<std::shared_ptr<Pagemold>> GetPagemolds(PersistenceManager& engine);

    // A new pinned design named `name` (not yet stored) of the page's drop zones in their order,
    // each a deep copy emptied of its frames, owned by the design, its line sizes locked unless the
    // zone chooses its line count. The largest zone holding exactly one frame that is not the
    // background is the design's main zone (the earlier of equal ones); other zones are not. Text
    // items are left out.
    static std::shared_ptr<Pagemold> OfPage(const CanvasContent& page, const std::string& name);
};
