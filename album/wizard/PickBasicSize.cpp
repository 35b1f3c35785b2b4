#include "album/wizard/PickBasicSize.h"

#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"

PickBasicSize::PickBasicSize() : CatalogueListStep(kAlbumSize, kSelectPrintSize) {}

PickBasicSize::RowList PickBasicSize::MakeRows() {
    RowList rows;
    const auto& lab = PrintCompany();
    if (!lab)
        return rows;
    for (auto& size : Settings().GetPrintSizes(lab->Id(), BookLine(), Direct()))
        rows.push_back(std::make_shared<PrintSizeListEntry>(size));
    return rows;
}

std::optional<Guid> PickBasicSize::ChosenKey() const {
    return PSize()->Id();
}

std::optional<Guid> PickBasicSize::KeyOf(const PrintSizeListEntry& row) const {
    return row.Size()->Id();
}

void PickBasicSize::Take(const PrintSizeListEntry& row) {
    TakeCatalogueSize(row.Size());
    // A preset album stays one even when the ordering service offers the same size too.
    PSize()->Direct = false;
}
