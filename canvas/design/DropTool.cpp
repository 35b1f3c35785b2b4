#include "canvas/design/DropTool.h"

#include "canvas/design/DropTargetHighlight.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "core/types/InterfaceColors.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEdits.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"
#include "ui/core/FlatUIObject.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = DragPayload::Kind;

constexpr int kZoneOutlinePen = 4;
constexpr int kInsertionPen = 2;

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

bool IsPattern(const std::vector<std::shared_ptr<Image>>& images) {
    return !images.empty() && images.front() && images.front()->IsPattern();
}

// The page's non-background zone with the most frames; the first of equals in page order.
std::shared_ptr<DropZone> FullestZone(const CanvasContent& page) {
    std::shared_ptr<DropZone> fullest;
    for (const auto& item : page.Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (zone && !zone->BackgroundDZ() &&
            (!fullest || zone->ImageFrames().size() > fullest->ImageFrames().size()))
            fullest = zone;
    }
    return fullest;
}

} // namespace

DropTool::DropTool(PageHost& host) : ToolOf(host) {}

// --- Feedback -------------------------------------------------------------------------------------

std::optional<platform::Rect> DropTool::AreaOf(const std::shared_ptr<DropZone>& zone) const {
    const auto placed = Host().Items().Placing(zone);
    if (!placed)
        return std::nullopt;
    return platform::Rect{Whole(placed->Left()), Whole(placed->Top()), Whole(placed->Width()),
                          Whole(placed->Height())};
}

std::optional<platform::Rect> DropTool::AreaOf(const std::optional<DropZoneInsertionData>& insert) const {
    const auto placed = insert ? Host().Items().Placing(insert->TargetDZ) : nullptr;
    if (!placed)
        return std::nullopt;
    const auto& r = insert->HighlightRect;
    return platform::Rect{Whole(placed->Left() + r.Left), Whole(placed->Top() + r.Top), r.Width, r.Height};
}

void DropTool::SetHighlightedZone(const std::shared_ptr<DropZone>& zone) {
    if (zone == mHighlightedZone)
        return;
    const auto before = AreaOf(mHighlightedZone);
    mHighlightedZone = zone;
    if (before)
        Host().RepaintArea(*before);
    if (const auto after = AreaOf(mHighlightedZone))
        Host().RepaintArea(*after);
}

void DropTool::SetInsert(const std::optional<DropZoneInsertionData>& insert) {
    const auto before = AreaOf(mInsert);
    if ((insert ? insert->TargetDZ : nullptr) == (mInsert ? mInsert->TargetDZ : nullptr) &&
        AreaOf(insert) == before)
        return;
    mInsert = insert;
    if (before)
        Host().RepaintArea(*before);
    if (const auto after = AreaOf(mInsert))
        Host().RepaintArea(*after);
}

void DropTool::PaintDecorations(IGraphicsContext& g) const {
    if (const auto area = AreaOf(mHighlightedZone)) {
        g.SetPenSize(kZoneOutlinePen);
        g.SetForeColor(GlobalDefs::HighlightColor().value);
        g.DrawRect(area->Left, area->Top, area->Width, area->Height);
    }
    if (mInsert && mInsert->TargetDZ != mHighlightedZone)
        if (const auto area = AreaOf(mInsert)) {
            g.SetPenSize(kInsertionPen);
            g.SetForeColor(GlobalDefs::HighlightColor().value);
            g.DrawRect(area->Left, area->Top, area->Width, area->Height);
        }
}

void DropTool::StopHovering() {
    mHoverTimer->SetMode(platform::Timer::Mode::Off);
    mHoverPoint.reset();
    mSwapsFrames = false;
}

void DropTool::Reset() {
    StopHovering();
    SetHighlightedZone(nullptr);
    SetInsert(std::nullopt);
}

// --- The drag step --------------------------------------------------------------------------------

void DropTool::DragOver(const DragEvent& e) {
    auto& host = Host();
    if (!host.Behaviour().DragEnabled || host.Behaviour().AllInputSuppressed || !e.Payload)
        return;
    if (const auto* images = e.Payload->Records<Image>(Kind::Images)) {
        if (host.SelectedChild())
            host.DeselectAll();
        DragStep(e.Position, images, nullptr);
    } else if (const auto frame = e.Payload->Item<ImageFrame>(Kind::ImageFrame)) {
        DragStep(e.Position, nullptr, frame);
    }
}

