#include "album/wizard/PickBookLine.h"

#include "album/wizard/BookLineListEntry.h"
#include "core/types/TextCompare.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/FlatUIListBox.h"

PickBookLine::PickBookLine() {
    SetName(kBookLine);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void PickBookLine::Event_Open() {
    AddHeader("");
    mListBox = AddCatalogueListBox();
    Fill(BookLine());
}

void PickBookLine::Fill(const std::string& selected) {
    mListBox->Clear();
    mBookLineList.clear();
    const auto& lab = PrintCompany();
    if (!lab)
        return;
    bool chosen = false;
    for (auto& line : Settings().GetBookLines(lab->Id(), Direct())) {
        auto row = std::make_shared<BookLineListEntry>(line);
        // Lines compare ignoring case; of two such lines only the first is selected.
        row->SetSelected(!chosen && EqualsIgnoringCase(line, selected));
        chosen = chosen || row->Selected();
        mBookLineList.push_back(row);
        mListBox->Add(row);
    }
}

void PickBookLine::OnDataSyncComplete() {
    if (!mListBox)
        return;
    const auto selected = FirstSelected(mBookLineList);
    Fill(selected ? selected->Name() : std::string());
}

bool PickBookLine::Validate() {
    const auto selected = FirstSelected(mBookLineList);
    if (!AbortIf(!selected, kSelectBookLine))
        return false;
    SetBookLine(selected->Name());
    return true;
}
