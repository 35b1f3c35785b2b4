#include "album/wizard/PickBasicCompany.h"

#include "modules/wizard/CompanyListEntry.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/FlatUIListBox.h"

PickBasicCompany::PickBasicCompany() {
    SetName(kAlbumCompany);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void PickBasicCompany::Event_Open() {
    AddHeader("");
    mListBox = AddCatalogueListBox();
    const auto& lab = PrintCompany();
    Fill(lab ? std::optional<Guid>(lab->Id()) : std::nullopt);
    if (mCompanyList.empty())
        AddDataSyncPanel();
}

void PickBasicCompany::Fill(const std::optional<Guid>& selected) {
    mListBox->Clear();
    mCompanyList.clear();
    for (auto& lab : Settings().GetAlbumCompanies(false)) {
        auto row = std::make_shared<CompanyListEntry>(lab);
        row->SetSelected(selected && lab->Id() == *selected);
        mCompanyList.push_back(row);
        mListBox->Add(row);
    }
}

void PickBasicCompany::OnDataSyncComplete() {
    if (!mListBox)
        return;
    const auto selected = FirstSelected(mCompanyList);
    Fill(selected ? std::optional<Guid>(selected->Lab()->Id()) : std::nullopt);
}

bool PickBasicCompany::Validate() {
    const auto selected = FirstSelected(mCompanyList);
    if (!AbortIf(!selected, CompanyListEntry::kSelectCompany))
        return false;
    SetPrintCompany(selected->Lab());
    return true;
}
