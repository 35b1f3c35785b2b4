// The design canvas's answer to the pointer: a press selects a page item and the image under it
// with their overlay controls, moving over an enlarged image's warning mark shows its warning at
// once, a release commits the pan of an image inside its frame, a double click opens the image
// browser, and the contextual menu removes an image or makes it the page's background.
#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "canvas/design/ZoneLineEdits.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "platform/MenuItem.h"
#include "platform/Numbers.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/FlatUIRoot.h"

#include <cmath>

namespace {

OrvixCanvas::ImageBrowserOpener& RegisteredImageBrowserOpener() {
    static OrvixCanvas::ImageBrowserOpener opener;
    return opener;
}

OrvixCanvas::BranderControlFinder& RegisteredBranderControlFinder() {
    static OrvixCanvas::BranderControlFinder finder;
    return finder;
}

} // namespace

void OrvixCanvas::SetImageBrowserOpener(ImageBrowserOpener opener) {
    RegisteredImageBrowserOpener() = std::move(opener);
}

void OrvixCanvas::SetBranderControlFinder(BranderControlFinder finder) {
    RegisteredBranderControlFinder() = std::move(finder);
}

DragAssistant& OrvixCanvas::Assistant() {
    // Made on first use: its callbacks reach the canvas weakly, which needs the canvas shared.
    if (!mDragAssistant) {
        const std::weak_ptr<OrvixCanvas> weak = Self();
        mDragAssistant = std::make_unique<DragAssistant>(
            std::weak_ptr<FlatUIObject>(weak.lock()),
            [weak](int x, int y) {
                if (const auto canvas = weak.lock())
                    canvas->BeginDrag(x, y);
            },
            [weak](int x, int y) {
                if (const auto canvas = weak.lock())
                    canvas->MidDrag(x, y);
            });
    }
    return *mDragAssistant;
}

bool OrvixCanvas::Event_MouseDown(const MouseEvent& e) {
    const int x = e.X();
    const int y = e.Y();
    if (FrameInputSuppressed() || AllInputSuppressed())
        return false;
    if (DragEnabled())
        Assistant().MouseDown(x, y);
    DeselectAll();
    if (CanSelectBranderObjects() && AllowUI())
        if (const auto look = Look(); look && RegisteredBranderControlFinder())
            SetChildControls(RegisteredBranderControlFinder()(*look, x, y));
    if (!ChildControls()) {
        const auto item = GetChildAt(x, y);
        std::shared_ptr<ImageFrame> frame;
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            frame = GetImageFrameAt(x, y);
            // Only an image of the zone on top counts: a zone lying under another item keeps
            // its frames out of reach.
            if (frame && (frame->ParentDZ() != zone || !frame->GetImage()))
                frame = nullptr;
        }
        if (item) {
            // The image control first, so the item's control lies above it.
            SetSelectedImage(CanSelectImages() ? frame : nullptr);
            SetSelectedChild(CanSelectDirectChildren() ? item : nullptr);
            SetClickedDZ(SelectedDZ());
            SetClickedFrame(SelectedImage());
            if (const auto& control = ImageControls()) {
                control->SetDZ(ClickedFrame() ? ClickedFrame()->ParentDZ() : nullptr);
                control->ResyncPosition();
            }
        } else {
            DeselectAll();
        }
    }
    CanvasClicked().Raise(x, y);
    return true;
}

void OrvixCanvas::Event_MouseDrag(const MouseEvent& e) {
    if (FrameInputSuppressed() || !DragEnabled())
        return;
    Assistant().MouseDrag(e.X(), e.Y(), Left(), Top());
}

void OrvixCanvas::Event_MouseMove(const MouseEvent& e) {
    if (AllInputSuppressed())
        return;
    SetToolTip({});
    bool overMark = false;
    if (std::dynamic_pointer_cast<DropZone>(GetChildAt(e.X(), e.Y())))
        if (const auto frame = GetImageFrameAt(e.X(), e.Y()); frame && frame->OversizeWarningRect)
            if (const auto zone = frame->ParentDZ()) {
                const auto& mark = *frame->OversizeWarningRect;
                const int x = platform::TruncateToInt32(e.X() - zone->Left() - frame->Left());
                const int y = platform::TruncateToInt32(e.Y() - zone->Top() - frame->Top());
                // The mark's left and top edges lie outside it, its right and bottom edges inside.
                overMark = mark.Left < x && x <= mark.Right() && mark.Top < y && y <= mark.Bottom();
                if (overMark)
                    SetToolTip(frame->WarningToolTip());
            }
    // Only the countdown under way is shortened: the root arms every later tip with its usual
    // delay again.
    if (const auto root = ParentHostCanvas(); root && overMark)
        root->ResetToolTipTime(0);
}

