#include "gallery/wall/WallItemManager.h"

#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/wall/ShownWall.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Numbers.h"
#include "ui/core/FlatUIObject.h"

#include <algorithm>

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
    for (auto it = wall->Children().rbegin(); it != wall->Children().rend(); ++it) {
        if (*it && (*it)->Contains(ix, iy))
            return *it;
    }
    return nullptr;
}

std::optional<PagePlacement::FrameHit> WallItemManager::PictureAt(int x, int y) const {
    const auto frame = GetChildAt(x, y);
    const auto page = frame ? frame->Content() : nullptr;
    const auto size = page ? page->CanvasSize() : nullptr;
    const auto placement = frame ? PlacementOf(*frame) : nullptr;
    if (!size || !placement)
        return std::nullopt;
    const int n = Scale().InchToPixel((Scale().PixelToInch(x) - frame->Left()) -
                                      (frame->Width() - size->WidthInches()) / 2);
    const int r = Scale().InchToPixel((Scale().PixelToInch(y) - frame->Top()) -
                                      (frame->Height() - size->HeightInches()) / 2);
    return placement->FrameAt(*page, n, r);
}

std::shared_ptr<ImageFrame> WallItemManager::GetIFrameAt(int x, int y, bool firstIfNone) const {
    if (auto hit = PictureAt(x, y))
        return std::move(hit->Frame);
    if (!firstIfNone)
        return nullptr;
    const auto frame = GetChildAt(x, y);
    const auto page = frame ? frame->Content() : nullptr;
    if (!page)
        return nullptr;
    for (const auto& item : page->Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (zone && !zone->ImageFrames().empty())
            return zone->ImageFrames().front();
    }
    return nullptr;
}

std::shared_ptr<PagePlacement> WallItemManager::PlacementOf(const Data::FrameData& frame) const {
    for (const auto& placed : mPlaced)
        if (placed.Frame == &frame)
            return placed.Placement;
    return nullptr;
}

void WallItemManager::ForgetPlacements() {
    mPlaced.clear();
    mPlaced.shrink_to_fit();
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

void WallItemManager::Edited(const Data::WallChange& change, const FrameList& frames) {
    std::vector<platform::Rect> repainted;
    const auto repaint = [&](const platform::Rect& area) {
        if (std::find(repainted.begin(), repainted.end(), area) != repainted.end())
            return;
        repainted.push_back(area);
        Host().RepaintArea(area);
    };
    for (const auto& inches : change.Areas)
        repaint(RepaintAreaOf(inches));
    for (const auto& frame : frames) {
        if (!frame)
            continue;
        if (const auto known = RememberedArea(frame.get()))
            repaint(*known);
        const auto now = RepaintAreaOf(*frame);
        repaint(now);
        KeepArea(frame.get(), now);
    }
}

void WallItemManager::Update(Areas areas) {
    const auto& wall = mView.Wall();
    if (!wall) {
        mPlaced.clear();
        return;
    }
    wall->AttachFrames();
    const double scale = mView.Shown().Scale;
    mPlaced.clear();
    for (const auto& frame : wall->Children()) {
        if (!frame)
            continue;
        frame->Prepare(scale, mView.DrawOptions());
        // The placement the rendering shown here was drawn from is the view's own until the
        // next preparation, whoever renders the canvas meanwhile.
        if (auto placement = frame->RenderedPlacement())
            mPlaced.push_back({frame.get(), std::move(placement)});
        if (areas == Areas::Repainted)
            RememberArea(frame.get(), RepaintAreaOf(*frame));
    }
}

} // namespace GD::UI
