#include "gallery/planner/PlannerView.h"

#include "core/events/EventId.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/planner/GalleryWallSizes.h"
#include "gallery/planner/PlannerPage.h"
#include "gallery/planner/QuickDesignPicker.h"
#include "modules/framework/ModuleView.h"

#include <algorithm>

namespace GD::UI {

PlannerView::PlannerView(SettingsManager& settings, std::shared_ptr<Data::GalleryData> gallery,
                         std::shared_ptr<QuickDesignPicker> picker,
                         WallViewServices::RoomNameAsker askRoomName)
    : mSettings(settings), mPicker(std::move(picker)), mAskRoomName(std::move(askRoomName)) {
    SetCurrentSubProject(std::move(gallery));
}

std::shared_ptr<Data::GalleryData> PlannerView::CurrentGallery() const {
    return std::dynamic_pointer_cast<Data::GalleryData>(CurrentSubProject());
}

void PlannerView::SetCurrentGallery(std::shared_ptr<Data::GalleryData> gallery) {
    SetCurrentSubProject(std::move(gallery));
    SyncToProject(false);
}

bool PlannerView::InStep() const {
    const auto gallery = CurrentGallery();
    const auto& pages = Pages();
    if (pages.size() != gallery->Walls.size() + 1)
        return false;
    for (std::size_t i = 0; i < gallery->Walls.size(); ++i) {
        const auto page = std::dynamic_pointer_cast<PlannerPage>(pages[i]);
        if (!page || page->Wall() != gallery->Walls[i])
            return false;
    }
    return true;
}

void PlannerView::SyncToProject(bool force) {
    const auto gallery = CurrentGallery();
    if (!gallery || (InStep() && !force))
        return;
    auto& pages = Pages();
    while (!pages.empty())
        RemovePage(pages.back(), false);
    for (const auto& wall : gallery->Walls) {
        // A wall shown for the first time is offered its material's sizes, as the wall view
        // offers those of the wall it shows.
        if (wall && wall->AvailableSizes().empty())
            wall->SetAvailableSizes(GalleryCanvasSizes(mSettings, *gallery, wall->SelectedMaterial()));
        auto page = std::make_shared<PlannerPage>(mSettings, wall, mAskRoomName);
        pages.push_back(page);
        AddHandlersToPage(page);
        AddChild(page);
    }
    pages.push_back(MakeBlankPage());
    PositionPages();
}

std::shared_ptr<GenericPlannerPage> PlannerView::ConstructPage() {
    auto page = std::make_shared<PlannerPage>(mSettings, nullptr, mAskRoomName);
    const std::weak_ptr<PlannerView> weak = std::static_pointer_cast<PlannerView>(shared_from_this());
    page->WallCreatedHandlers().Add([weak](PlannerPage& p, const std::shared_ptr<Data::WallData>& wall) {
        if (const auto view = weak.lock())
            view->WallCreated(p, wall);
    });
    return page;
}

void PlannerView::AddHandlersToPage(const std::shared_ptr<GenericPlannerPage>& page) {
    GenericPlannerView::AddHandlersToPage(page);
    const auto plannerPage = std::dynamic_pointer_cast<PlannerPage>(page);
    if (!plannerPage)
        return;
    const std::weak_ptr<PlannerView> weak = std::static_pointer_cast<PlannerView>(shared_from_this());
    plannerPage->DeleteRequestedHandlers().Add([weak](PlannerPage& p) {
        if (const auto view = weak.lock())
            view->DeleteWall(p);
    });
    plannerPage->SelectLayoutHandlers().Add([weak](GenericPlannerPage& p) {
        if (const auto view = weak.lock())
            view->OnLayoutsButtonPressed(p);
    });
}

void PlannerView::Event_Open() {
    GenericPlannerView::Event_Open();
    if (mIndexHandlerAttached)
        return;
    mIndexHandlerAttached = true;
    const std::weak_ptr<PlannerView> weak = std::static_pointer_cast<PlannerView>(shared_from_this());
    PageIndexChangedHandlers().Add([weak](GenericPlannerView&, GenericPlannerPage& page, int index) {
        if (const auto view = weak.lock())
            view->PageIndexChanged(page, index);
    });
}

void PlannerView::Event_Resized() {
    // Before it opens the planner has no scroll bar to lay its pages out with.
    if (Visible() && Scrollbar())
        PositionPages();
}

int PlannerView::IndexOfPage(const GenericPlannerPage& page) const {
    const auto& pages = Pages();
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [&](const auto& candidate) { return candidate.get() == &page; });
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

void PlannerView::WallCreated(PlannerPage& page, const std::shared_ptr<Data::WallData>& wall) {
    const auto gallery = CurrentGallery();
    if (!gallery || !wall)
        return;
    const int index = IndexOfPage(page);
    if (index >= 0)
        Data::WallEdits::AddWall(*gallery, wall, static_cast<std::size_t>(index));
    if (index >= 0 && index == static_cast<int>(Pages().size()) - 1) {
        Pages().push_back(MakeBlankPage());
        PositionPages();
    }
    wall->SetParentGalleryID(gallery->Id());
    const auto materials = GalleryMaterials(mSettings, *gallery);
    if (!materials.empty())
        wall->SetSelectedMaterial(materials.front());
    for (const auto& candidate : Pages()) {
        const auto other = std::dynamic_pointer_cast<PlannerPage>(candidate);
        const auto otherWall = other ? other->Wall() : nullptr;
        if (!otherWall)
            continue;
        if (const auto room = otherWall->WallTemplate())
            wall->SetWallTemplate(room);
        if (!otherWall->SelectedMaterial().empty())
            wall->SetSelectedMaterial(otherWall->SelectedMaterial());
        wall->SetColorWrap(otherWall->ColorWrap());
    }
    wall->SetAvailableSizes(wall->SelectedMaterial().empty()
                                ? std::vector<std::shared_ptr<Data::CanvasSizeData>>{}
                                : GalleryCanvasSizes(mSettings, *gallery, wall->SelectedMaterial()));
}

void PlannerView::DeleteWall(PlannerPage& page) {
    const auto gallery = CurrentGallery();
    if (!gallery || !Data::WallEdits::RemoveWall(*gallery, page.Wall()))
        return;
    FireSimpleEvent(EventIds::kImageRefsChanged);
    SyncToProject(false);
    Invalidate();
}

void PlannerView::PageIndexChanged(GenericPlannerPage& page, int index) {
    const auto gallery = CurrentGallery();
    const auto* plannerPage = dynamic_cast<PlannerPage*>(&page);
    if (!gallery || !plannerPage || !plannerPage->Wall())
        return;
    Data::WallEdits::MoveWall(*gallery, plannerPage->Wall(), static_cast<std::size_t>(std::max(index, 0)));
}

void PlannerView::OnLayoutsButtonPressed(GenericPlannerPage& page) {
    const auto* plannerPage = dynamic_cast<PlannerPage*>(&page);
    if (!mPicker || !plannerPage || !plannerPage->WallViewControl())
        return;
    // A picker that lies in no view yet is laid over the whole of the module view the planner
    // is part of (else the planner's parent), in front of everything of it.
    std::shared_ptr<FlatUIObject> host = Parent();
    for (auto ancestor = host; ancestor; ancestor = ancestor->Parent()) {
        if (std::dynamic_pointer_cast<ModuleView>(ancestor)) {
            host = ancestor;
            break;
        }
    }
    if (host && mPicker->Parent() != host) {
        mPicker->Reposition({0, 0, host->Width(), host->Height()});
        mPicker->SetLocks(Anchors::All);
        mPicker->SetVisible(false);
        host->AddChild(mPicker);
    } else {
        mPicker->MoveToTop();
    }
    mPicker->SetWallView(plannerPage->WallViewControl());
    mPicker->GenerateDesigns(false);
    mPicker->SetVisible(true);
}

} // namespace GD::UI
