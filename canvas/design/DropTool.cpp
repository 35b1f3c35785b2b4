#include "canvas/design/DropTool.h"

#include "canvas/design/DropTargetHighlight.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "core/types/InterfaceColors.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/DropEdits.h"
#include "model/page/ImageFrame.h"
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
    LetGoOfDrag();

    const auto* dragged = e.Payload ? e.Payload->Records<Image>(Kind::Images) : nullptr;
    const auto frame = e.Payload ? e.Payload->Item<ImageFrame>(Kind::ImageFrame) : nullptr;
    // The drop works on a copy of the images, which the zone may change as it places them.
    const auto images = dragged ? *dragged : std::vector<std::shared_ptr<Image>>{};
    if (dragged ? images.empty() : !frame)
        return false;
    const bool pattern = IsPattern(images);
    // A drop on free page area without a zone to take it is declined before anything is
    // recorded, so it leaves no empty undo step.
    if (!behaviour.SingleDZMode && !pattern && !behaviour.AllowUI && !host.ZoneAt(at, true) &&
        !FullestZone(*page))
        return false;

    host.ClearSelection();
    // A drop taken without a change raises no events and repaints nothing.
    const auto landing = Land(at, pattern, images, frame, insert);
    if (!landing)
        return true;
    const auto change = Make(*page, *landing, frame, images);
    if (!change)
        return true;
    e.Payload->SetDropResult(landing->Result);
    if (const auto placing = host.Items().Placing(landing->Zone))
        if (const auto& placed = placing->Placement(); placed && placed->DynamicHeightMode())
            host.Events().ProportionsChanged.Raise();
    if (dragged)
        surface.FireSimpleEvent(EventIds::kImageRefsChanged);
    host.Events().ItemDropped.Raise();
    host.Items().RepaintPageAreas(change->Areas);
    return true;
}

void DropTool::LetGoOfDrag() {
    SetInsert(std::nullopt);
    // The swap chosen by resting stays for this drop.
    mHoverTimer->SetMode(platform::Timer::Mode::Off);
    mHoverPoint.reset();
    mPress.LetGo();
    mPress.SetCarriesFrame(false);
}

std::shared_ptr<DropZone> DropTool::LandingZone(platform::Point at, bool pattern) {
    auto& host = Host();
    const auto& behaviour = host.Behaviour();
    // A zone made here goes on the page with the edit that fills it.
    auto zone = host.ZoneAt(at, true);
    if (!zone && behaviour.SingleDZMode)
        zone = host.NewSingleZone();
    if (zone || pattern)
        return zone;
    if (!behaviour.AllowUI)
        return FullestZone(*host.Page());
    // Zones are placed in fractions of the work area, not of the canvas around it.
    const auto fraction = host.Converter().ViewToDocument(Math::AABB(at.X, at.Y, 0, 0));
    const double left = std::max(fraction.X - 0.2, 0.0);
    const double top = std::max(fraction.Y - 0.2, 0.0);
    return DropZone::Create(host.Page()->Engine(), left, top, std::min(0.4, 1 - left), std::min(0.4, 1 - top),
                            host.Page()->Id());
}

std::optional<DropTool::Landing> DropTool::Land(platform::Point at, bool pattern,
                                                const std::vector<std::shared_ptr<Image>>& images,
                                                const std::shared_ptr<ImageFrame>& frame,
                                                const std::optional<DropZoneInsertionData>& insert) {
    using Edit = Landing::Edit;
    Landing landing;
    landing.Zone = LandingZone(at, pattern);
    if (pattern || images.size() > 1) {
        landing.What = pattern ? Edit::Background : Edit::Photographs;
        return landing;
    }
    landing.Hovered = landing.Zone ? Host().FrameAt(at) : nullptr;
    landing.Insert = insert;
    if (!ChooseFrameEdit(landing, frame))
        return std::nullopt;
    // Only a frame dragged out of its place can be taken from it.
    if (!frame)
        landing.Result = DragPayload::Result::Copied;
    return landing;
}

bool DropTool::ChooseFrameEdit(Landing& landing, const std::shared_ptr<ImageFrame>& frame) {
    using Edit = Landing::Edit;
    using Result = DragPayload::Result;
    const auto source = frame ? frame->ParentDZ() : nullptr;
    if (const auto& insert = landing.Insert; insert && insert->TargetDZ) {
        landing.What = Edit::Insert;
        if (insert->InsertionType == GlobalDefs::EnumInsertionType::SwapWithFrame)
            return true;
        const bool ownZone = insert->TargetDZ == source;
        landing.Result = ownZone ? Result::Copied : Result::Moved;
        return ownZone || Host().ValidateCanInsertIntoDZ(insert->TargetDZ);
    }
    if (landing.Zone == source || (mSwapsFrames && landing.Hovered)) {
        // A frame dropped on itself keeps the crop its drag panned to.
        landing.What = landing.Hovered == frame ? Edit::KeepCrop : Edit::Swap;
        return landing.Hovered != nullptr;
    }
    landing.What = Edit::Move;
    landing.Result = Result::Moved;
    return Host().ValidateCanInsertIntoDZ(landing.Zone);
}

std::optional<PageChange> DropTool::Make(CanvasContent& page, const Landing& landing,
                                         std::shared_ptr<ImageFrame> frame,
                                         const std::vector<std::shared_ptr<Image>>& images) {
    using Edit = Landing::Edit;
    if (landing.What == Edit::Background)
        return PageEdits::SetBackgroundImage(page, images.front());
    if (landing.What == Edit::Photographs)
        return Host().AddImagesToDZ(landing.Zone, images);
    // One photograph goes in as a frame of its own.
    if (!frame)
        frame = ImageFrame::Create(page.Engine(), images.front());
    switch (landing.What) {
    case Edit::Insert:
        return PageEdits::InsertFrame(page, frame, *landing.Insert, landing.Hovered);
    case Edit::Swap:
        return PageEdits::SwapFrames(page, landing.Zone, frame, landing.Hovered);
    case Edit::Move:
        return PageEdits::MoveFrame(page, frame, landing.Zone);
    case Edit::KeepCrop:
    case Edit::Background:
    case Edit::Photographs:
        break;
    }
    // The pan is held where this canvas places the frame.
    const auto zone = Host().Items().Placing(frame->ParentDZ());
    const auto placed = zone ? zone->FrameOf(*frame) : nullptr;
    if (!placed)
        return std::nullopt;
    return PageEdits::CommitCrop(page, *zone, *placed);
}
