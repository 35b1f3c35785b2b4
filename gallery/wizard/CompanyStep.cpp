#include "gallery/wizard/CompanyStep.h"

#include "gallery/data/GalleryData.h"
#include "modules/wizard/CompanyListEntry.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/FlatUIListBox.h"

namespace GD::GalleryWizard {

std::optional<Guid> GalleryLabId(SettingsManager& settings,
                                 const std::shared_ptr<Data::GalleryData>& gallery) {
    if (!gallery)
        return std::nullopt;
    const auto lab = gallery->Company(settings);
    return lab ? std::optional<Guid>(lab->Id()) : std::nullopt;
}

CompanyStep::CompanyStep(std::shared_ptr<Data::GalleryData> gallery, SettingsManager& settings)
    : StepBase(std::move(gallery)), mSettings(settings) {
    SetName(kPrintCompany);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void CompanyStep::Event_Open() {
    AddHeader("");
    mListBox = AddListBox();
    ItemContainerProperties style;
    style.SelectionColor = kSelectedRowColor;
    style.MouseOverColor = kSelectedRowColor;
    style.UnselectedColor = kRowColor;
    mListBox->SetItemContainerStyle(style);
    mListBox->SetSelectionType(FlatUIListBox::SelectionKind::SelectionSingle);
    mCompanyList.clear();
    if (CatalogueSync().CurrentProgress().Syncing) {
        AddDataSyncPanel();
        return;
    }
    Fill(GalleryLabId(mSettings, Gallery()));
}

void CompanyStep::Fill(const std::optional<Guid>& selected) {
    mListBox->Clear();
    mCompanyList.clear();
    for (auto& lab : mSettings.GetCanvasPrintCompanies(false)) {
        auto row = std::make_shared<CompanyListEntry>(lab);
        row->SetSelected(selected && lab->Id() == *selected);
        mCompanyList.push_back(row);
        mListBox->Add(row);
    }
    ShowNoLabsNote(mCompanyList.empty(), mListBox->Top() + 10);
}

void CompanyStep::OnDataSyncComplete() {
    if (!mListBox || Closed())
        return;
    std::optional<Guid> selected;
    for (const auto& row : mCompanyList)
        if (row->Selected()) {
            selected = row->Lab()->Id();
            break;
        }
    Fill(selected);
}

bool CompanyStep::Validate() {
    for (const auto& row : mCompanyList)
        if (row->Selected()) {
            if (const auto gallery = Gallery())
                gallery->SetCompany(row->Lab());
            return true;
        }
    return NoLabToChoose(mCompanyList.empty()) || AbortIf(true, CompanyListEntry::kSelectCompany);
}

} // namespace GD::GalleryWizard
