#include "gallery/planner/PlannerPage.h"

#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/layout/AutoDesign.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/wall/WallView.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "modules/framework/PlannerOfPages.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/core/DragPayload.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"

#include <algorithm>

namespace GD::UI {

void PlannerPage::Event_Open() {
    GenericPlannerPage::Event_Open();
    SetWidth(99);
    SetHeight(66);
    if (!mWall)
        return;
    if (mWallView) {
        AdoptChild(mWallView);
        AdoptChild(Menu());
    } else {
        MakeWallView();
    }
    FitWallView();
}

void PlannerPage::MakeWallView() {
    mWallView = std::make_shared<WallView>(WallViewServices{&mSettings, mAskRoomName});
    mWallView->SetWall(mWall);
    AddChild(mWallView);
    auto menu = std::make_shared<MiniMenu>(Width() + kMenuGap, 0);
    menu->SetLocks(Anchors::Right | Anchors::Top);
    menu->SetHorizontal(false);
    menu->SetVisible(false);
    SetMenu(menu);
    AddChild(menu);
    MakeMenuItems();
    menu->ArrangeChildren();
}

void PlannerPage::MakeMenuItems() {
    const auto& menu = Menu();
    if (!menu)
        return;
    const std::weak_ptr<PlannerPage> weak = std::static_pointer_cast<PlannerPage>(shared_from_this());
    const auto to = [weak](void (PlannerPage::*method)()) {
        return [weak, method](MiniMenuButton&) {
            if (const auto page = weak.lock())
                ((*page).*method)();
        };
    };
    auto handle = std::make_shared<MiniMenuDragHandle>(32, 32);
    handle->SetImage(AssetLibrary::PlannerNavigation());
    handle->SetToolTip(kDragHandleToolTip);
    handle->HandleDragged().Add([weak](MiniMenuDragHandle& h, int dx, int dy) {
        if (const auto page = weak.lock())
            page->HandleDragged(h, dx, dy);
    });
    handle->HandleReleased().Add([weak](MiniMenuDragHandle& h) {
        if (const auto page = weak.lock())
            page->HandleReleased(h);
    });
    menu->AddChild(handle);
    menu->AddImageButton(AssetLibrary::PlannerAutoDesign(), to(&PlannerPage::AutoDesign), kAutoDesignToolTip,
                         true);
    menu->AddImageButton(AssetLibrary::ShuffleIcon(), to(&PlannerPage::Shuffle), kShuffleToolTip, true);
    menu->AddImageButton(
        AssetLibrary::CanvasLayoutIcon(),
        [weak](MiniMenuButton& button) {
            if (const auto page = weak.lock())
                page->LayoutsButtonPressed(button);
        },
        kLayoutToolTip, true);
    menu->AddImageButton(AssetLibrary::TextClose(), to(&PlannerPage::DeleteWall), kDeleteToolTip, true);
}

void PlannerPage::FitWallView() {
    if (!mWallView || !mWall)
        return;
    const double pageWidth = Width();
    const double pageHeight = Height();
    const double wallWidth = mWall->Width();
    const double wallHeight = mWall->Height();
    // A wall without a room has no proportions to keep.
    if (!(wallWidth > 0) || !(wallHeight > 0)) {
        mWallView->Reposition({0, 0, Width(), Height()});
        return;
    }
    const double width = std::min(pageWidth, pageHeight * wallWidth / wallHeight);
    const double height = std::min(pageHeight, pageWidth * wallHeight / wallWidth);
    mWallView->SetWidth(platform::TruncateToInt32(width));
    mWallView->SetHeight(platform::TruncateToInt32(height));
    mWallView->SetLeft(platform::TruncateToInt32(pageWidth / 2 - mWallView->Width() / 2.0));
    mWallView->SetTop(platform::TruncateToInt32(pageHeight / 2 - mWallView->Height() / 2.0));
}

void PlannerPage::Event_Resized() {
    GenericPlannerPage::Event_Resized();
    FitWallView();
}

void PlannerPage::Event_PrepareToPaint() {
    // The room may have been changed since the last paint.
    FitWallView();
}

void PlannerPage::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    // Nothing shows while the planner has no gallery.
    const auto* planner = Planner();
    if (!planner || !std::dynamic_pointer_cast<Data::GalleryData>(planner->CurrentSubProject()))
        return;
    if (!mWallView) {
        DrawEmptyPage(g);
        return;
    }
    g.SetForeColor(kWash);
    g.FillRect(0, 0, Width(), Height());
}

