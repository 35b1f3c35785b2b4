#include "gallery/wizard/DirectCompanyStep.h"

#include "gallery/data/GalleryData.h"
#include "gallery/wizard/CompanyStep.h"
#include "modules/wizard/CompanyListEntry.h"
#include "modules/wizard/CompanyTile.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/TileBox.h"

namespace GD::GalleryWizard {

DirectCompanyStep::DirectCompanyStep(std::shared_ptr<Data::GalleryData> gallery, bool existing,
                                     SettingsManager& settings)
    : StepBase(std::move(gallery)), mExisting(existing), mSettings(settings) {
    SetName(CompanyStep::kPrintCompany);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void DirectCompanyStep::Event_Open() {
    AddHeader("");
    mBox = AddTileBox();
    mCompanies.clear();
    if (CatalogueSync().CurrentProgress().Syncing) {
        AddDataSyncPanel();
        return;
    }
    Fill(GalleryLabId(mSettings, Gallery()));
}

void DirectCompanyStep::Fill(const std::optional<Guid>& selected) {
    mBox->ClearTiles();
    mCompanies = mSettings.GetCanvasPrintCompanies(true);
    for (const auto& lab : mCompanies) {
        auto tile = CompanyTile::ForLab(*lab);
        tile->SetSelected(selected && lab->Id() == *selected);
        mBox->AddTile(tile);
    }
    ShowNoLabsNote(mCompanies.empty(), mBox->Top() + 10, mExisting ? kNoPartnerLabs : kNoWallArtLabs);
}

std::shared_ptr<::Company> DirectCompanyStep::SelectedLab() const {
    const int index = mBox ? mBox->GetSelectedTileIndex() : -1;
    return index >= 0 && index < static_cast<int>(mCompanies.size())
               ? mCompanies[static_cast<std::size_t>(index)]
               : nullptr;
}

void DirectCompanyStep::OnDataSyncComplete() {
    if (!mBox || Closed())
        return;
    const auto selected = SelectedLab();
    Fill(selected ? std::optional<Guid>(selected->Id()) : std::nullopt);
}

bool DirectCompanyStep::Validate() {
    const auto lab = SelectedLab();
    if (!lab)
        return (!mExisting && NoLabToChoose(mCompanies.empty())) ||
               AbortIf(true, mCompanies.empty() ? kNoPartnerLabs : CompanyListEntry::kSelectCompany);
    if (const auto gallery = Gallery())
        gallery->SetCompany(lab);
    return true;
}

} // namespace GD::GalleryWizard
