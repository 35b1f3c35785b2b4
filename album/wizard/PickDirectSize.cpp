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
        mSizes = SettingsManager::Instance().GetPrintSizes(lab->Id(), BookLine(), Direct());
    for (const auto& size : mSizes) {
        auto tile = std::make_shared<AlbumSizeTile>(size);
        tile->SetSelected(selected && size->Id() == *selected);
        mBox->AddTile(tile);
    }
}

void PickDirectSize::OnDataSyncComplete() {
    if (!mBox)
        return;
    const int index = mBox->GetSelectedTileIndex();
    std::optional<Guid> selected;
    if (index >= 0 && index < static_cast<int>(mSizes.size()))
        selected = mSizes[static_cast<std::size_t>(index)]->Id();
    Fill(selected);
}

bool PickDirectSize::Validate() {
    const int index = mBox ? mBox->GetSelectedTileIndex() : -1;
    if (!AbortIf(index < 0 || index >= static_cast<int>(mSizes.size()), kSelectSize))
        return false;
    TakeCatalogueSize(mSizes[static_cast<std::size_t>(index)]);
    return true;
}
