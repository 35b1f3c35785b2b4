// Images and frames dragged over the design canvas and dropped on it: the drag step that pans the
// pressed frame or shows where the drop would land, the drop that puts the images or the frame
// on the page, and the drag of a frame out of its place.
#include "canvas/design/DropTargetHighlight.h"
#include "canvas/design/OrvixCanvas.h"
#include "canvas/design/ZoneLineEdits.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = DragPayload::Kind;

bool IsPattern(const std::vector<std::shared_ptr<Image>>& images) {
    return !images.empty() && images.front() && images.front()->IsPattern();
}

// The page's non-background zone with the most frames; the first of equals in page order.
std::shared_ptr<DropZone> FullestZone(const CanvasContent& page) {
    std::shared_ptr<DropZone> fullest;
    for (const auto& item : page.Children) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (zone && !zone->BackgroundDZ &&
            (!fullest || zone->ImageFrames.size() > fullest->ImageFrames.size()))
            fullest = zone;
    }
    return fullest;
}

// A frame swapped or inserted belongs to whichever zone now lists it, from now on rather than
// from the zone's next drawing, which may come after the frame's old zone has already been
// drawn (and claimed it back) or never, on a page not shown.
void ParentToListingZone(const std::shared_ptr<ImageFrame>& frame,
                         const std::vector<std::shared_ptr<DropZone>>& zones) {
    if (!frame)
        return;
    for (const auto& zone : zones)
        if (zone &&
            std::find(zone->ImageFrames.begin(), zone->ImageFrames.end(), frame) != zone->ImageFrames.end()) {
            frame->SetParentDZ(zone);
            return;
        }
}

} // namespace

// --- The drag step --------------------------------------------------------------------------------

void OrvixCanvas::MidDrag(int x, int y) {
    if (ClickedFrame())
        Drag(x, y, nullptr, nullptr);
}

void OrvixCanvas::Drag(int x, int y, const std::vector<std::shared_ptr<Image>>* images,
                       const std::shared_ptr<ImageFrame>& frame) {
    const auto clicked = ClickedFrame();
    if (!clicked && !frame && !images)
        return;
    const platform::Point at{x, y};
    if (DragHoverPoint() == at)
        return;
    if (images && IsPattern(*images))
        return;
    SetDropZoneInsert(std::nullopt);
    mDragHoverTimer->SetMode(platform::Timer::Mode::Off);
    SetSwapImages(false);
    const auto hovered = GetImageFrameAt(x, y);

    if (clicked && clicked == hovered) {
        SetHighlightedDZ(nullptr);
        SetHighlightedImage(nullptr);
        // Panning the image changes the page: its thumbnail no longer shows it.
        if (const auto page = Page())
            page->SetThumbnail(nullptr);
        auto& assistant = Assistant();
        clicked->DragWithinFrame(assistant.MouseDownX() - x, assistant.MouseDownY() - y);
        Invalidate();
        return;
    }
    // Frames of a background zone are never dragged out.
    if (clicked && clicked->ParentDZ() && clicked->ParentDZ()->BackgroundDZ)
        return;
    if (!MakeDragItem() && clicked)
        SetMakeDragItem(true);

    const auto zone = GetDropZoneAt(x, y, false);
    if (!zone || zone->BackgroundDZ)
        return;
    if ((clicked && clicked->ParentDZ() == zone) || !images || images->size() == 1) {
        HighlightImageForSwap(x, y);
        // Resting here turns the drop into a swap with the frame under the pointer: every step
        // to a new point starts the wait afresh, and the step at a point already known returns
        // above, so the timer runs out only while the pointer rests.
        SetDragHoverPoint(at);
        const std::weak_ptr<OrvixCanvas> weak = Self();
        mDragHoverTimer->SetAction([weak] {
            if (const auto canvas = weak.lock())
                canvas->ChangeDropMode();
        });
        mDragHoverTimer->SetPeriod(kDragHoverDelay);
        mDragHoverTimer->SetMode(platform::Timer::Mode::Single);
    } else {
        HighlightDropZoneForAdd(x, y);
    }
}

void OrvixCanvas::ChangeDropMode() {
    SetSwapImages(true);
    HighlightImageForSwap(RelativeMouseX(), RelativeMouseY());
}

bool OrvixCanvas::Event_DragOver(const DragEvent& e) {
    if (!DragEnabled() || AllInputSuppressed())
        return false;
    if (!e.Payload)
        return false;
    if (const auto* images = e.Payload->Records<Image>(Kind::Images)) {
        if (SelectedChild())
            DeselectAll();
        Drag(e.Position.X, e.Position.Y, images, nullptr);
    } else if (const auto frame = e.Payload->Item<ImageFrame>(Kind::ImageFrame)) {
        Drag(e.Position.X, e.Position.Y, nullptr, frame);
    }
    // The canvas never claims a drag-over: the drop stays open to it.
    return false;
}

