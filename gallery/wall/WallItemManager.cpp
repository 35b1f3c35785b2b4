#include "gallery/wall/WallItemManager.h"

#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/ShownWall.h"
#include "gallery/wall/WallEdits.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Numbers.h"
#include "ui/core/FlatUIObject.h"

namespace GD::UI {

WallItemManager::WallItemManager(ShownWall& view) : CanvasItemManager(view), mView(view) {}

WallScale WallItemManager::Scale() const {
    return WallScale(mView.Converter());
}

std::shared_ptr<Data::FrameData> WallItemManager::GetChildAt(int x, int y) const {
    const auto& wall = mView.Wall();
    if (!wall)
        return nullptr;
    const double ix = Scale().PixelToInch(x);
    const double iy = Scale().PixelToInch(y);
    // A canvas hung since the last preparation may have no wall to be placed on yet.
    wall->AttachFrames();
    for (auto it = wall->Children.rbegin(); it != wall->Children.rend(); ++it) {
        if (*it && (*it)->Contains(ix, iy))
            return *it;
    }
    return nullptr;
}

std::shared_ptr<ImageFrame> WallItemManager::GetIFrameAt(int x, int y, bool firstIfNone) const {
    const auto frame = GetChildAt(x, y);
    const auto page = frame ? frame->Content() : nullptr;
    if (!page)
        return nullptr;
    if (const auto size = page->CanvasSize()) {
        const int n = Scale().InchToPixel((Scale().PixelToInch(x) - frame->Left()) -
                                          (frame->Width() - size->WidthInches()) / 2);
        const int r = Scale().InchToPixel((Scale().PixelToInch(y) - frame->Top()) -
                                          (frame->Height() - size->HeightInches()) / 2);
        for (const auto& item : page->Children) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(item);
            if (!zone || !zone->Contains(n, r))
                continue;
            const auto at = zone->GetPosition();
            for (const auto& picture : zone->ImageFrames()) {
                if (picture && picture->Contains(n - at.X, r - at.Y))
                    return picture;
            }
        }
    }
    if (!firstIfNone)
        return nullptr;
    for (const auto& item : page->Children) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (zone && !zone->ImageFrames().empty())
            return zone->ImageFrames().front();
    }
    return nullptr;
}

Math::AABB WallItemManager::AreaOf(const Data::FrameData& frame) const {
    return Scale().InchToPixel(frame.GetBounds());
}

platform::Rect WallItemManager::RepaintAreaOf(const Data::FrameData& frame) const {
    return RepaintAreaOf(frame.GetBounds());
}

platform::Rect WallItemManager::RepaintAreaOf(const Math::AABB& inches) const {
    if (mView.ShowsEnlarged())
        return {0, 0, mView.Surface().Width(), mView.Surface().Height()};
    const auto area = Scale().InchToPixel(inches);
    return {platform::TruncateToInt32(area.X) - kRepaintMargin,
            platform::TruncateToInt32(area.Y) - kRepaintMargin,
            platform::TruncateToInt32(area.Width) + 2 * kRepaintMargin,
            platform::TruncateToInt32(area.Height) + 2 * kRepaintMargin};
}

void WallItemManager::Repaint(const Data::FrameData& frame) const {
    Host().RepaintArea(RepaintAreaOf(frame));
}

void WallItemManager::RepaintWallArea(const Math::AABB& inches) const {
    Host().RepaintArea(RepaintAreaOf(inches));
}

void WallItemManager::FrameChanged(const Data::FrameData& frame) {
    // What the canvas shows may have changed where it stands: its area repaints even when it kept it.
    if (!RememberArea(&frame, RepaintAreaOf(frame)))
        Repaint(frame);
}

std::shared_ptr<Data::FrameData> WallItemManager::CanvasHolding(const std::shared_ptr<DropZone>& zone) const {
    const auto& wall = mView.Wall();
    return wall ? WallEdits::CanvasHolding(*wall, zone) : nullptr;
}

void WallItemManager::PictureChanged(const ImageFrame& picture) {
    if (const auto frame = CanvasHolding(picture.ParentDZ())) {
        frame->SetCache(nullptr);
        FrameChanged(*frame);
    }
}

void WallItemManager::Update(Areas areas) {
    const auto& wall = mView.Wall();
    if (!wall)
        return;
    wall->AttachFrames();
    const double scale = mView.Shown().Scale;
    for (const auto& frame : wall->Children) {
        if (!frame)
            continue;
        frame->Prepare(scale, mView.DrawOptions());
        if (areas == Areas::Repainted)
            RememberArea(frame.get(), RepaintAreaOf(*frame));
    }
}

} // namespace GD::UI