void DropTool::DragStep(platform::Point at, const std::vector<std::shared_ptr<Image>>* images,
                        const std::shared_ptr<ImageFrame>& frame) {
    auto& host = Host();
    const auto pressed = mPress.Frame();
    if (!pressed && !frame && !images)
        return;
    if (mHoverPoint == at)
        return;
    if (images && IsPattern(*images))
        return;
    SetInsert(std::nullopt);
    mHoverTimer->SetMode(platform::Timer::Mode::Off);
    mSwapsFrames = false;
    const auto hovered = host.FrameAt(at);

    if (pressed && pressed == hovered) {
        SetHighlightedZone(nullptr);
        mPress.Pan(host.Items(), at);
        return;
    }
    // Frames of a background zone are never dragged out.
    if (pressed && pressed->ParentDZ() && pressed->ParentDZ()->BackgroundDZ())
        return;
    if (pressed)
        mPress.SetCarriesFrame(true);

    const auto zone = host.ZoneAt(at, false);
    if (!zone || zone->BackgroundDZ())
        return;
    if ((pressed && pressed->ParentDZ() == zone) || !images || images->size() == 1) {
        HighlightInsertion(at);
        // Resting here turns the drop into a swap with the frame under the pointer: every step
        // to a new point starts the wait afresh, and the step at a point already known returns
        // above, so the timer runs out only while the pointer rests.
        mHoverPoint = at;
        // The tool lives as long as its canvas: a canvas still there has it too.
        const std::weak_ptr<FlatUIObject> weak = host.Surface().weak_from_this();
        mHoverTimer->SetAction([this, weak] {
            if (const auto shown = weak.lock())
                ChangeDropMode();
        });
        mHoverTimer->SetPeriod(kDragHoverDelay);
        mHoverTimer->SetMode(platform::Timer::Mode::Single);
    } else {
        HighlightZoneForAdd(at);
    }
}

void DropTool::ChangeDropMode() {
    mSwapsFrames = true;
    const auto& surface = Host().Surface();
    HighlightInsertion({surface.RelativeMouseX(), surface.RelativeMouseY()});
}

void DropTool::DragExit() {
    Reset();
}

void DropTool::HighlightZoneForAdd(platform::Point at) {
    SetHighlightedZone(Host().ZoneAt(at, false));
}

void DropTool::HighlightInsertion(platform::Point at) {
    const auto zone = Host().ZoneAt(at, false);
    if (!zone)
        return;
    // The zone and its frames as this canvas placed them.
    const auto placed = Host().Items().Placing(zone);
    DropTargetHighlight::ZoneLines lines;
    lines.Width = placed->Width();
    lines.Height = placed->Height();
    lines.Columns = zone->LineStyle() == GlobalDefs::EnumLineStyles::Columns;
    lines.RowSizes = placed->RowSizes();
    for (const auto& frame : placed->ImageFrames())
        lines.Frames.push_back(frame ? DropTargetHighlight::FrameBox{frame->Left(), frame->Top(),
                                                                     frame->Width(), frame->Height()}
                                     : DropTargetHighlight::FrameBox{});
    lines.Spacing = platform::TruncateToInt32(std::round(Host().View().MinWH() * placed->ImageBuffer()));
    const auto chosen = DropTargetHighlight::Choose(DropTargetHighlight::Candidates(lines),
                                                    at.X - placed->Left(), at.Y - placed->Top());
    if (!chosen)
        return;
    DropZoneInsertionData insert;
    insert.TargetDZ = zone;
    insert.HighlightRect = chosen->HighlightRect;
    insert.RowIndex = chosen->RowIndex;
    insert.ImageIndex = chosen->ImageIndex;
    insert.InsertionType = chosen->Type;
    SetInsert(insert);
    SetHighlightedZone(nullptr);
}

// --- The drop -------------------------------------------------------------------------------------