void OrvixCanvas::Event_DragExit(const DragEvent&) {
    mDragHoverTimer->SetMode(platform::Timer::Mode::Off);
    SetDragHoverPoint(std::nullopt);
    SetHighlightedDZ(nullptr);
    SetHighlightedImage(nullptr);
    SetDropZoneInsert(std::nullopt);
}

// --- Drop-target feedback -------------------------------------------------------------------------

void OrvixCanvas::HighlightDropZoneForAdd(int x, int y) {
    SetHighlightedImage(nullptr);
    SetHighlightedDZ(GetDropZoneAt(x, y, false));
    Invalidate();
}

void OrvixCanvas::HighlightImageForSwap(int x, int y) {
    const auto zone = GetDropZoneAt(x, y, false);
    if (!zone)
        return;
    DropTargetHighlight::ZoneLines lines;
    lines.Width = zone->Width();
    lines.Height = zone->Height();
    lines.Columns = zone->LineStyle == GlobalDefs::EnumLineStyles::Columns;
    lines.RowSizes = zone->RowSizes;
    for (const auto& frame : zone->ImageFrames)
        lines.Frames.push_back(frame ? DropTargetHighlight::FrameBox{frame->Left(), frame->Top(),
                                                                     frame->Width(), frame->Height()}
                                     : DropTargetHighlight::FrameBox{});
    lines.Spacing = platform::TruncateToInt32(std::round(MinWH() * zone->ImageBuffer()));
    const auto chosen = DropTargetHighlight::Choose(DropTargetHighlight::Candidates(lines), x - zone->Left(),
                                                    y - zone->Top());
    if (!chosen)
        return;
    DropZoneInsertionData insert;
    insert.TargetDZ = zone;
    insert.HighlightRect = chosen->HighlightRect;
    insert.RowIndex = chosen->RowIndex;
    insert.ImageIndex = chosen->ImageIndex;
    insert.InsertionType = chosen->Type;
    SetDropZoneInsert(insert);
    SetHighlightedDZ(nullptr);
}

// --- The drop -------------------------------------------------------------------------------------

bool OrvixCanvas::AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                                std::vector<std::shared_ptr<Image>> images) {
    zone->BulkAddImages(std::move(images));
    return true;
}

bool OrvixCanvas::Event_DropObject(const DropEvent& e) {
    if (!DragEnabled())
        return false;
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return false;
    const int x = e.Item.DropLeft() - AbsoluteLeft();
    const int y = e.Item.DropTop() - AbsoluteTop();
    const auto insert = DropZoneInsert();
    SetDropZoneInsert(std::nullopt);
    SetMakeDragItem(false);
    SetClickedDZ(nullptr);
    SetClickedFrame(nullptr);
    mDragHoverTimer->SetMode(platform::Timer::Mode::Off);
    SetDragHoverPoint(std::nullopt);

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
    if (!SingleDZMode() && !pattern && !AllowUI() && !GetDropZoneAt(x, y, true) && !FullestZone(*page))
        return false;

    History::Record({});
    page->SetThumbnail(nullptr);
    DeselectAll();

    auto target = GetDropZoneAt(x, y, true);
    const auto hovered = target ? GetImageFrameAt(x, y) : nullptr;
    if (!target && !pattern) {
        if (AllowUI()) {
            // Zones are placed in fractions of the work area, not of the canvas around it.
            const auto area = WorkArea();
            const double fx = area.Width > 0 ? static_cast<double>(x - area.Left) / area.Width : 0;
            const double fy = area.Height > 0 ? static_cast<double>(y - area.Top) / area.Height : 0;
            const double left = std::max(fx - 0.2, 0.0);
            const double top = std::max(fy - 0.2, 0.0);
            target = DropZone::Create(left, top, std::min(0.4, 1 - left), std::min(0.4, 1 - top), page->Id());
            target->SetParentCanvas(Self());
            page->Children.push_back(target);
        } else {
            target = FullestZone(*page);
        }
    }

    std::shared_ptr<ImageFrame> payload = draggedFrame;
    if (pattern) {
        SetBackgroundImage(images.front());
    } else if (images.size() == 1) {
        payload = std::make_shared<ImageFrame>();
        payload->SetImage(images.front());
    } else if (imagesDrop && AddImagesToDZ(target, images)) {
        target->Invalidate();
    }
    auto result = DragPayload::Result::Copied;
    if (payload) {
        const auto placed = DropFrame(payload, target, hovered, insert);
        if (!placed)
            return true;
        // Only a frame dragged out of its place can be taken from it.
        if (!imagesDrop)
            result = *placed;
    }
    e.Payload->SetDropResult(result);
    FinishDrop(target, imagesDrop);
    return true;
}

