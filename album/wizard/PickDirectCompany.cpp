#include "album/wizard/PickDirectCompany.h"

#include "album/wizard/CompanyTile.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/TileBox.h"

PickDirectCompany::PickDirectCompany() {
    SetName(kAlbumCompany);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void PickDirectCompany::Event_Open() {
    AddHeader("");
    mBox = AddTileBox();
    const auto& lab = PrintCompany();
    Fill(lab ? std::optional<Guid>(lab->Id()) : std::nullopt);
    if (mCompanies.empty())
        AddDataSyncPanel();
}

void PickDirectCompany::Fill(const std::optional<Guid>& selected) {
    mBox->ClearTiles();
    mCompanies = SettingsManager::Instance().GetAlbumCompanies(true);
    for (const auto& lab : mCompanies) {
        auto tile = CompanyTile::ForLab(*lab);
        tile->SetSelected(selected && lab->Id() == *selected);
        mBox->AddTile(tile);
    }
}

void PickDirectCompany::OnDataSyncComplete() {
    if (!mBox)
        return;
    const auto selected = SelectedEntry(mBox, mCompanies);
    Fill(selected ? std::optional<Guid>(selected->Id()) : std::nullopt);
}

bool PickDirectCompany::Validate() {
    const auto selected = SelectedEntry(mBox, mCompanies);
    if (!AbortIf(!selected, kSelectCompany))
        return false;
    SetPrintCompany(selected);
    return true;
}
