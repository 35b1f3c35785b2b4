#include "gallery/actualsize/ActualSizeView.h"

#include "core/math/Math.h"
#include "gallery/actualsize/ActualSizeRenderThread.h"
#include "gallery/actualsize/CalibrationPopup.h"
#include "gallery/actualsize/ClientViewWindow.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/GalleryPictures.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/popups/OrvixPopup.h"

#include <algorithm>
#include <cmath>

namespace GD::UI {

namespace {

// A deep copy of the wall that shares its room and keeps its pages' canvas sizes, with its
// frames on it.
std::shared_ptr<Data::WallData> ActualSizeWallCopy(Data::WallData& wall) {
    auto copy = std::dynamic_pointer_cast<Data::WallData>(wall.CloneDeep());
    if (!copy)
        return nullptr;
    copy->SetWallTemplate(wall.WallTemplate());
    for (std::size_t i = 0; i < copy->Children().size() && i < wall.Children().size(); ++i) {
        const auto& source = wall.Children()[i];
        const auto& frame = copy->Children()[i];
        if (!source || !frame)
            continue;
        const auto page = source->Content();
        const auto pageCopy = frame->HeldContent();
        if (page && pageCopy)
            pageCopy->SetSize(page->Size());
    }
    copy->AttachFrames();
    return copy;
}

// A copy for the render thread: everything its drawing looks up is looked up here, on the main
// thread, and its zones no longer listen to the program. It has a room of its own, sharing only
// the photograph (whose size alone it reads), so that the thread never works out or fetches what
// the live room keeps.
std::shared_ptr<Data::WallData> ActualSizeRenderCopy(Data::WallData& wall) {
    auto copy = ActualSizeWallCopy(wall);
    if (!copy)
        return nullptr;
    const auto room = wall.WallTemplate();
    const auto photograph = room ? room->BackgroundImage() : nullptr;
    if (photograph) {
        auto own = std::make_shared<Data::WallTemplateData>(
            wall.Engine(), photograph, nullptr, room->X1(), room->Y1(), room->X2(), room->Y2(), 0,
            room->PreferredAreaLeft, room->PreferredAreaRight, room->PreferredAreaTop,
            room->PreferredAreaBottom, room->Id().GuidString());
        own->SetSegmentLength(room->SegmentLength());
        own->ScaleFactor();
        copy->SetWallTemplate(own);
    } else {
        // Without a room the thread draws the ground alone, and looks up no room either.
        copy->SetWallTemplate(nullptr);
        copy->SetWallTemplateId(Guid(true));
    }
    copy->AttachFrames();
    for (const auto& frame : copy->Children()) {
        const auto page = frame ? frame->Content() : nullptr;
        if (!page)
            continue;
        for (const auto& item : page->Children()) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(item);
            if (!zone)
                continue;
            zone->StopListening();
            for (const auto& imageFrame : zone->ImageFrames()) {
                if (const auto image = imageFrame ? imageFrame->GetImage() : nullptr) {
                    image->FolderPath();
                    if (image->IsPattern())
                        image->ProxyPicture();
                }
            }
        }
    }
    return copy;
}

// Where the wall picture's edge stands along one side: the preferred area's centre in the
// middle of the view, without uncovering an edge; centred when the view is the larger.
int ActualSizePlaceAlong(int view, int wall, double centre) {
    if (view < wall)
        return -platform::TruncateToInt32(
            Math::Clamp(0.0, centre - view / 2.0, static_cast<double>(wall - view)));
    return platform::TruncateToInt32(view / 2.0 - wall / 2.0);
}

// One step of a pan along one side.
int ActualSizePanAlong(int view, int wall, int offset, int delta) {
    if (wall < view)
        return platform::TruncateToInt32(view / 2.0 - wall / 2.0);
    return std::clamp(offset + delta, view - wall, 0);
}

} // namespace

ActualSizeView::ActualSizeView(SettingsManager& settings) : mSettings(settings) {
    SetBlockMouse(true);
    SetLocks(Anchors::All);
    SetMouseCursor(platform::MouseCursor::HandOpen);
}

ActualSizeView::~ActualSizeView() = default;