// Answers nothing when the drop is taken without a change (no events, no repaint); Moved when
// the frame was taken into another zone, so its source must let it go, else Copied.
std::optional<DragPayload::Result>
OrvixCanvas::DropFrame(const std::shared_ptr<ImageFrame>& payload, std::shared_ptr<DropZone> target,
                       const std::shared_ptr<ImageFrame>& hovered,
                       const std::optional<DropZoneInsertionData>& insert) {
    using GlobalDefs::EnumInsertionType;
    const auto source = payload->ParentDZ();
    auto result = DragPayload::Result::Copied;
    const auto takeOriginal = [&] { result = DragPayload::Result::Moved; };
    if (insert && insert->TargetDZ) {
        target = insert->TargetDZ;
        payload->ShiftCenterX = 0;
        payload->ShiftCenterY = 0;
        target->LayoutInvalid = true;
        const bool ownZone = target == source;
        switch (insert->InsertionType) {
        case EnumInsertionType::InsertInLine:
        case EnumInsertionType::InsertNewLine:
            if (!ownZone && !ValidateCanInsertIntoDZ(target))
                return std::nullopt;
            target->Lock();
            if (!ownZone)
                takeOriginal();
            if (insert->InsertionType == EnumInsertionType::InsertInLine)
                ZoneLineEdits::InsertIntoLine(*target, payload, ownZone, insert->RowIndex,
                                              insert->ImageIndex);
            else
                ZoneLineEdits::InsertAsNewLine(*target, payload, ownZone, insert->RowIndex);
            payload->SetParentDZ(target);
            break;
        case EnumInsertionType::SwapWithFrame:
            target->SwapImages(payload, hovered);
            ParentToListingZone(payload, {target, source});
            ParentToListingZone(hovered, {source, target});
            break;
        }
        return result;
    }

    if (target == source || (SwapImages() && hovered)) {
        if (!hovered)
            return std::nullopt;
        if (hovered == payload)
            payload->CommitCenterChanges();
        payload->ShiftCenterX = 0;
        payload->ShiftCenterY = 0;
        if (hovered != payload) {
            target->SwapImages(payload, hovered);
            ParentToListingZone(payload, {target, source});
            ParentToListingZone(hovered, {source, target});
        }
        return result;
    }
    payload->ShiftCenterX = 0;
    payload->ShiftCenterY = 0;
    if (!ValidateCanInsertIntoDZ(target))
        return std::nullopt;
    target->AddImageFrame(payload);
    takeOriginal();
    target->LayoutInvalid = true;
    return result;
}

void OrvixCanvas::FinishDrop(const std::shared_ptr<DropZone>& target, bool images) {
    if (target)
        if (const auto canvas = target->ParentCanvas(); canvas && canvas->DynamicHeightMode())
            ProportionsChanged().Raise();
    if (images)
        FireSimpleEvent(EventIds::kImagePlacementChanged);
    ItemDropped().Raise();
    Invalidate();
}

// --- Dragging a frame out ------------------------------------------------------------------------

void OrvixCanvas::BeginDrag(int x, int y) {
    const auto frame = ClickedFrame();
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!MakeDragItem() || !image)
        return;
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    std::shared_ptr<DropZone> source;
    std::int64_t index = -1;
    for (const auto& item : page->Children) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (!zone)
            continue;
        const auto it = std::find(zone->ImageFrames.begin(), zone->ImageFrames.end(), frame);
        if (it != zone->ImageFrames.end()) {
            source = zone;
            index = it - zone->ImageFrames.begin();
            break;
        }
    }
    if (!source)
        return;
    const auto root = ParentHostCanvas();
    if (AppLog::NilTestFailed(this, root, "ParentHostCanvas"))
        return;
    const std::int32_t row = source->RowOf(frame);

    const auto self = Self(); // the drop may close this canvas while the drag runs
    const bool taken =
        root->RunDrag(std::make_shared<DragPayload>(Kind::ImageFrame, frame),
                      ImageHelper::ScalePictureTo(image->Thumb(), 100, false),
                      {x + AbsoluteLeft(), y + AbsoluteTop(), 100, 100}) == DragPayload::Result::Moved;

    source->Invalidate();
    page->SetThumbnail(nullptr);
    SetClickedFrame(nullptr);
    if (taken) {
        ZoneLineEdits::RemoveDraggedFrame(*source, row, index);
        Invalidate();
    }
}
