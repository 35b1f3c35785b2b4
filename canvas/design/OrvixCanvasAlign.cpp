// Moving the design canvas's items: aligning one in the free space around it, and placing one an
// overlay control drags, snapped to the other zones and the guide lines.
#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/CanvasAlignment.h"
#include "canvas/design/CanvasSnapping.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "platform/Desktop.h"

#include <algorithm>

namespace {

constexpr const char* kAlbumSingle = "AlbumSingle";
constexpr const char* kAlbumDouble = "AlbumDouble";

platform::Rect BoxOf(const ICanvasItem& item) {
    const auto at = item.GetPosition();
    const auto size = item.GetSize();
    return {at.X, at.Y, size.X, size.Y};
}

// A single album page keeps the trim margin on its outer side when centring: the left of the
// album's last page, the right of every other. Without an open album, on both sides.
CanvasAlignment::TrimSides AlbumSingleTrim(const std::shared_ptr<CanvasContent>& page) {
    const auto album = ProjectManager::Instance().CurrentAlbum();
    if (!album)
        return CanvasAlignment::TrimSides::Both;
    const auto pages = album->GetPages();
    const bool last = !pages.empty() && pages.back() == page;
    return last ? CanvasAlignment::TrimSides::LeftOnly : CanvasAlignment::TrimSides::RightOnly;
}

} // namespace

void OrvixCanvas::AlignChild(const std::shared_ptr<ICanvasItem>& item, const std::string& keyword) {
    const auto page = Page();
    if (!item || AppLog::NilTestFailed(this, page, "Page"))
        return;
    const auto zone = std::dynamic_pointer_cast<DropZone>(item);

    CanvasAlignment::Request request;
    request.WorkArea = WorkArea();
    request.CanvasWidth = Width();
    request.TrimMargin =
        CanvasAlignment::TrimMargin(page->DPI(), page->GetTrimLine(), Width(), page->GetWidth());
    if (page->PageType == kAlbumSingle)
        request.CenterTrim = AlbumSingleTrim(page);
    request.Spread = page->PageType == kAlbumDouble;
    request.Position = item->GetPosition();
    request.Size = item->GetSize();
    request.Keyword = keyword;
    for (const auto& child : page->Children) {
        if (!child || child == item)
            continue;
        // A zone aligns against zones only; a text item against everything on the page.
        if (zone && child->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
            continue;
        request.Neighbours.push_back(BoxOf(*child));
    }
    if (const auto position = CanvasAlignment::AlignedPosition(request))
        item->SetPosition(position->X, position->Y);

    if (zone) {
        zone->LeftSnap = GlobalDefs::EnumGuideType::None;
        zone->RightSnap = GlobalDefs::EnumGuideType::None;
        zone->TopSnap = GlobalDefs::EnumGuideType::None;
        zone->BottomSnap = GlobalDefs::EnumGuideType::None;
    }
    SetTempGuideH(std::nullopt);
    SetTempGuideV(std::nullopt);
    ResyncControls();
}

void OrvixCanvas::DragChildTo(const std::shared_ptr<ICanvasItem>& item, double x, double y, double width,
                              double height) {
    if (!item)
        return;
    const auto zone = std::dynamic_pointer_cast<DropZone>(item);
    const bool text = item->CanvasItemType() == GlobalDefs::EnumCanvasItemType::Text;
    const auto held = platform::HeldModifierKeys();

    CanvasSnapping::Request request;
    request.Position = item->GetPosition();
    request.Size = item->GetSize();
    request.Left = x;
    request.Top = y;
    request.Width = width;
    request.Height = height;
    request.WorkArea = WorkArea();
    // Holding Control or Option (Alt) places the item freely.
    request.Snap = !held.Control && !held.Option && (zone || text);
    if (request.Snap) {
        const auto page = Page();
        if (AppLog::NilTestFailed(this, page, "Page"))
            return;
        const int minWH = MinWH();
        for (const auto& child : page->Children) {
            const auto other = std::dynamic_pointer_cast<DropZone>(child);
            if (!other || child == item)
                continue;
            const double buffer = other->ImageBuffer();
            request.Zones.push_back(
                {other->Left(), other->Top(), other->Right(), other->Bottom(), buffer * minWH, buffer});
        }
        if (ShowGuides())
            for (const auto& guide : GetGuides())
                request.Guides.push_back(
                    {guide.GuideType(), guide.Horizontal(), guide.PosPixels(), guide.IsCut()});
    }
    const auto result = CanvasSnapping::SnapRectangle(request);
    if (!result.Changed)
        return;

    SetTempGuideH(std::nullopt);
    SetTempGuideV(std::nullopt);
    const auto area = WorkArea();
    if (result.TempGuideV)
        SetTempGuideV(CanvasGuideLine::VerticalGuide(*result.TempGuideV, area.Height));
    if (result.TempGuideH)
        SetTempGuideH(CanvasGuideLine::HorizontalGuide(*result.TempGuideH, area.Width));
    if (zone) {
        if (request.Snap)
            zone->SetTempImageBuffer(result.TempImageBuffer);
        // Edges that did not move keep the guides they lie on.
        if (result.LeftMoved)
            zone->LeftSnap = CanvasSnapping::Attachment(result.LeftTarget);
        if (result.RightMoved)
            zone->RightSnap = CanvasSnapping::Attachment(result.RightTarget);
        if (result.TopMoved)
            zone->TopSnap = CanvasSnapping::Attachment(result.TopTarget);
        if (result.BottomMoved)
            zone->BottomSnap = CanvasSnapping::Attachment(result.BottomTarget);
    }
    item->SetPositionAndSize(result.Box.Left, result.Box.Top, result.Box.Width, result.Box.Height);
    Invalidate();
}
