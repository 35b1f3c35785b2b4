#include "canvas/design/AlignTool.h"

#include "canvas/design/CanvasAlignment.h"
#include "canvas/design/CanvasSnapping.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ItemEdits.h"
#include "model/page/PlacedItem.h"
#include "platform/Desktop.h"
#include "ui/core/FlatUIObject.h"

namespace {

constexpr const char* kAlbumDouble = "AlbumDouble";
constexpr platform::Colour kGuideLineColour = 0x36ABE9;
constexpr int kGuidePen = 2;

platform::Rect BoxOf(const PlacedItem& item) {
    const auto at = item.GetPosition();
    const auto size = item.GetSize();
    return {at.X, at.Y, size.X, size.Y};
}

} // namespace

void AlignTool::AlignChild(const std::shared_ptr<ICanvasItem>& item, const std::string& keyword) {
    auto& host = Host();
    const auto page = host.Page();
    if (!item || AppLog::NilTestFailed(&host.Surface(), page, "Page"))
        return;
    const auto zone = std::dynamic_pointer_cast<DropZone>(item);
    const auto view = host.View();

    CanvasAlignment::Request request;
    request.WorkArea = view.WorkArea();
    request.CanvasWidth = view.CanvasWidth();
    request.TrimMargin =
        CanvasAlignment::TrimMargin(page->DPI(), page->GetTrimLine(), view.CanvasWidth(), page->GetWidth());
    request.CenterTrim = host.CenterTrim();
    request.Spread = page->PageType() == kAlbumDouble;
    const auto& items = host.Items();
    const auto placed = items.Placing(item);
    if (!placed)
        return;
    request.Position = placed->GetPosition();
    request.Size = placed->GetSize();
    request.Keyword = keyword;
    for (const auto& child : page->Children()) {
        if (!child || child == item)
            continue;
        // A zone aligns against zones only; a text item against everything on the page.
        if (zone && child->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
            continue;
        if (const auto neighbour = items.Placing(child))
            request.Neighbours.push_back(BoxOf(*neighbour));
    }
    const auto position = CanvasAlignment::AlignedPosition(request);
    // An aligned zone lies on no guide; the page's item takes the fractions of its new place here.
    PageEdits::AlignItem(*placed, position, view);
    Reset();
    host.Items().ItemEdited(*item, {});
    host.ResyncControls();
}

void AlignTool::DragChildTo(const std::shared_ptr<ICanvasItem>& item, double x, double y, double width,
                            double height) {
    if (!item)
        return;
    auto& host = Host();
    const auto view = host.View();
    const auto zone = std::dynamic_pointer_cast<DropZone>(item);
    const bool text = item->CanvasItemType() == GlobalDefs::EnumCanvasItemType::Text;
    const auto held = platform::HeldModifierKeys();

    CanvasSnapping::Request request;
    const auto placed = host.Items().Placing(item);
    if (!placed)
        return;
    request.Position = placed->GetPosition();
    request.Size = placed->GetSize();
    request.Left = x;
    request.Top = y;
    request.Width = width;
    request.Height = height;
    request.WorkArea = view.WorkArea();
    // Holding Control or Option (Alt) places the item freely.
    request.Snap = !held.Control && !held.Option && (zone || text);
    if (request.Snap) {
        const auto page = host.Page();
        if (AppLog::NilTestFailed(&host.Surface(), page, "Page"))
            return;
        const int minWH = view.MinWH();
        for (const auto& child : page->Children()) {
            const auto zoneOfPage = std::dynamic_pointer_cast<DropZone>(child);
            if (!zoneOfPage || child == item)
                continue;
            const auto other = host.Items().Placing(zoneOfPage);
            const double buffer = other->ImageBuffer();
            request.Zones.push_back(
                {other->Left(), other->Top(), other->Right(), other->Bottom(), buffer * minWH, buffer});
        }
        if (host.Behaviour().ShowGuides)
            for (const auto& guide : host.GetGuides())
                request.Guides.push_back(
                    {guide.GuideType(), guide.Horizontal(), guide.PosPixels(), guide.IsCut()});
    }
    const auto result = CanvasSnapping::SnapRectangle(request);
    if (!result.Changed)
        return;

    const auto area = view.WorkArea();
    SetTempGuideV(result.TempGuideV
                      ? std::optional(CanvasGuideLine::VerticalGuide(*result.TempGuideV, area.Height))
                      : std::nullopt);
    SetTempGuideH(result.TempGuideH
                      ? std::optional(CanvasGuideLine::HorizontalGuide(*result.TempGuideH, area.Width))
                      : std::nullopt);
    ItemPlace place{result.Box};
    if (zone) {
        if (request.Snap)
            place.TempImageBuffer = result.TempImageBuffer;
        // Edges that did not move keep the guides they lie on.
        if (result.LeftMoved)
            place.LeftSnap = CanvasSnapping::Attachment(result.LeftTarget);
        if (result.RightMoved)
            place.RightSnap = CanvasSnapping::Attachment(result.RightTarget);
        if (result.TopMoved)
            place.TopSnap = CanvasSnapping::Attachment(result.TopTarget);
        if (result.BottomMoved)
            place.BottomSnap = CanvasSnapping::Attachment(result.BottomTarget);
    }
    const auto change = PageEdits::PlaceItem(*placed, place, view);
    host.Items().ItemEdited(*item, change.Areas);
}

// --- The shown guides ---------------------------------------------------------------------------

std::optional<platform::Rect> AlignTool::AreaOf(const std::optional<CanvasGuideLine>& guide) const {
    if (!guide)
        return std::nullopt;
    // A two-pixel pen reaches a pixel to either side of the line.
    const auto area = Host().View().WorkArea();
    const int p = guide->PosPixels();
    return guide->Horizontal() ? platform::Rect{area.Left, p - kGuidePen, area.Width + 1, 2 * kGuidePen + 1}
                               : platform::Rect{p - kGuidePen, area.Top, 2 * kGuidePen + 1, area.Height + 1};
}

void AlignTool::SetTempGuide(std::optional<CanvasGuideLine>& kept, std::optional<CanvasGuideLine> guide) {
    const auto before = AreaOf(kept);
    const auto after = AreaOf(guide);
    kept = std::move(guide);
    if (before == after)
        return;
    if (before)
        Host().RepaintArea(*before);
    if (after)
        Host().RepaintArea(*after);
}

void AlignTool::SetTempGuideH(std::optional<CanvasGuideLine> guide) {
    SetTempGuide(mTempGuideH, std::move(guide));
}

void AlignTool::SetTempGuideV(std::optional<CanvasGuideLine> guide) {
    SetTempGuide(mTempGuideV, std::move(guide));
}

void AlignTool::Reset() {
    SetTempGuideH(std::nullopt);
    SetTempGuideV(std::nullopt);
}

void AlignTool::PaintDecorations(IGraphicsContext& g) const {
    if (!Host().GuidesShown())
        return;
    const auto area = Host().View().WorkArea();
    g.SetForeColor(kGuideLineColour);
    g.SetPenSize(kGuidePen);
    for (const auto* guide : {&mTempGuideH, &mTempGuideV}) {
        if (!*guide)
            continue;
        const int p = (*guide)->PosPixels();
        if ((*guide)->Horizontal())
            g.DrawLine(area.Left, p, area.Right(), p);
        else
            g.DrawLine(p, area.Top, p, area.Bottom());
    }
}
