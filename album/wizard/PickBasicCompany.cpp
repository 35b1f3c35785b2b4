#include "album/wizard/PickBasicCompany.h"

#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"

PickBasicCompany::PickBasicCompany() : CatalogueListStep(kAlbumCompany, CompanyListEntry::kSelectCompany) {}

void PickBasicCompany::Event_Open() {
    CatalogueListStep::Event_Open();
    if (Rows().empty())
        AddDataSyncPanel();
}

PickBasicCompany::RowList PickBasicCompany::MakeRows() {
    RowList rows;
    for (auto& lab : Settings().GetAlbumCompanies(false))
        rows.push_back(std::make_shared<CompanyListEntry>(lab));
    return rows;
}

std::optional<Guid> PickBasicCompany::ChosenKey() const {
    const auto& lab = PrintCompany();
    return lab ? std::optional<Guid>(lab->Id()) : std::nullopt;
}

std::optional<Guid> PickBasicCompany::KeyOf(const CompanyListEntry& row) const {
    return row.Lab()->Id();
}

void PickBasicCompany::Take(const CompanyListEntry& row) {
    SetPrintCompany(row.Lab());
}
