#include "album/wizard/PickDirectSize.h"

#include "album/wizard/AlbumSizeTile.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/TileBox.h"

PickDirectSize::PickDirectSize() {
    SetName(kAlbumSize);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void PickDirectSize::Event_Open() {
    AddHeader("");
    mBox = AddTileBox();
    Fill(PSize()->Id());
}

void PickDirectSize::Fill(const std::optional<Guid>& selected) {
    mBox->ClearTiles();
    mSizes.clear();
    if (const auto& lab = PrintCompany())
        mSizes = Settings().GetPrintSizes(lab->Id(), BookLine(), Direct());
    for (const auto& size : mSizes) {
        auto tile = std::make_shared<AlbumSizeTile>(size);
        tile->SetSelected(selected && size->Id() == *selected);
        mBox->AddTile(tile);
    }
}

void PickDirectSize::OnDataSyncComplete() {
    if (!mBox)
        return;
    const auto selected = SelectedEntry(mBox, mSizes);
    Fill(selected ? std::optional<Guid>(selected->Id()) : std::nullopt);
}

bool PickDirectSize::Validate() {
    const auto selected = SelectedEntry(mBox, mSizes);
    if (!AbortIf(!selected, kSelectSize))
        return false;
    TakeCatalogueSize(selected);
    return true;
}
