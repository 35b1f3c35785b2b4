#include "gallery/wall/WallItemManager.h"

#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/WallView.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace GD::UI {

namespace {

// Room round a canvas's rectangle that its shadow and the selection's handles take.
constexpr int kRepaintMargin = 12;

} // namespace

std::shared_ptr<Data::FrameData> WallItemManager::GetChildAt(int x, int y) const {
    const auto& wall = mView.Wall();
    if (!wall)
        return nullptr;
    const double ix = mView.PixelToInch(x);
    const double iy = mView.PixelToInch(y);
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
        const int n = mView.InchToPixel((mView.PixelToInch(x) - frame->Left()) -
                                        (frame->Width() - size->WidthInches()) / 2);
        const int r = mView.InchToPixel((mView.PixelToInch(y) - frame->Top()) -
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
    return mView.InchToPixel(frame.GetBounds());
}

void WallItemManager::Repaint(const Data::FrameData& frame) const {
    const auto area = AreaOf(frame);
    mView.Invalidate({platform::TruncateToInt32(area.X) - kRepaintMargin,
                      platform::TruncateToInt32(area.Y) - kRepaintMargin,
                      platform::TruncateToInt32(area.Width) + 2 * kRepaintMargin,
                      platform::TruncateToInt32(area.Height) + 2 * kRepaintMargin});
}

} // namespace GD::UI

namespace GD::UI {

std::shared_ptr<Data::FrameData> WallItemManager::CanvasHolding(const std::shared_ptr<DropZone>& zone) const {
    const auto& wall = mView.Wall();
    if (!wall || !zone)
        return nullptr;
    for (const auto& frame : wall->Children) {
        const auto& page = frame ? frame->HeldContent() : nullptr;
        if (page && std::find(page->Children.begin(), page->Children.end(), zone) != page->Children.end())
            return frame;
    }
    return nullptr;
}

void WallItemManager::PictureChanged(const ImageFrame& picture) const {
    if (const auto frame = CanvasHolding(picture.ParentDZ())) {
        frame->SetCache(nullptr);
        Repaint(*frame);
    }
}

} // namespace GD::UI
