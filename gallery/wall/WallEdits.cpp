#include "gallery/wall/WallEdits.h"

#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/WallPlacement.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"

#include <algorithm>
#include <unordered_map>

namespace GD::UI::WallEdits {

namespace {

Math::AABB PixelSize(const Image& image) {
    return {0, 0, static_cast<double>(image.Width()), static_cast<double>(image.Height())};
}

// The canvas of the wall that shows the picture, its rendering dropped and its bounds added to
// the areas; nothing for a picture on no canvas of the wall.
void PageChanged(const Data::WallData& wall, const ImageFrame& picture, Areas& areas) {
    if (const auto frame = CanvasHolding(wall, picture.ParentDZ())) {
        frame->SetCache(nullptr);
        areas.push_back(frame->GetBounds());
    }
}

bool SameBounds(const Math::AABB& a, const Math::AABB& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

void DropPan(ImageFrame& picture) {
    picture.SetShiftCenterX(0);
    picture.SetShiftCenterY(0);
}

} // namespace

std::shared_ptr<Data::FrameData> CanvasHolding(const Data::WallData& wall,
                                               const std::shared_ptr<DropZone>& zone) {
    if (!zone)
        return nullptr;
    for (const auto& frame : wall.Children) {
        const auto& page = frame ? frame->HeldContent() : nullptr;
        if (page && std::find(page->Children.begin(), page->Children.end(), zone) != page->Children.end())
            return frame;
    }
    return nullptr;
}

std::shared_ptr<Data::FrameData> NewCanvas(Data::WallData& wall, const std::shared_ptr<Image>& image) {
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

Areas ReplacePicture(Data::WallData& wall, ImageFrame& target, const std::shared_ptr<Image>& image) {
    History::Record(kDropImages);
    target.SetImage(image);
    target.Invalidate();
    target.SetCenterX(0.5);
    target.SetCenterY(0.5);
    Areas areas;
    PageChanged(wall, target, areas);
    return areas;
}

Areas SwapPictures(Data::WallData& wall, ImageFrame& target, ImageFrame& carried) {
    History::Record(kDropImages);
    DropPan(carried);
    const auto keptImage = target.GetImage();
    const double keptX = target.CenterX();
    const double keptY = target.CenterY();
    target.SetImage(carried.GetImage());
    target.Invalidate();
    target.SetCenterX(carried.CenterX());
    target.SetCenterY(carried.CenterY());
    carried.SetImage(keptImage);
    carried.SetCenterX(keptX);
    carried.SetCenterY(keptY);
    carried.Invalidate();
    Areas areas;
    PageChanged(wall, target, areas);
    PageChanged(wall, carried, areas);
    return areas;
}

Areas AddCanvases(const std::shared_ptr<Data::WallData>& wall,
                  const std::vector<std::shared_ptr<Image>>& images, PlacementPreview& preview, double x,
                  double y, ImageFrame* carried) {
    History::Record(kDropImages);
    if (carried)
        DropPan(*carried);
    wall->AttachFrames();
    std::unordered_map<const Data::FrameData*, Math::AABB> before;
    for (const auto& frame : wall->Children)
        if (frame)
            before.emplace(frame.get(), frame->GetBounds());
    FrameList canvases;
    for (const auto& image : images)
        canvases.push_back(NewCanvas(*wall, image));
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->SetWall(wall);
        wall->Children.push_back(*it);
    }
    WallPlacement::PlaceFrames(preview, wall, canvases, x, y);
    Areas areas;
    for (const auto& frame : wall->Children) {
        if (!frame)
            continue;
        const auto now = frame->GetBounds();
        const auto was = before.find(frame.get());
        if (was == before.end()) {
            areas.push_back(now);
        } else if (!SameBounds(was->second, now)) {
            areas.push_back(was->second);
            areas.push_back(now);
        }
    }
    return areas;
}

Areas KeepRoom(Data::WallData& wall, const std::shared_ptr<Data::WallTemplateData>& before) {
    const auto previewed = wall.HeldWallTemplate();
    wall.SetWallTemplate(before);
    History::Record("");
    wall.SetWallTemplate(previewed);
    return {Math::AABB(0, 0, wall.Width(), wall.Height())};
}

} // namespace GD::UI::WallEdits
