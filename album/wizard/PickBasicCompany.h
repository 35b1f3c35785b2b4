#pragma once
// The lab step of an album with a preset lab size: every lab that offers at least one active
// album size, one row each in name order. The step opens with the wizard's lab selected, keeps
// the selection on the screen when a catalogue synchronisation ends and reloads the list, and
// Next makes the selected lab the wizard's lab. While the catalogue is empty it shows the
// synchronisation's progress.
#include "album/wizard/CatalogueListStep.h"
#include "core/types/Guid.h"
#include "modules/wizard/CompanyListEntry.h"

#include <optional>

class PickBasicCompany : public CatalogueListStep<CompanyListEntry, std::optional<Guid>> {
public:
    inline static constexpr const char* kAlbumCompany = "Album Company";

    PickBasicCompany();

    // The rows of the form shown, in list order.
    const RowList& CompanyList() const { return Rows(); }

protected:
    void Event_Open() override;

    RowList MakeRows() override;
    std::optional<Guid> ChosenKey() const override;
    std::optional<Guid> KeyOf(const CompanyListEntry& row) const override;
    void Take(const CompanyListEntry& row) override;
};
