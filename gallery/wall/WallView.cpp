#include "gallery/wall/WallView.h"

#include "album/model/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/AutoDesign.h"
#include "model/dropzones/DropZone.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/DragItem.h"
#include "platform/Picture.h"
#include "ui/core/DragPayload.h"

namespace GD::UI {

namespace {

// The size asked for a photograph of that shape.
Math::Vector2D WantedSize(const Image& image) {
    const int width = image.Width();
    const int height = image.Height();
    if (width == height)
        return {WallView::kSquareSide, WallView::kSquareSide};
    return width > height ? Math::Vector2D(WallView::kLongSide, WallView::kShortSide)
                          : Math::Vector2D(WallView::kShortSide, WallView::kLongSide);
}

// A canvas showing the photograph over its whole page, sides included.
std::shared_ptr<Data::FrameData> NewFrame(const std::shared_ptr<Image>& image,
                                          const std::shared_ptr<Data::CanvasSizeData>& size) {
    auto page = std::make_shared<Data::CanvasData>();
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id());
    zone->AddImage(image);
    page->Children.push_back(zone);
    auto frame = std::make_shared<Data::FrameData>();
    frame->SetContent(page);
    page->Size = size;
    return frame;
}

} // namespace

void WallView::SetWall(std::shared_ptr<GD::Data::WallData> wall) {
    mWall = std::move(wall);
    if (mWall)
        mWall->AttachFrames();
    Invalidate();
}

double WallView::Scale() const {
    const double wallWidth = mWall ? mWall->Width() : 0;
    return wallWidth > 0 ? Width() / wallWidth : 0;
}

void WallView::Draw(IGraphicsContext& g, bool plain) const {
    if (Width() <= 0 || Height() <= 0)
        return;
    g.SetForeColor(kNoRoomColor);
    g.FillRect(0, 0, Width(), Height());
    const double scale = Scale();
    if (!(scale > 0))
        return;
    if (!plain) {
        if (const auto photo = mWall->BackgroundImage())
            g.DrawPicture(*photo, 0, 0, Width(), Height(), 0, 0, photo->Width(), photo->Height());
    }
    const Data::FrameDrawOptions options{true, false, false};
    mWall->AttachFrames();
    for (const auto& frame : mWall->Children) {
        if (frame)
            frame->Draw(g, scale, false, options);
    }
}

bool WallView::PlaceImages(const std::vector<std::shared_ptr<Image>>& images, double x, double y) {
    const double scale = Scale();
    if (!mWall || !(scale > 0) || mWall->AvailableSizes.empty())
        return false;
    std::vector<std::shared_ptr<Data::FrameData>> frames;
    for (const auto& image : images) {
        if (!image)
            continue;
        const auto wanted = WantedSize(*image);
        if (const auto size = mWall->BestSize(wanted.X, wanted.Y, 0, 0))
            frames.push_back(NewFrame(image, size));
    }
    if (frames.empty())
        return false;
    History::Record("");
    const bool designAnew = mWall->Children.empty();
    for (const auto& frame : frames) {
        frame->SetWall(mWall);
        mWall->Children.push_back(frame);
    }
    if (designAnew) {
        std::vector<Math::AABB> rects;
        for (const auto& frame : frames)
            rects.push_back(frame->GetBounds());
        auto& random = Random::Shared();
        const auto kind = Layout::PickFittingDesign(rects, *mWall, random);
        const auto design = Layout::RunAutoDesign(rects, *mWall, kind, random);
        for (std::size_t i = 0; i < frames.size() && i < design.size(); ++i) {
            frames[i]->ResizeTo(design[i].Width, design[i].Height, *mWall, false);
            frames[i]->MoveTo(design[i].X, design[i].Y);
        }
    } else {
        double left = x / scale;
        for (const auto& frame : frames) {
            frame->MoveTo(left, y / scale - frame->Height() / 2);
            left += frame->Width() + kDropSpacing;
        }
    }
    Invalidate();
    return true;
}

void WallView::Event_Open() {
    AcceptTextDrop();
}

void WallView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    Draw(g, false);
}

bool WallView::Event_DragOver(const DragEvent& e) {
    return e.Payload && e.Payload->Records<Image>(DragPayload::Kind::Images);
}

bool WallView::Event_DropObject(const DropEvent& e) {
    const auto* images = e.Payload ? e.Payload->Records<Image>(DragPayload::Kind::Images) : nullptr;
    if (!images)
        return false;
    const double x = e.Item.DropLeft() - AbsoluteLeft();
    const double y = e.Item.DropTop() - AbsoluteTop();
    if (!PlaceImages(*images, x, y))
        return false;
    e.Payload->SetDropResult(DragPayload::Result::Copied);
    return true;
}

} // namespace GD::UI
