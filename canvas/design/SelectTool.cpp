#include "canvas/design/SelectTool.h"

#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/DropTool.h"
#include "canvas/design/FramePress.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/DropEdits.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "platform/MenuItem.h"
#include "platform/Numbers.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

SelectTool::SelectTool(PageHost& host, DropTool& dropping) : ToolOf(host), mDropping(dropping) {}

SelectTool::~SelectTool() = default;

FramePress& SelectTool::Press() const {
    return mDropping.Press();
}

const std::shared_ptr<DropZone>& SelectTool::PressedZone() const {
    return Press().Zone();
}

const std::shared_ptr<ImageFrame>& SelectTool::PressedFrame() const {
    return Press().Frame();
}

bool SelectTool::CarriesFrame() const {
    return Press().CarriesFrame();
}

DragAssistant& SelectTool::Assistant() {
    // Made on first use: its callbacks reach the canvas weakly, which needs the canvas shared. The
    // tool lives as long as the canvas, so a canvas still there has it too.
    if (!mDragAssistant) {
        const std::weak_ptr<FlatUIObject> weak = Host().Surface().weak_from_this();
        mDragAssistant = std::make_unique<DragAssistant>(
            weak,
            [this, weak](int x, int y) {
                if (const auto canvas = weak.lock())
                    BeginDrag(x, y);
            },
            [this, weak](int x, int y) {
                if (const auto canvas = weak.lock())
                    MidDrag(x, y);
            });
    }
    return *mDragAssistant;
}

void SelectTool::Reset() {
    Press().LetGo();
}

// --- Press, drag, move, release -----------------------------------------------------------------

bool SelectTool::MouseDown(const MouseEvent& e) {
    auto& host = Host();
    const auto& behaviour = host.Behaviour();
    const int x = e.X();
    const int y = e.Y();
    if (behaviour.FrameInputSuppressed || behaviour.AllInputSuppressed)
        return false;
    if (behaviour.DragEnabled) {
        Assistant().MouseDown(x, y);
        Press().SetAt({x, y});
    }
    host.DeselectAll();
    // What the canvas shows over its page, picked by its picking tool, comes before the page's items.
    if (auto* picking = host.PickingTool())
        picking->MouseDown(e);
    if (!host.ChildControls()) {
        const auto item = host.Items().ItemAt({x, y});
        std::shared_ptr<ImageFrame> frame;
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            frame = host.FrameAt({x, y});
            // Only an image of the zone on top counts: a zone lying under another item keeps
            // its frames out of reach.
            if (frame && (frame->ParentDZ() != zone || !frame->GetImage()))
                frame = nullptr;
        }
        if (item) {
            // The image control first, so the item's control lies above it.
            host.SetSelectedImage(behaviour.CanSelectImages ? frame : nullptr);
            host.SetSelectedChild(behaviour.CanSelectDirectChildren ? item : nullptr);
            Press().Hold(host.SelectedDZ(), host.SelectedImage());
            if (const auto& control = host.ImageControls()) {
                control->SetDZ(PressedFrame() ? PressedFrame()->ParentDZ() : nullptr);
                control->ResyncPosition();
            }
        } else {
            host.DeselectAll();
        }
    }
    host.Events().CanvasClicked.Raise(x, y);
    return true;
}

void SelectTool::MouseDrag(const MouseEvent& e) {
    const auto& behaviour = Host().Behaviour();
    if (behaviour.FrameInputSuppressed || !behaviour.DragEnabled)
        return;
    const auto& surface = Host().Surface();
    Assistant().MouseDrag(e.X(), e.Y(), surface.Left(), surface.Top());
}

void SelectTool::MouseMove(const MouseEvent& e) {
    auto& host = Host();
    if (host.Behaviour().AllInputSuppressed)
        return;
    auto& surface = host.Surface();
    surface.SetToolTip({});
    bool overMark = false;
    // The frame under the pointer and its zone as this canvas places them, with the badge found
    // there.
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(host.Items().ItemAt({e.X(), e.Y()})))
        if (const auto shown = host.FrameAt({e.X(), e.Y()}))
            if (const auto frameZone = host.Items().PlacingZoneOf(shown)) {
                const auto frame = frameZone->FrameOf(*shown);
                if (frame && frame->OversizeWarningRect()) {
                    const auto& mark = *frame->OversizeWarningRect();
                    const int x = platform::TruncateToInt32(e.X() - frameZone->Left() - frame->Left());
                    const int y = platform::TruncateToInt32(e.Y() - frameZone->Top() - frame->Top());
                    // The mark's left and top edges lie outside it, its right and bottom edges inside.
                    overMark = mark.Left < x && x <= mark.Right() && mark.Top < y && y <= mark.Bottom();
                    if (overMark)
                        surface.SetToolTip(frame->WarningToolTip());
                }
            }
    // Only the countdown under way is shortened: the root arms every later tip with its usual
    // delay again.
    if (const auto root = surface.ParentHostCanvas(); root && overMark)
        root->ResetToolTipTime(0);
}

