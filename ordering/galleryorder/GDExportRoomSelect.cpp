#include "ordering/galleryorder/GDExportRoomSelect.h"

#include "export/gallery/GDExportTimer.h"
#include "export/run/ExportRun.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallSummary.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GDRoomDataTemplate.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "platform/Thread.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ListItem.h"
#include "ui/theme/UITheme.h"

#include <algorithm>

GDExportRoomSelect::GDExportRoomSelect(std::shared_ptr<GD::Data::GalleryData> gallery,
                                       std::shared_ptr<GalleryOrder> order,
                                       std::shared_ptr<const GalleryOrderServices> services)
    : GDExportStep(std::move(gallery), std::move(order), std::move(services)) {
    SetName(kSelectRooms);
    ValidateHandlers().Add([this](WizardStepBase&) { return CheckRooms(); });
    if (Services().RequestSync && !Syncing())
        Services().RequestSync();
}

bool GDExportRoomSelect::Syncing() const {
    return Services().CatalogueSync.Syncing();
}

std::vector<std::shared_ptr<GDRoomDataTemplate>> GDExportRoomSelect::Rows() const {
    std::vector<std::shared_ptr<GDRoomDataTemplate>> rows;
    if (mRoomList)
        for (const auto& item : mRoomList->Items())
            if (auto row = std::dynamic_pointer_cast<GDRoomDataTemplate>(item))
                rows.push_back(std::move(row));
    return rows;
}

void GDExportRoomSelect::Event_Open() {
    AddHeader("");
    mRoomList = std::make_shared<FlatUIListBox>();
    mRoomList->SetBackColor(kListColor);
    const int top = LayoutY();
    mRoomList->Reposition({10, top, Width() - 20, Height() - top});
    mRoomList->SetAlternateRowColors(false);
    mRoomList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionMultiple);
    AddChild(mRoomList);
    ItemContainerProperties style;
    style.SelectionColor = UITheme::TranslucentBlue();
    style.MouseOverColor = UITheme::TranslucentBlue();
    style.UnselectedColor = 0xFFFFFF;
    mRoomList->SetItemContainerStyle(style);

    const auto& chosen = Order()->SelectedWalls();
    for (const auto& wall : Order()->Walls()) {
        if (!wall || wall->Children().empty())
            continue;
        auto row = std::make_shared<GDRoomDataTemplate>(wall, Order()->IsDirectOrder(), *Services().Settings);
        mRoomList->Add(row);
        const bool preselect = chosen.empty() ? wall->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite
                                              : std::find(chosen.begin(), chosen.end(), wall) != chosen.end();
        if (preselect)
            mRoomList->SelectItem(row);
        platform::YieldToNextThread();
    }
    if (const auto rows = Rows(); rows.size() == 1 && !rows.front()->IsItemSelected())
        mRoomList->SelectItem(rows.front());
    mSyncPanelShown = false;
    // A download is looked for at the next tick; afterwards, when the step can be told when one
    // starts, only then.
    const auto& sync = Services().CatalogueSync;
    if (sync.WatchStarts && !mSyncStarts)
        mSyncStarts = sync.WatchStarts([this] {
            if (!mSyncPanelShown)
                SetWantsTicks(true);
        });
    SetWantsTicks(true);
}

void GDExportRoomSelect::Event_Closed() {
    mRoomList.reset();
    mSyncStarts.reset();
}

void GDExportRoomSelect::Event_Tick(double) {
    // The download panel comes once per showing and goes by itself when the download ends.
    if (!mSyncPanelShown && !Closed() && Syncing()) {
        mSyncPanelShown = true;
        SetWantsTicks(false);
        AddDataSyncPanel();
    } else if (mSyncStarts) {
        SetWantsTicks(false);
    }
}

std::vector<std::shared_ptr<GD::Data::WallData>> GDExportRoomSelect::GetSelectedWalls() const {
    std::vector<std::shared_ptr<GD::Data::WallData>> walls;
    if (!mRoomList)
        return walls;
    for (const auto& container : mRoomList->SelectedItems())
        if (const auto row = std::dynamic_pointer_cast<GDRoomDataTemplate>(container->Item()))
            walls.push_back(row->Wall());
    return walls;
}

bool GDExportRoomSelect::Looked(const GDRoomDataTemplate& row, bool all) const {
    const auto& chosen = Order()->SelectedWalls();
    return all || std::find(chosen.begin(), chosen.end(), row.Wall()) != chosen.end();
}

bool GDExportRoomSelect::ValidateImageLinks(bool all) {
    bool valid = true;
    for (const auto& row : Rows()) {
        if (Looked(*row, all) && !row->WallSummary().MissingImages().empty()) {
            row->SetImagesValid(false);
            row->Invalidate();
            valid = false;
        }
        platform::YieldToNextThread();
    }
    return valid;
}

bool GDExportRoomSelect::ValidateProductData(bool all) {
    bool valid = true;
    for (const auto& row : Rows()) {
        if (Looked(*row, all)) {
            row->WallSummary().Refresh();
            if (!row->WallSummary().MissingProducts().empty()) {
                row->SetProductsValid(false);
                row->Invalidate();
                valid = false;
            }
        }
        platform::YieldToNextThread();
    }
    return valid;
}

bool GDExportRoomSelect::CheckRooms() {
    if (!AbortIf(Syncing(), kWaitForDataSync))
        return false;
    Order()->SetSelectedWalls(GetSelectedWalls());
    if (!AbortIf(Order()->SelectedWalls().empty(), kSelectAtLeastOneRoom))
        return false;
    const bool links = ValidateImageLinks(false);
    AbortIf(!links, kUnableToFindImages);
    const bool products = ValidateProductData(false);
    AbortIf(!products, kDiscontinuedProducts);
    if (!links || !products) {
        ValidateImageLinks(true);
        ValidateProductData(true);
        return false;
    }
    // Asked once per Next, before the folder and its files: an answer stays given.
    const auto planner = GDExportFiles::PlannedTimer(Services(), *Order());
    return ExportRun::ConfirmPhotos(GDExportFiles::Plan(Services(), *Order()), planner->EnlargedHeading(),
                                    planner->EnlargedHint());
}