bool DropTool::Drop(const DropEvent& e) {
    auto& host = Host();
    const auto& behaviour = host.Behaviour();
    auto& surface = host.Surface();
    if (!behaviour.DragEnabled)
        return false;
    const auto page = host.Page();
    if (AppLog::NilTestFailed(&surface, page, "Page"))
        return false;
    const platform::Point at{e.Item.DropLeft() - surface.AbsoluteLeft(),
                             e.Item.DropTop() - surface.AbsoluteTop()};
    const auto insert = mInsert;
    SetInsert(std::nullopt);
    // The swap chosen by resting stays for this drop.
    mHoverTimer->SetMode(platform::Timer::Mode::Off);
    mHoverPoint.reset();
    mPress.LetGo();
    mPress.SetCarriesFrame(false);

    const auto* dragged = e.Payload ? e.Payload->Records<Image>(Kind::Images) : nullptr;
    const bool imagesDrop = dragged != nullptr;
    const auto draggedFrame = e.Payload ? e.Payload->Item<ImageFrame>(Kind::ImageFrame) : nullptr;
    // The drop works on a copy of the images, which the zone may change as it places them.
    const auto images = imagesDrop ? *dragged : std::vector<std::shared_ptr<Image>>{};
    if (imagesDrop ? images.empty() : !draggedFrame)
        return false;
    const bool pattern = IsPattern(images);
    // A drop on free page area without a zone to take it is declined before anything is
    // recorded, so it leaves no empty undo step.
    if (!behaviour.SingleDZMode && !pattern && !behaviour.AllowUI && !host.ZoneAt(at, true) &&
        !FullestZone(*page))
        return false;

    host.ClearSelection();

    // Where the drop lands; a zone it makes goes on the page with the edit that fills it.
    auto target = host.ZoneAt(at, true);
    if (!target && behaviour.SingleDZMode)
        target = host.NewSingleZone();
    const auto hovered = target ? host.FrameAt(at) : nullptr;
    if (!target && !pattern) {
        if (behaviour.AllowUI) {
            // Zones are placed in fractions of the work area, not of the canvas around it.
            const auto fraction = host.Converter().ViewToDocument(Math::AABB(at.X, at.Y, 0, 0));
            const double left = std::max(fraction.X - 0.2, 0.0);
            const double top = std::max(fraction.Y - 0.2, 0.0);
            target = DropZone::Create(left, top, std::min(0.4, 1 - left), std::min(0.4, 1 - top), page->Id());
        } else {
            target = FullestZone(*page);
        }
    }

    // The one edit of the page the drop makes.
    PageChange change;
    auto result = DragPayload::Result::Copied;
    if (pattern) {
        change = PageEdits::SetBackgroundImage(*page, images.front());
    } else if (imagesDrop && images.size() > 1) {
        change = host.AddImagesToDZ(target, images);
    } else {
        auto payload = draggedFrame;
        if (!payload) {
            payload = std::make_shared<ImageFrame>();
            payload->SetImage(images.front());
        }
        const auto placed = DropFrame(payload, target, hovered, insert);
        if (!placed)
            return true;
        change = placed->second;
        // Only a frame dragged out of its place can be taken from it.
        if (!imagesDrop)
            result = placed->first;
    }
    e.Payload->SetDropResult(result);
    FinishDrop(target, imagesDrop, change);
    return true;
}

std::optional<std::pair<DragPayload::Result, PageChange>>
DropTool::DropFrame(const std::shared_ptr<ImageFrame>& payload, const std::shared_ptr<DropZone>& target,
                    const std::shared_ptr<ImageFrame>& hovered,
                    const std::optional<DropZoneInsertionData>& insert) {
    using GlobalDefs::EnumInsertionType;
    auto& host = Host();
    auto& page = *host.Page();
    const auto source = payload->ParentDZ();
    if (insert && insert->TargetDZ) {
        const bool ownZone = insert->TargetDZ == source;
        if (insert->InsertionType == EnumInsertionType::SwapWithFrame)
            return std::pair{DragPayload::Result::Copied,
                             PageEdits::InsertFrame(page, payload, *insert, hovered)};
        if (!ownZone && !host.ValidateCanInsertIntoDZ(insert->TargetDZ))
            return std::nullopt;
        return std::pair{ownZone ? DragPayload::Result::Copied : DragPayload::Result::Moved,
                         PageEdits::InsertFrame(page, payload, *insert, hovered)};
    }

    if (target == source || (mSwapsFrames && hovered)) {
        if (!hovered)
            return std::nullopt;
        // A frame dropped on itself keeps the crop its drag panned to.
        if (hovered == payload) {
            const auto zone = host.Items().Placing(source);
            const auto placed = zone ? zone->FrameOf(*payload) : nullptr;
            if (!placed)
                return std::nullopt;
            return std::pair{DragPayload::Result::Copied, PageEdits::CommitCrop(page, *zone, *placed)};
        }
        return std::pair{DragPayload::Result::Copied, PageEdits::SwapFrames(page, target, payload, hovered)};
    }
    if (!host.ValidateCanInsertIntoDZ(target))
        return std::nullopt;
    return std::pair{DragPayload::Result::Moved, PageEdits::MoveFrame(page, payload, target)};
}

void DropTool::FinishDrop(const std::shared_ptr<DropZone>& target, bool images, const PageChange& change) {
    auto& host = Host();
    if (const auto placing = host.Items().Placing(target))
        if (const auto& placed = placing->Placement(); placed && placed->DynamicHeightMode())
            host.Events().ProportionsChanged.Raise();
    if (images)
        host.Surface().FireSimpleEvent(EventIds::kImageRefsChanged);
    host.Events().ItemDropped.Raise();
    host.Items().RepaintPageAreas(change.Areas);
}