std::shared_ptr<ClientViewWindow::ClientViewWindow>
ActualSizeView::OpenInWindow(SettingsManager& settings, const std::shared_ptr<Data::WallData>& wall) {
    const auto view = std::make_shared<ActualSizeView>(settings);
    view->Show(wall);
    auto window = ClientViewWindow::ClientViewWindow::Create(view, view->CloseHandlers());
    window->Maximize();
    window->Show();
    return window;
}

double ActualSizeView::StoredDpi() const {
    const double dpi = mSettings.GetPreference(kDpiPreference).ToDouble();
    return std::isfinite(dpi) && dpi > 0 ? dpi : 0;
}

void ActualSizeView::Show(const std::shared_ptr<Data::WallData>& wall) {
    if (!wall)
        return;
    double dpi = StoredDpi();
    if (wall != mWall) {
        mWall = ActualSizeWallCopy(*wall);
        mRenderWall = ActualSizeRenderCopy(*wall);
        mCache.clear();
        mWallPixels = {};
    }
    if (!mWall)
        return;
    const double width = dpi * mWall->Width();
    const double height = dpi * mWall->Height();
    if (!(width <= kLargestWallPixels) || !(height <= kLargestWallPixels))
        dpi = 0;
    mDpi = dpi;
    if (!(dpi > 0)) {
        OnCalibrateButton();
        return;
    }
    if (width != mWallPixels.Width || height != mWallPixels.Height) {
        mWallPixels = {platform::TruncateToInt32(width), platform::TruncateToInt32(height)};
        mCache.clear();
    }
    const auto centre = mWall->ComputePreferredAreaAABB().Center();
    mWallOffset = {ActualSizePlaceAlong(Width(), mWallPixels.Width, dpi * centre.X),
                   ActualSizePlaceAlong(Height(), mWallPixels.Height, dpi * centre.Y)};
    SetVisible(true);
    UpdateRenderQueue();
    Invalidate();
}

void ActualSizeView::UpdateRenderQueue() {
    if (!mRenderThread || !mRenderWall)
        return;
    const platform::Size view{Width(), Height()};
    std::erase_if(mCache, [&](const auto& entry) {
        return !TileVisible(entry.first, mWallPixels, mWallOffset, view, kActualSizeTile);
    });
    std::vector<TileIndex> queue;
    for (const auto& tile : TilesByNearness(mWallPixels, mWallOffset, view)) {
        if (!mCache.contains(tile))
            queue.push_back(tile);
    }
    mRenderThread->Restart(mRenderWall, mWallPixels, std::move(queue));
}

void ActualSizeView::Event_Open() {
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), parent->Height()});
    if (!mCloseMenu) {
        mCloseMenu = std::make_shared<MiniMenu>(Width() - 10, 10);
        // No width of its own: the buttons grow it leftwards from the anchor.
        mCloseMenu->SetWidth(0);
        mCloseMenu->SetHeight(32);
        mCloseMenu->SetSpacing(5);
        mCloseMenu->SetLocks(Anchors::Top | Anchors::Right);
        const std::weak_ptr<ActualSizeView> weak =
            std::static_pointer_cast<ActualSizeView>(shared_from_this());
        mCloseMenu->AddImageTextButton(
            AssetLibrary::Settings65(), kCalibrate,
            [weak](MiniMenuButton&) {
                if (const auto view = weak.lock())
                    view->OnCalibrateButton();
            },
            kCalibrateToolTip);
        if (const auto button = std::dynamic_pointer_cast<MiniMenuButton>(mCloseMenu->Children().front())) {
            button->SetNormalColor(0xDDDDDD);
            button->SetMouseOverColor(0xEEEEEE);
            button->SetMouseDownColor(0xAAAAAA);
            button->SetOverlayColor(0x25282A);
            button->SetTextColor(0x25282A);
        }
        mCloseMenu->AddCloseButton(
            [weak](MiniMenuButton&) {
                if (const auto view = weak.lock())
                    view->OnCloseButton();
            },
            kCloseToolTip);
    }
    AddChild(mCloseMenu);
    mCloseMenu->ArrangeChildren();
    if (!mRenderThread)
        mRenderThread = std::make_unique<ActualSizeRenderThread>();
    SetWantsTicks(true);
    UpdateRenderQueue();
}