void OrvixCanvas::Event_MouseUp(const MouseEvent&) {
    mDragHoverTimer->SetMode(platform::Timer::Mode::Off);
    SetDragHoverPoint(std::nullopt);
    SetSwapImages(false);
    Assistant().MouseUp();
    SetHighlightedImage(nullptr);
    SetHighlightedDZ(nullptr);
    SetClickedDZ(nullptr);
    if (const auto frame = ClickedFrame(); frame && !MakeDragItem()) {
        if (frame->ShiftCenterX != 0 || frame->ShiftCenterY != 0) {
            History::Record({});
            frame->CommitCenterChanges();
        }
        SetClickedFrame(nullptr);
    }
    SetMakeDragItem(false);
}

void OrvixCanvas::Event_DoubleClick(const MouseEvent& e) {
    const int x = e.X();
    const int y = e.Y();
    if (FrameInputSuppressed() || AllInputSuppressed())
        return;
    const auto page = Page();
    if (!ExportMode() && !IgnorePaint() && ImageControls() && page) {
        for (auto it = page->Children.rbegin(); it != page->Children.rend(); ++it) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(*it);
            if (!zone || !zone->Contains(x, y))
                continue;
            const auto at = zone->GetPosition();
            for (const auto& frame : zone->ImageFrames) {
                if (!frame || !frame->Contains(x - at.X, y - at.Y))
                    continue;
                const auto image = frame->GetImage();
                if (!image)
                    continue;
                if (const auto& open = RegisteredImageBrowserOpener())
                    open(ProjectManager::Instance().Images(), image);
                return;
            }
        }
    }
    DoubleClicked().Raise(x, y);
}

bool OrvixCanvas::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) {
    if (!CanSelectImages() || AllInputSuppressed())
        return false;
    const auto zone = std::dynamic_pointer_cast<DropZone>(GetChildAt(point.X, point.Y));
    if (!zone)
        return false;
    SetClickedDZ(zone);
    SetClickedFrame(GetImageFrameAt(point.X, point.Y));
    if (!ClickedFrame())
        return false;
    base.Append(std::make_shared<platform::MenuItem>(kDeleteImage()));
    const auto frameZone = ClickedFrame()->ParentDZ();
    if (CanSelectDirectChildren() && !(frameZone && frameZone->BackgroundDZ))
        base.Append(std::make_shared<platform::MenuItem>(kMakeBackground()));
    return true;
}

bool OrvixCanvas::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (AppLog::NilTestFailed(this, hitItem, "hitItem"))
        return false;
    const std::string& text = hitItem->Text();
    const bool remove = text == kDeleteImage();
    const bool background = text == kMakeBackground();
    const auto zone = ClickedDZ();
    const auto frame = ClickedFrame();
    if ((!remove && !background) || !zone || !frame)
        return false;
    History::Record({});
    DeleteImage(frame);
    zone->Invalidate();
    if (background)
        SetBackgroundImage(frame->GetImage());
    DeselectAll();
    return true;
}

void OrvixCanvas::DeleteImage(const std::shared_ptr<ImageFrame>& frame) {
    const auto zone = frame ? frame->ParentDZ() : nullptr;
    if (!zone ||
        std::find(zone->ImageFrames.begin(), zone->ImageFrames.end(), frame) == zone->ImageFrames.end())
        return;
    if (zone->BackgroundDZ) {
        const auto page = Page();
        if (AppLog::NilTestFailed(this, page, "Page"))
            return;
        page->RemoveBackgroundImage(zone);
    } else {
        ZoneLineEdits::RemoveFrame(*zone, frame);
    }
    Invalidate();
    FireSimpleEvent(EventIds::kImagePlacementChanged);
}

void OrvixCanvas::DeleteSelectedImage() {
    const auto frame = SelectedImage();
    if (!frame)
        return;
    DeleteImage(frame);
    SetSelectedImage(nullptr);
}

double OrvixCanvas::DiagonalLength() const {
    const double w = Width();
    const double h = Height();
    return std::sqrt(w * w + h * h);
}
