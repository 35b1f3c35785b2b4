#include "gallery/wall/WallDropTool.h"

#include "album/model/Random.h"
#include "core/events/EventId.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/wall/WallItemManager.h"
#include "gallery/wall/WallView.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/core/DragPayload.h"

namespace GD::UI {

namespace {

Math::AABB PixelSize(const Image& image) {
    return {0, 0, static_cast<double>(image.Width()), static_cast<double>(image.Height())};
}

// What the placement preview needs of the view.
PreviewView PreviewOf(WallView& view) {
    return {view.Scale(), view.Width(), view.Height(),
            [&view](int x, int y) { return view.Items().GetIFrameAt(x, y, true); }};
}

// The images of the payload, copied: the drag's own list goes with the drag.
std::vector<std::shared_ptr<Image>> ImagesOf(const DragPayload* payload, DragPayload::Kind kind) {
    const auto* records = payload ? payload->Records<Image>(kind) : nullptr;
    if (!records)
        return {};
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& image : *records) {
        if (image)
            images.push_back(image);
    }
    return images;
}

std::shared_ptr<ImageFrame> CarriedFrame(const DragPayload* payload) {
    return payload ? payload->Item<ImageFrame>(DragPayload::Kind::ImageFrame) : nullptr;
}

} // namespace

std::shared_ptr<Data::FrameData> WallDropTool::NewCanvas(Data::WallData& wall,
                                                         const std::shared_ptr<Image>& image) {
    auto page = std::make_shared<Data::CanvasData>();
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id());
    zone->AddImage(image);
    zone->SetImageBuffer(0);
    zone->SetFill(true);
    page->Children.push_back(zone);
    auto frame = std::make_shared<Data::FrameData>();
    frame->SetContent(page);
    const auto item = PixelSize(*image);
    std::shared_ptr<Data::CanvasSizeData> size = WallPlacement::BestSizeFor(wall, item);
    if (!size) {
        // A wall that offers no size for its material still takes the photograph: its canvas
        // has the target size of its shape until sizes are offered and it is refitted.
        const auto target = WallPlacement::TargetSize(item);
        size = std::make_shared<Data::CanvasSizeData>();
        size->SetWidth(target.X);
        size->SetHeight(target.Y);
    }
    page->Size = size;
    if (wall.ColorWrap)
        frame->ApplyColorWrap();
    else
        frame->ApplyImageWrap();
    page->SetBackgroundColor(wall.ColorWrapColor);
    return frame;
}

// --- The preview ---------------------------------------------------------------------------------

void WallDropTool::DragImagesOver(int x, int y, const std::vector<Math::AABB>& rects,
                                  const FrameList& moved) {
    auto& view = View();
    if (!view.Wall())
        return;
    WallPlacement::ComputePreview(view.Preview(), *view.Wall(), PreviewOf(view), x, y, rects, moved,
                                  Random::Shared());
}

void WallDropTool::DragImagesOver(int x, int y, const std::vector<std::shared_ptr<Image>>& images) {
    std::vector<Math::AABB> rects;
    for (const auto& image : images)
        rects.push_back(PixelSize(*image));
    DragImagesOver(x, y, rects, {});
    View().Invalidate();
}

void WallDropTool::DragImageFrameOver(int x, int y, const DragPayload& payload) {
    const auto frame = CarriedFrame(&payload);
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!image)
        return;
    auto& view = View();
    if (view.Items().GetIFrameAt(x, y, false) == frame) {
        view.Preview().InsertPoint.reset();
        return;
    }
    DragImagesOver(x, y, {PixelSize(*image)}, {});
    view.Invalidate();
}

// --- Drags ---------------------------------------------------------------------------------------

bool WallDropTool::DragEnter(const DragEvent& e) {
    if (!e.Payload || !View().Wall())
        return false;
    switch (e.Payload->What()) {
    case DragPayload::Kind::RoomTemplate:
        StartRoomPreview(*e.Payload);
        return true;
    case DragPayload::Kind::Images:
    case DragPayload::Kind::ImageFrame:
        return DragOver(e);
    }
    return false;
}

bool WallDropTool::DragOver(const DragEvent& e) {
    if (!e.Payload || !View().Wall())
        return false;
    switch (e.Payload->What()) {
    case DragPayload::Kind::RoomTemplate:
        return true;
    case DragPayload::Kind::Images: {
        const auto images = ImagesOf(e.Payload, DragPayload::Kind::Images);
        if (images.empty())
            return false;
        DragImagesOver(e.Position.X, e.Position.Y, images);
        return true;
    }
    case DragPayload::Kind::ImageFrame:
        DragImageFrameOver(e.Position.X, e.Position.Y, *e.Payload);
        return CarriedFrame(e.Payload) != nullptr;
    }
    return false;
}

void WallDropTool::DragExit(const DragEvent& e) {
    auto& view = View();
    view.Preview().Clear();
    view.Invalidate();
    if (!e.Payload || e.Payload->What() != DragPayload::Kind::RoomTemplate || !mPreviewingRoom)
        return;
    const auto& wall = view.Wall();
    if (wall && wall->HeldWallTemplate() != mOldWallTemplate) {
        wall->SetWallTemplate(mOldWallTemplate);
        view.DropBackgroundCache();
        mOldWallTemplate = nullptr;
    }
    mPreviewingRoom = false;
}

