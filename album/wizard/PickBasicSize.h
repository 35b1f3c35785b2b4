#pragma once
// The size step of an album with a preset lab size: the wizard's lab's active album sizes of the
// wizard's book line (every line for the empty one), narrowest first. The step opens with the
// wizard's page size selected (matched by id), keeps the selection on the screen when a
// catalogue synchronisation ends and reloads the list, and Next makes the selected size the
// wizard's page size, marked as not ordered through the ordering service.
//
// Without a lab (an existing album whose lab has left the catalogue) the list is empty.
#include "album/wizard/CatalogueListStep.h"
#include "album/wizard/PrintSizeListEntry.h"
#include "core/types/Guid.h"

#include <optional>

class PickBasicSize : public CatalogueListStep<PrintSizeListEntry, std::optional<Guid>> {
public:
    inline static constexpr const char* kAlbumSize = "Album Size";
    inline static constexpr const char* kSelectPrintSize = "Please select a size.";

    PickBasicSize();

    const RowList& SizeList() const { return Rows(); }

protected:
    RowList MakeRows() override;
    std::optional<Guid> ChosenKey() const override;
    std::optional<Guid> KeyOf(const PrintSizeListEntry& row) const override;
    void Take(const PrintSizeListEntry& row) override;
};