void ActualSizeView::StopRendering() {
    if (mRenderThread)
        mRenderThread->Stop();
    mRenderThread.reset();
    SetWantsTicks(false);
}

void ActualSizeView::Event_Closed() {
    StopRendering();
}

void ActualSizeView::OnCloseButton() {
    StopRendering();
    mCache.clear();
    Close();
}

void ActualSizeView::Event_Resized() {
    if (Visible() && mWall)
        Show(mWall);
    CenterCalibrator();
}

void ActualSizeView::Event_Tick(double) {
    if (!mRenderThread || !mRenderThread->WorkDone())
        return;
    for (auto& tile : mRenderThread->TakeFinished())
        mCache[tile.Index] = std::move(tile.Picture);
    Invalidate();
}

void ActualSizeView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(ActualSizeRenderThread::kBackground);
    g.FillRect(0, 0, Width(), Height());
    const platform::Rect view{0, 0, Width(), Height()};
    for (const auto& [index, picture] : mCache) {
        if (!picture)
            continue;
        const auto bounds = TileBounds(index, mWallPixels);
        const int x = bounds.Left + mWallOffset.X;
        const int y = bounds.Top + mWallOffset.Y;
        if (view.Right() < x || view.Bottom() < y || x + picture->Width() < 0 || y + picture->Height() < 0)
            continue;
        g.DrawPicture(*picture, x, y, -1, -1, 0, 0, -1, -1);
    }
}

bool ActualSizeView::Event_MouseDown(const MouseEvent& e) {
    SetMouseCursor(platform::MouseCursor::HandClosed);
    mLastDrag = e.Position;
    return true;
}

void ActualSizeView::Event_MouseDrag(const MouseEvent& e) {
    mWallOffset = {ActualSizePanAlong(Width(), mWallPixels.Width, mWallOffset.X, e.X() - mLastDrag.X),
                   ActualSizePanAlong(Height(), mWallPixels.Height, mWallOffset.Y, e.Y() - mLastDrag.Y)};
    mLastDrag = e.Position;
    Invalidate();
    UpdateRenderQueue();
}

void ActualSizeView::Event_MouseUp(const MouseEvent&) {
    SetMouseCursor(platform::MouseCursor::HandOpen);
}

void ActualSizeView::OnCalibrateButton() {
    if (mCalibrator)
        return;
    mCalibrator = OrvixPopup::Create<CalibrationPopup>(mSettings);
    const std::weak_ptr<ActualSizeView> weak = std::static_pointer_cast<ActualSizeView>(shared_from_this());
    mCalibrator->Calibrated().Add([weak](CalibrationPopup&) {
        if (const auto view = weak.lock())
            view->OnCalibrated();
    });
    // However the popup goes, the view lets go of it, so that the calibrate button works again.
    const std::weak_ptr<CalibrationPopup> popup = mCalibrator;
    mCalibrator->CloseHandlers().Add([weak, popup](OrvixPopup&) {
        const auto view = weak.lock();
        if (view && view->mCalibrator == popup.lock())
            view->mCalibrator.reset();
    });
    auto veil = std::make_shared<FlatUIObject>();
    veil->SetBackColor(kVeil);
    veil->Reposition({0, 0, Width(), Height()});
    veil->SetLocks(Anchors::All);
    AddChild(veil);
    veil->AddChild(mCalibrator);
    CenterCalibrator();
}

void ActualSizeView::CenterCalibrator() {
    if (!mCalibrator)
        return;
    mCalibrator->SetLeft(platform::TruncateToInt32(Width() / 2.0 - mCalibrator->Width() / 2.0));
    mCalibrator->SetTop(platform::TruncateToInt32(Height() / 2.0 - mCalibrator->Height() / 2.0));
}

void ActualSizeView::OnCalibrated() {
    const auto wall = mWall;
    mCalibrator.reset();
    Show(wall);
    Invalidate();
}

} // namespace GD::UI
