#include "gallery/wall/WallDropTool.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/rooms/RoomService.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIObject.h"

namespace GD::UI {

namespace {

// The insert point's outline is drawn this thick, half of it outside its bounds.
constexpr int kInsertPointPen = 2;

Math::AABB PixelSize(const Image& image) {
    return {0, 0, static_cast<double>(image.Width()), static_cast<double>(image.Height())};
}

// What the landing preview needs of the view.
PreviewView PreviewOf(WallHost& view) {
    return {WallScale(view.Converter()), view.Surface().Width(), view.Surface().Height(),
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

platform::Rect WholePixels(const Math::AABB& r) {
    return {platform::TruncateToInt32(r.X), platform::TruncateToInt32(r.Y),
            platform::TruncateToInt32(r.Width), platform::TruncateToInt32(r.Height)};
}

platform::Rect Grown(const platform::Rect& r, int by) {
    return {r.Left - by, r.Top - by, r.Width + 2 * by, r.Height + 2 * by};
}

} // namespace

// --- The preview ---------------------------------------------------------------------------------

void WallDropTool::RepaintPreview(const LandingPreview& before) const {
    const auto scale = Scale();
    for (const LandingPreview* preview : {&before, static_cast<const LandingPreview*>(&Host().Preview())}) {
        for (const auto& r : preview->InsertRect)
            Host().RepaintArea(Grown(WholePixels(scale.InchToPixel(r)), 1));
        if (preview->InsertPoint) {
            Host().RepaintArea(Grown(WholePixels(preview->InsertPoint->Bounds), kInsertPointPen));
        }
    }
}

void WallDropTool::RepaintWall(const Data::WallChange& change) const {
    for (const auto& area : change.Areas)
        Host().Items().RepaintWallArea(area);
}

void WallDropTool::DragImagesOver(int x, int y, const std::vector<Math::AABB>& rects,
                                  const FrameList& moved) {
    auto& view = Host();
    if (!view.Wall())
        return;
    const auto before = view.Preview();
    LandingRules::ComputePreview(view.Preview(), *view.Wall(), PreviewOf(view), x, y, rects, moved,
                                 Random::Shared());
    RepaintPreview(before);
}

void WallDropTool::DragImagesOver(int x, int y, const std::vector<std::shared_ptr<Image>>& images) {
    std::vector<Math::AABB> rects;
    for (const auto& image : images)
        rects.push_back(PixelSize(*image));
    DragImagesOver(x, y, rects, {});
}

void WallDropTool::DragImageFrameOver(int x, int y, const DragPayload& payload) {
    const auto frame = CarriedFrame(&payload);
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!image)
        return;
    auto& view = Host();
    if (view.Items().GetIFrameAt(x, y, false) == frame) {
        const auto before = view.Preview();
        view.Preview().InsertPoint.reset();
        RepaintPreview(before);
        return;
    }
    DragImagesOver(x, y, {PixelSize(*image)}, {});
}

// --- Drags ---------------------------------------------------------------------------------------

bool WallDropTool::Takes(const DragEvent& e) const {
    if (!e.Payload || !Host().Wall())
        return false;
    switch (e.Payload->What()) {
    case DragPayload::Kind::RoomTemplate:
        return true;
    case DragPayload::Kind::Images:
        return !ImagesOf(e.Payload, DragPayload::Kind::Images).empty();
    case DragPayload::Kind::ImageFrame:
        return CarriedFrame(e.Payload) != nullptr;
    }
    return false;
}

bool WallDropTool::DragEnter(const DragEvent& e) {
    if (!e.Payload || !Host().Wall())
        return false;
    if (e.Payload->What() == DragPayload::Kind::RoomTemplate)
        StartRoomPreview(*e.Payload);
    else
        DragOver(e);
    return Takes(e);
}

void WallDropTool::DragOver(const DragEvent& e) {
    if (!e.Payload || !Host().Wall())
        return;
    switch (e.Payload->What()) {
    case DragPayload::Kind::RoomTemplate:
        return;
    case DragPayload::Kind::Images: {
        const auto images = ImagesOf(e.Payload, DragPayload::Kind::Images);
        if (!images.empty())
            DragImagesOver(e.Position.X, e.Position.Y, images);
        return;
    }
    case DragPayload::Kind::ImageFrame:
        DragImageFrameOver(e.Position.X, e.Position.Y, *e.Payload);
        return;
    }
}

void WallDropTool::DragExit() {
    auto& view = Host();
    const auto before = view.Preview();
    view.Preview().Clear();
    RepaintPreview(before);
    if (!mPreviewingRoom)
        return;
    const auto& wall = view.Wall();
    if (wall && wall->HeldWallTemplate() != mOldWallTemplate) {
        wall->SetWallTemplate(mOldWallTemplate);
        view.DropBackgroundCache();
        view.Surface().Invalidate();
        mOldWallTemplate = nullptr;
    }
    mPreviewingRoom = false;
}

std::shared_ptr<Data::WallTemplateData> WallDropTool::DraggedRoom(const DragPayload& payload) const {
    const auto rooms = ImagesOf(&payload, DragPayload::Kind::RoomTemplate);
    auto* settings = Host().Settings();
    return rooms.empty() || !settings ? nullptr : settings->GetGalleryWallTemplate(rooms.front()->Id());
}

void WallDropTool::StartRoomPreview(const DragPayload& payload) {
    auto& view = Host();
    const auto& wall = view.Wall();
    mOldWallTemplate = wall->WallTemplate();
    mPreviewingRoom = true;
    const auto room = DraggedRoom(payload);
    // A room art cannot be hung at is not previewed: its drop is refused.
    if (room && room->BackgroundImage() && room->HasUsableScale()) {
        wall->SetWallTemplate(room);
        view.DropBackgroundCache();
        view.Surface().Invalidate();
    }
    view.DeselectAll();
}

// --- Drops ---------------------------------------------------------------------------------------

bool WallDropTool::Drop(const DropEvent& e) {
    if (!e.Payload || !Host().Wall())
        return false;
    if (e.Payload->What() == DragPayload::Kind::RoomTemplate) {
        if (!mPreviewingRoom)
            return false;
        // A stored room that art cannot be hung at is refused with a word; it was never previewed.
        const auto room = DraggedRoom(*e.Payload);
        if (room && !room->HasUsableScale()) {
            platform::Dialogs().ShowMessage(Services::RoomService::kRoomNotMeasured);
            mPreviewingRoom = false;
            mOldWallTemplate = nullptr;
            return false;
        }
        return DropRoom();
    }
    const auto& surface = Host().Surface();
    return DropImages(e, e.Item.DropLeft() - surface.AbsoluteLeft(),
                      e.Item.DropTop() - surface.AbsoluteTop());
}

bool WallDropTool::DropRoom() {
    auto& view = Host();
    RepaintWall(Data::WallEdits::KeepRoom(*view.Wall(), mOldWallTemplate));
    view.DropBackgroundCache();
    mOldWallTemplate = nullptr;
    mPreviewingRoom = false;
    view.Surface().FireSimpleEvent(EventIds::kImageRefsChanged);
    view.RaiseItemDropped();
    return true;
}

bool WallDropTool::DropImages(const DropEvent& e, int x, int y) {
    auto& view = Host();
    const auto wall = view.Wall();
    std::shared_ptr<ImageFrame> carried;
    std::vector<std::shared_ptr<Image>> images;
    if (e.Payload->What() == DragPayload::Kind::Images) {
        images = ImagesOf(e.Payload, DragPayload::Kind::Images);
    } else if ((carried = CarriedFrame(e.Payload))) {
        if (const auto image = carried->GetImage())
            images.push_back(image);
    }
    if (images.empty())
        return false;
    const auto before = view.Preview();
    const auto target = view.Items().GetIFrameAt(x, y, true);
    if (images.size() == 1 && target) {
        RepaintWall(carried ? Data::WallEdits::SwapPictures(*wall, *target, *carried)
                            : Data::WallEdits::ReplacePicture(*wall, *target, images.front()));
        e.Payload->SetDropResult(DragPayload::Result::Copied);
        view.SetPrimaryControl(nullptr);
        view.Preview().InsertPoint.reset();
        RepaintPreview(before);
        return true;
    }
    const auto& surface = view.Surface();
    const double xf = surface.Width() > 0 ? static_cast<double>(x) / surface.Width() : 0;
    const double yf = surface.Height() > 0 ? static_cast<double>(y) / surface.Height() : 0;
    e.Payload->SetDropResult(carried ? DragPayload::Result::Moved : DragPayload::Result::Copied);
    AddCanvases(images, view.Preview().Landing(xf, yf), carried.get());
    return true;
}

bool WallDropTool::PlaceImages(const std::vector<std::shared_ptr<Image>>& images) {
    if (images.empty() || !Host().Wall())
        return false;
    // As a drag of them over the middle of the view and their drop there: the preview works out
    // their design on the wall, and they land by it.
    const auto& surface = Host().Surface();
    DragImagesOver(surface.Width() / 2, surface.Height() / 2, images);
    AddCanvases(images, Host().Preview().Landing(0.5, 0.5), nullptr);
    return true;
}

void WallDropTool::AddCanvases(const std::vector<std::shared_ptr<Image>>& images,
                               const Data::WallLanding& landing, ImageFrame* carried) {
    auto& view = Host();
    const auto wall = view.Wall();
    const auto before = view.Preview();
    const bool offered = !wall->AvailableSizes().empty();
    RepaintWall(Data::WallEdits::AddCanvases(wall, images, landing, carried));
    // The drop ends the drag: nothing of its preview is kept, not even the groups it found.
    view.Preview() = {};
    RepaintPreview(before);
    view.Surface().FireSimpleEvent(EventIds::kImageRefsChanged);
    if (!offered)
        view.Surface().FireNotification(kNoCanvasSizes, kNoticeSeconds);
    view.RaiseItemDropped();
}

// --- Marks ---------------------------------------------------------------------------------------

void WallDropTool::PaintDecorations(IGraphicsContext& g) const {
    const auto& view = Host();
    const auto& preview = view.Preview();
    const auto scale = Scale();
    g.SetForeColor(kHighlight);
    for (const auto& r : preview.InsertRect)
        g.FillRect(scale.InchToPixel(r.X), scale.InchToPixel(r.Y), scale.InchToPixel(r.Width),
                   scale.InchToPixel(r.Height));
    if (preview.InsertPoint) {
        const auto& b = preview.InsertPoint->Bounds;
        g.SetForeColor(kInsertPointColor);
        g.SetPenSize(kInsertPointPen);
        g.DrawRect(platform::TruncateToInt32(b.X), platform::TruncateToInt32(b.Y),
                   platform::TruncateToInt32(b.Width), platform::TruncateToInt32(b.Height));
    }
}

void WallDropTool::Reset() {
    mOldWallTemplate = nullptr;
    mPreviewingRoom = false;
}

} // namespace GD::UI
