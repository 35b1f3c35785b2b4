#include "canvas/design/SelectTool.h"

#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/DropTool.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/ZoneLineEdits.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEdits.h"
#include "model/project/Image.h"
#include "platform/MenuItem.h"
#include "platform/Numbers.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

SelectTool::SelectTool(CanvasHost& host) : CanvasTool(host), mCanvas(dynamic_cast<OrvixCanvas&>(host)) {}

SelectTool::~SelectTool() = default;

DragAssistant& SelectTool::Assistant() {
    // Made on first use: its callbacks reach the canvas weakly, which needs the canvas shared.
    if (!mDragAssistant) {
        const std::weak_ptr<OrvixCanvas> weak = Canvas().Self();
        mDragAssistant = std::make_unique<DragAssistant>(
            std::weak_ptr<FlatUIObject>(weak.lock()),
            [weak](int x, int y) {
                if (const auto canvas = weak.lock())
                    canvas->Selecting().BeginDrag(x, y);
            },
            [weak](int x, int y) {
                if (const auto canvas = weak.lock())
                    canvas->Selecting().MidDrag(x, y);
            });
    }
    return *mDragAssistant;
}

void SelectTool::Reset() {
    mPressedZone = nullptr;
    mPressedFrame = nullptr;
}

// --- Press, drag, move, release -----------------------------------------------------------------

bool SelectTool::MouseDown(const MouseEvent& e) {
    auto& canvas = Canvas();
    const int x = e.X();
    const int y = e.Y();
    if (canvas.FrameInputSuppressed() || canvas.AllInputSuppressed())
        return false;
    if (canvas.DragEnabled())
        Assistant().MouseDown(x, y);
    canvas.DeselectAll();
    // The look's element under the press, picked by the look's tool, comes before the page's items.
    if (auto* look = canvas.Looking(); look && canvas.CanSelectBranderObjects() && canvas.AllowUI())
        look->MouseDown(e);
    if (!canvas.ChildControls()) {
        const auto item = canvas.Items().ItemAt({x, y});
        std::shared_ptr<ImageFrame> frame;
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            frame = canvas.FrameAt({x, y});
            // Only an image of the zone on top counts: a zone lying under another item keeps
            // its frames out of reach.
            if (frame && (frame->ParentDZ() != zone || !frame->GetImage()))
                frame = nullptr;
        }
        if (item) {
            // The image control first, so the item's control lies above it.
            canvas.SetSelectedImage(canvas.CanSelectImages() ? frame : nullptr);
            canvas.SetSelectedChild(canvas.CanSelectDirectChildren() ? item : nullptr);
            mPressedZone = canvas.SelectedDZ();
            mPressedFrame = canvas.SelectedImage();
            if (const auto& control = canvas.ImageControls()) {
                control->SetDZ(mPressedFrame ? mPressedFrame->ParentDZ() : nullptr);
                control->ResyncPosition();
            }
        } else {
            canvas.DeselectAll();
        }
    }
    canvas.CanvasClicked().Raise(x, y);
    return true;
}

void SelectTool::MouseDrag(const MouseEvent& e) {
    auto& canvas = Canvas();
    if (canvas.FrameInputSuppressed() || !canvas.DragEnabled())
        return;
    Assistant().MouseDrag(e.X(), e.Y(), canvas.Left(), canvas.Top());
}

void SelectTool::MouseMove(const MouseEvent& e) {
    auto& canvas = Canvas();
    if (canvas.AllInputSuppressed())
        return;
    canvas.SetToolTip({});
    bool overMark = false;
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(canvas.Items().ItemAt({e.X(), e.Y()})))
        if (const auto frame = canvas.FrameAt({e.X(), e.Y()}); frame && frame->OversizeWarningRect())
            if (const auto frameZone = frame->ParentDZ()) {
                const auto& mark = *frame->OversizeWarningRect();
                const int x = platform::TruncateToInt32(e.X() - frameZone->Left() - frame->Left());
                const int y = platform::TruncateToInt32(e.Y() - frameZone->Top() - frame->Top());
                // The mark's left and top edges lie outside it, its right and bottom edges inside.
                overMark = mark.Left < x && x <= mark.Right() && mark.Top < y && y <= mark.Bottom();
                if (overMark)
                    canvas.SetToolTip(frame->WarningToolTip());
            }
    // Only the countdown under way is shortened: the root arms every later tip with its usual
    // delay again.
    if (const auto root = canvas.ParentHostCanvas(); root && overMark)
        root->ResetToolTipTime(0);
}