void WallDropTool::StartRoomPreview(const DragPayload& payload) {
    auto& view = View();
    const auto& wall = view.Wall();
    const auto rooms = ImagesOf(&payload, DragPayload::Kind::RoomTemplate);
    mOldWallTemplate = wall->WallTemplate();
    mPreviewingRoom = true;
    const auto room =
        rooms.empty() ? nullptr : SettingsManager::Instance().GetGalleryWallTemplate(rooms.front()->Id());
    // A room art cannot be hung at is not previewed: its drop is refused.
    if (room && room->BackgroundImage() && room->HasUsableScale()) {
        wall->SetWallTemplate(room);
        view.DropBackgroundCache();
        view.Invalidate();
    }
    view.DeselectAll();
}

// --- Drops ---------------------------------------------------------------------------------------

bool WallDropTool::Drop(const DropEvent& e, int x, int y) {
    if (!e.Payload || !View().Wall())
        return false;
    if (e.Payload->What() == DragPayload::Kind::RoomTemplate) {
        if (!mPreviewingRoom)
            return false;
        // A stored room that art cannot be hung at is refused with a word; it was never previewed.
        const auto rooms = ImagesOf(e.Payload, DragPayload::Kind::RoomTemplate);
        const auto room =
            rooms.empty() ? nullptr : SettingsManager::Instance().GetGalleryWallTemplate(rooms.front()->Id());
        if (room && !room->HasUsableScale()) {
            platform::Dialogs().ShowMessage(Services::RoomService::kRoomNotMeasured);
            mPreviewingRoom = false;
            mOldWallTemplate = nullptr;
            return false;
        }
        return DropRoom();
    }
    return DropImages(e, x, y);
}

bool WallDropTool::DropRoom() {
    auto& view = View();
    const auto& wall = view.Wall();
    const auto previewed = wall->HeldWallTemplate();
    wall->SetWallTemplate(mOldWallTemplate);
    History::Record("");
    wall->SetWallTemplate(previewed);
    view.DropBackgroundCache();
    mOldWallTemplate = nullptr;
    mPreviewingRoom = false;
    view.FireSimpleEvent(EventIds::kImagePlacementChanged);
    view.ItemDropped().Raise(view);
    view.Invalidate();
    return true;
}

bool WallDropTool::DropImages(const DropEvent& e, int x, int y) {
    auto& view = View();
    const auto wall = view.Wall();
    std::shared_ptr<ImageFrame> carried;
    std::vector<std::shared_ptr<Image>> images;
    if (e.Payload->What() == DragPayload::Kind::Images) {
        images = ImagesOf(e.Payload, DragPayload::Kind::Images);
    } else if ((carried = CarriedFrame(e.Payload))) {
        if (const auto image = carried->GetImage()) {
            carried->SetShiftCenterX(0);
            carried->SetShiftCenterY(0);
            images.push_back(image);
        }
    }
    if (images.empty())
        return false;
    History::Record(kDropImages);
    const auto target = view.Items().GetIFrameAt(x, y, true);
    if (images.size() == 1 && target) {
        const auto keptImage = target->GetImage();
        const double keptX = target->CenterX();
        const double keptY = target->CenterY();
        target->SetImage(images.front());
        target->Invalidate();
        target->SetCenterX(0.5);
        target->SetCenterY(0.5);
        if (carried) {
            target->SetCenterX(carried->CenterX());
            target->SetCenterY(carried->CenterY());
            carried->SetImage(keptImage);
            carried->SetCenterX(keptX);
            carried->SetCenterY(keptY);
            carried->Invalidate();
            view.Items().PictureChanged(*carried);
        }
        view.Items().PictureChanged(*target);
        e.Payload->SetDropResult(DragPayload::Result::Copied);
        view.DeselectAll();
        view.Preview().InsertPoint.reset();
        view.Invalidate();
        return true;
    }
    const bool offered = !wall->AvailableSizes.empty();
    FrameList canvases;
    for (const auto& image : images)
        canvases.push_back(NewCanvas(*wall, image));
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->SetWall(wall);
        wall->Children.push_back(*it);
    }
    const double xf = view.Width() > 0 ? static_cast<double>(x) / view.Width() : 0;
    const double yf = view.Height() > 0 ? static_cast<double>(y) / view.Height() : 0;
    WallPlacement::PlaceFrames(view.Preview(), wall, canvases, xf, yf);
    view.FireSimpleEvent(EventIds::kImagePlacementChanged);
    e.Payload->SetDropResult(carried ? DragPayload::Result::Moved : DragPayload::Result::Copied);
    if (!offered)
        view.FireNotification(WallView::kNoCanvasSizes, WallView::kNoticeSeconds);
    view.Invalidate();
    view.ItemDropped().Raise(view);
    return true;
}

// --- Marks ---------------------------------------------------------------------------------------

void WallDropTool::PaintPreview(IGraphicsContext& g) const {
    const auto& view = View();
    const auto& preview = view.Preview();
    g.SetForeColor(WallView::kHighlight);
    for (const auto& r : preview.InsertRect)
        g.FillRect(view.InchToPixel(r.X), view.InchToPixel(r.Y), view.InchToPixel(r.Width),
                   view.InchToPixel(r.Height));
    if (preview.InsertPoint) {
        const auto& b = preview.InsertPoint->Bounds;
        g.SetForeColor(WallView::kInsertPointColor);
        g.SetPenSize(2);
        g.DrawRect(platform::TruncateToInt32(b.X), platform::TruncateToInt32(b.Y),
                   platform::TruncateToInt32(b.Width), platform::TruncateToInt32(b.Height));
    }
}

void WallDropTool::Reset() {
    mOldWallTemplate = nullptr;
    mPreviewingRoom = false;
}

} // namespace GD::UI