bool PlannerPage::Event_MouseDown(const MouseEvent&) {
    // A wall page takes the presses its wall view leaves, so that its double clicks reach it.
    return mWall != nullptr;
}

bool PlannerPage::MouseDown(const MouseEvent& e) {
    const bool taken = GenericPlannerPage::MouseDown(e);
    // A press anywhere on a wall page selects it, whichever part of the page takes it; the
    // menu beside the page is not the page.
    if (taken && mWall && platform::Rect{0, 0, Width(), Height()}.Contains(e.Position))
        SelectedHandlers().Raise(*this);
    return taken;
}

void PlannerPage::DoubleClick(const MouseEvent& e) {
    // In the planner a double click opens the wall; no canvas of it is edited.
    if (mWall && platform::Rect{0, 0, Width(), Height()}.Contains(e.Position)) {
        ZoomToPageHandlers().Raise(*this);
        return;
    }
    GenericPlannerPage::DoubleClick(e);
}

void PlannerPage::BecomeWall(std::shared_ptr<Data::WallData> wall) {
    mWall = std::move(wall);
    // The wall joins the gallery (named, with its material and sizes) before its view is made,
    // so that the view shows it as it is kept from the first.
    mWallCreated.Raise(*this, mWall);
    MakeWallView();
    FitWallView();
}

bool PlannerPage::Event_DropObject(const DropEvent& e) {
    if (mWall || !e.Payload)
        return false;
    // The wall the drop makes and everything it hangs there are one undo step.
    const History::Gesture gesture;
    using Kind = DragPayload::Kind;
    if (const auto* rooms = e.Payload->Records<Image>(Kind::RoomTemplate)) {
        // The room is looked up before the wall is made: a room that cannot be found leaves no
        // wall without a room behind.
        const auto room = rooms->empty() || !rooms->front()
                              ? nullptr
                              : Services::RoomService::RoomForWall(mSettings, rooms->front()->Id());
        if (!room)
            return false;
        AppLog::Info(this, kDroppedTemplateLog);
        Data::WallEdits::BeginNewWall();
        BecomeWall(std::make_shared<Data::WallData>(mSettings.Engine()));
        mWall->SetWallTemplate(room);
        e.Payload->SetDropResult(DragPayload::Result::Copied);
        Invalidate();
        return true;
    }
    if (e.Payload->Records<Image>(Kind::Images)) {
        AppLog::Info(this, kDroppedImagesLog);
        Data::WallEdits::BeginNewWall();
        BecomeWall(std::make_shared<Data::WallData>(mSettings.Engine()));
        if (!mWall->WallTemplate()) {
            // The first room that art can be hung at.
            for (const auto& room : mSettings.GetGalleryWallTemplates()) {
                if (room && room->HasUsableScale()) {
                    mWall->SetWallTemplate(room);
                    break;
                }
            }
        }
        mWallView->Reposition({0, 0, Width(), Height()});
        // The wall view places the photographs as a drop on it would.
        const platform::Point middle{mWallView->Width() / 2, mWallView->Height() / 2};
        mWallView->DragOver({middle, e.Item, e.Action, e.Payload});
        if (mWallView->DropObject(
                e, {mWallView->AbsoluteLeft() + middle.X, mWallView->AbsoluteTop() + middle.Y}))
            SelectedHandlers().Raise(*this);
        Invalidate();
        return true;
    }
    return false;
}

void PlannerPage::AutoDesign() {
    if (!mWall)
        return;
    if (!Data::WallEdits::LayOutAnew(*mWall, Layout::AutoDesign::RandomKind, false, Random::Shared()).Made)
        return;
    Invalidate();
    if (mWallView)
        mWallView->Invalidate();
}

void PlannerPage::Shuffle() {
    if (!mWall)
        return;
    if (!Data::WallEdits::Shuffle(*mWall, Random::Shared()).Made)
        return;
    Invalidate();
    if (mWallView)
        mWallView->Invalidate();
}

void PlannerPage::DeleteWall() {
    mDeleteRequested.Raise(*this);
}

} // namespace GD::UI
