#include "album/wizard/PickBasicSize.h"

#include "album/wizard/PrintSizeListEntry.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/FlatUIListBox.h"

PickBasicSize::PickBasicSize() {
    SetName(kAlbumSize);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void PickBasicSize::Event_Open() {
    AddHeader("");
    mListBox = AddCatalogueListBox();
    Fill(PSize()->Id());
}

void PickBasicSize::Fill(const std::optional<Guid>& selected) {
    mListBox->Clear();
    mSizeList.clear();
    const auto& lab = PrintCompany();
    if (!lab)
        return;
    for (auto& size : Settings().GetPrintSizes(lab->Id(), BookLine(), Direct())) {
        auto row = std::make_shared<PrintSizeListEntry>(size);
        row->SetSelected(selected && size->Id() == *selected);
        mSizeList.push_back(row);
        mListBox->Add(row);
    }
}

void PickBasicSize::OnDataSyncComplete() {
    if (!mListBox)
        return;
    const auto selected = FirstSelected(mSizeList);
    Fill(selected ? std::optional<Guid>(selected->Size()->Id()) : std::nullopt);
}

bool PickBasicSize::Validate() {
    const auto selected = FirstSelected(mSizeList);
    if (!AbortIf(!selected, kSelectPrintSize))
        return false;
    TakeCatalogueSize(selected->Size());
    // A preset album stays one even when the ordering service offers the same size too.
    PSize()->Direct = false;
    return true;
}