void SelectTool::MouseUp(const MouseEvent&) {
    Canvas().Dropping().Reset();
    Assistant().MouseUp();
    mPressedZone = nullptr;
    if (mPressedFrame && !mCarriesFrame) {
        if (const auto page = Canvas().Page();
            page && (mPressedFrame->ShiftCenterX() != 0 || mPressedFrame->ShiftCenterY() != 0))
            for (const auto& area : PageEdits::CommitCrop(*page, mPressedFrame).Areas)
                Canvas().RepaintArea(area);
        mPressedFrame = nullptr;
    }
    mCarriesFrame = false;
}

void SelectTool::PanPressedFrame(platform::Point at) {
    if (!mPressedFrame)
        return;
    auto& assistant = Assistant();
    mPressedFrame->DragWithinFrame(assistant.MouseDownX() - at.X, assistant.MouseDownY() - at.Y);
}

void SelectTool::DoubleClick(const MouseEvent& e) {
    auto& canvas = Canvas();
    const int x = e.X();
    const int y = e.Y();
    if (canvas.FrameInputSuppressed() || canvas.AllInputSuppressed())
        return;
    const auto page = canvas.Page();
    if (!canvas.ExportMode() && !canvas.IgnorePaint() && canvas.ImageControls() && page) {
        for (auto it = page->Children.rbegin(); it != page->Children.rend(); ++it) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(*it);
            if (!zone || !zone->Contains(x, y))
                continue;
            const auto frame = PageItemManager::FrameIn(*zone, {x, y});
            const auto image = frame ? frame->GetImage() : nullptr;
            if (!image)
                continue;
            if (const auto& open = canvas.OpenImageBrowser())
                open(image);
            return;
        }
    }
    canvas.DoubleClicked().Raise(x, y);
}

// --- The contextual menu ------------------------------------------------------------------------

bool SelectTool::ContextMenu(platform::MenuItem& base, platform::Point point) {
    auto& canvas = Canvas();
    if (!canvas.CanSelectImages() || canvas.AllInputSuppressed())
        return false;
    const auto zone = std::dynamic_pointer_cast<DropZone>(canvas.Items().ItemAt(point));
    if (!zone)
        return false;
    mPressedZone = zone;
    mPressedFrame = canvas.FrameAt(point);
    if (!mPressedFrame)
        return false;
    base.Append(std::make_shared<platform::MenuItem>(kDeleteImage()));
    const auto frameZone = mPressedFrame->ParentDZ();
    if (canvas.CanSelectDirectChildren() && !(frameZone && frameZone->BackgroundDZ()))
        base.Append(std::make_shared<platform::MenuItem>(kMakeBackground()));
    return true;
}

bool SelectTool::ContextMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    auto& canvas = Canvas();
    if (AppLog::NilTestFailed(&canvas, hitItem, "hitItem"))
        return false;
    const std::string& text = hitItem->Text();
    const bool remove = text == kDeleteImage();
    const bool background = text == kMakeBackground();
    const auto zone = mPressedZone;
    const auto frame = mPressedFrame;
    const auto page = canvas.Page();
    if ((!remove && !background) || !zone || !frame || !page)
        return false;
    if (background ? PageEdits::MakeBackground(*page, frame, canvas.Self()).Made
                   : PageEdits::RemoveFrame(*page, frame).Made)
        canvas.FireSimpleEvent(EventIds::kImagePlacementChanged);
    canvas.DeselectAll();
    return true;
}

// --- Carrying the pressed frame out -------------------------------------------------------------

void SelectTool::MidDrag(int x, int y) {
    if (mPressedFrame)
        Canvas().Dropping().DragStep({x, y}, nullptr, nullptr);
}

void SelectTool::BeginDrag(int x, int y) {
    auto& canvas = Canvas();
    const auto frame = mPressedFrame;
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!mCarriesFrame || !image)
        return;
    const auto page = canvas.Page();
    if (AppLog::NilTestFailed(&canvas, page, "Page"))
        return;
    std::int64_t index = -1;
    const auto source = canvas.Items().ZoneListing(frame, &index);
    if (!source)
        return;
    const auto root = canvas.ParentHostCanvas();
    if (AppLog::NilTestFailed(&canvas, root, "ParentHostCanvas"))
        return;
    const std::int32_t row = source->RowOf(frame);

    const auto self = canvas.Self(); // the drop may close this canvas while the drag runs
    const bool taken = root->RunDrag(std::make_shared<DragPayload>(DragPayload::Kind::ImageFrame, frame),
                                     ImageHelper::ScalePictureTo(image->Thumb(), 100, false),
                                     {x + canvas.AbsoluteLeft(), y + canvas.AbsoluteTop(), 100, 100}) ==
                       DragPayload::Result::Moved;
    mPressedFrame = nullptr;
    if (taken)
        ZoneLineEdits::RemoveDraggedFrame(*source, row, index);
    source->Invalidate();
}