void SelectTool::MouseUp(const MouseEvent&) {
    mDropping.Reset();
    Assistant().MouseUp();
    auto& press = Press();
    press.LetGoOfZone();
    if (const auto frame = press.Frame(); frame && !press.CarriesFrame()) {
        auto& items = Host().Items();
        const auto zone = items.PlacingZoneOf(frame);
        const auto placed = zone ? zone->FrameOf(*frame) : nullptr;
        if (const auto page = Host().Page();
            page && placed && (placed->ShiftCenterX() != 0 || placed->ShiftCenterY() != 0))
            items.RepaintPageAreas(PageEdits::CommitCrop(*page, *zone, *placed).Areas);
        press.LetGoOfFrame();
    }
    press.SetCarriesFrame(false);
}

void SelectTool::DoubleClick(const MouseEvent& e) {
    auto& host = Host();
    const auto& behaviour = host.Behaviour();
    const int x = e.X();
    const int y = e.Y();
    if (behaviour.FrameInputSuppressed || behaviour.AllInputSuppressed)
        return;
    const auto page = host.Page();
    if (!behaviour.ExportMode && !behaviour.IgnorePaint && host.ImageControls() && page) {
        for (auto it = page->Children().rbegin(); it != page->Children().rend(); ++it) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(*it);
            const auto placed = zone ? host.Items().Placing(zone) : nullptr;
            if (!placed || !placed->Contains(x, y))
                continue;
            const auto frame = host.Items().FrameIn(zone, {x, y});
            const auto image = frame ? frame->GetImage() : nullptr;
            if (!image)
                continue;
            if (const auto& open = host.Events().OpenImageBrowser)
                open(image);
            return;
        }
    }
    host.Events().DoubleClicked.Raise(x, y);
}

// --- The contextual menu ------------------------------------------------------------------------

bool SelectTool::ContextMenu(platform::MenuItem& base, platform::Point point) {
    auto& host = Host();
    const auto& behaviour = host.Behaviour();
    if (!behaviour.CanSelectImages || behaviour.AllInputSuppressed)
        return false;
    const auto zone = std::dynamic_pointer_cast<DropZone>(host.Items().ItemAt(point));
    if (!zone)
        return false;
    Press().Hold(zone, host.FrameAt(point));
    if (!PressedFrame())
        return false;
    base.Append(std::make_shared<platform::MenuItem>(kDeleteImage()));
    const auto frameZone = PressedFrame()->ParentDZ();
    if (behaviour.CanSelectDirectChildren && !(frameZone && frameZone->BackgroundDZ()))
        base.Append(std::make_shared<platform::MenuItem>(kMakeBackground()));
    return true;
}

bool SelectTool::ContextMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    auto& host = Host();
    if (AppLog::NilTestFailed(&host.Surface(), hitItem, "hitItem"))
        return false;
    const std::string& text = hitItem->Text();
    const bool remove = text == kDeleteImage();
    const bool background = text == kMakeBackground();
    const auto zone = PressedZone();
    const auto frame = PressedFrame();
    const auto page = host.Page();
    if ((!remove && !background) || !zone || !frame || !page)
        return false;
    if (background ? PageEdits::MakeBackground(*page, frame).Made : PageEdits::RemoveFrame(*page, frame).Made)
        host.Surface().FireSimpleEvent(EventIds::kImageRefsChanged);
    host.DeselectAll();
    return true;
}

// --- Carrying the pressed frame out -------------------------------------------------------------

void SelectTool::MidDrag(int x, int y) {
    if (PressedFrame())
        mDropping.DragStep({x, y}, nullptr, nullptr);
}

void SelectTool::BeginDrag(int x, int y) {
    auto& host = Host();
    auto& surface = host.Surface();
    const auto frame = PressedFrame();
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!CarriesFrame() || !image)
        return;
    const auto page = host.Page();
    if (AppLog::NilTestFailed(&surface, page, "Page"))
        return;
    const auto source = host.Items().ZoneListing(frame, nullptr);
    if (!source)
        return;
    const auto root = surface.ParentHostCanvas();
    if (AppLog::NilTestFailed(&surface, root, "ParentHostCanvas"))
        return;

    // The drop's edit takes the frame out of its zone when it lands in another (DragPayload::Result
    // Moved): the canvas only repaints where the zone stands.
    const auto self = surface.shared_from_this(); // the drop may close this canvas while the drag runs
    root->RunDrag(std::make_shared<DragPayload>(DragPayload::Kind::ImageFrame, frame),
                  ImageHelper::ScalePictureTo(image->Thumb(), 100, false),
                  {x + surface.AbsoluteLeft(), y + surface.AbsoluteTop(), 100, 100});
    Press().LetGoOfFrame();
    host.Items().ItemChanged(*source);
}
