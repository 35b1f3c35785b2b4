#include "album/wizard/PickDirectCompany.h"

#include "modules/wizard/CompanyTile.h"
#include "modules/wizard/WizardNote.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/TileBox.h"
#include "ui/widgets/FlatUILabel.h"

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
    UpdateNoLabsNote();
}

void PickDirectCompany::UpdateNoLabsNote() {
    // A note of an earlier showing closed with the page.
    if (mNoLabsNote && mNoLabsNote->Closed())
        mNoLabsNote.reset();
    const bool show = mCompanies.empty() && !CatalogueSync().CurrentProgress().Syncing;
    if (!show) {
        if (mNoLabsNote)
            mNoLabsNote->Close();
        mNoLabsNote.reset();
        return;
    }
    if (mNoLabsNote)
        return;
    mNoLabsNote = MakeWizardNote(kNoPartnerLabs, {20, mBox->Top() + 10, Width() - 40, 80});
    AddChild(mNoLabsNote);
}

void PickDirectCompany::Fill(const std::optional<Guid>& selected) {
    mBox->ClearTiles();
    mCompanies = Settings().GetAlbumCompanies(true);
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
    UpdateNoLabsNote();
}

bool PickDirectCompany::Validate() {
    const auto selected = SelectedEntry(mBox, mCompanies);
    if (!AbortIf(!selected, kSelectCompany))
        return false;
    SetPrintCompany(selected);
    return true;
}
