// The drop-zone control's direct manipulation (handle and frame drags, the release, the double
// click) and its layering, delete, external-edit and help commands.
#include "canvas/controls/DropZoneControl.h"

#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/config/InstallationSettings.h"
#include "core/drawing/RenderSettings.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/ItemEdits.h"
#include "model/page/ZoneEdits.h"
#include "model/project/Image.h"
#include "platform/WebBrowser.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <algorithm>

namespace {
constexpr const char* kLayeringPanel = "Layering";
constexpr int kLayeringPanelMinWidth = 160;
// The gap between the layering panel and the button it opens from.
constexpr int kPanelGap = 10;
} // namespace

// --- Handle and frame drags -------------------------------------------------------------------

// The press begins the drag, taking its undo step before anything moved.
void DropZoneControl::Event_CornerMouseDown() {
    const auto zone = HandledDZ();
    const auto canvas = ZoneCanvas();
    if (const auto page = canvas ? canvas->Page() : nullptr; zone && page)
        PageEdits::BeginItemDrag(*page, *zone, ItemDrag::Resize);
}

void DropZoneControl::Event_SideMouseDown() {
    const auto zone = HandledDZ();
    const auto canvas = ZoneCanvas();
    if (const auto page = canvas ? canvas->Page() : nullptr; zone && page)
        PageEdits::BeginItemDrag(*page, *zone, ItemDrag::Move);
}

void DropZoneControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto zone = HandledDZ();
    const auto canvas = ZoneCanvas();
    if (!zone || !canvas)
        return;
    RenderSettings::SetUseFastScaling(true);
    mQuickScaling = true;
    canvas->Aligning().DragChildTo(zone, left, top, width, height);
    if (const auto placed = canvas->Items().Placing(zone))
        placed->GenerateLayout();
}

void DropZoneControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto zone = HandledDZ();
    const auto canvas = ZoneCanvas();
    if (!zone || !canvas)
        return;
    const auto placed = canvas->Items().Placing(zone);
    if (!placed)
        return;
    canvas->Aligning().DragChildTo(zone, placed->Left() + delta.X, placed->Top() + delta.Y, placed->Width(),
                                   placed->Height());
    if (const auto& frameControl = canvas->ImageControls())
        frameControl->ResyncPosition();
}

void DropZoneControl::EndQuickScaling() {
    RenderSettings::SetUseFastScaling(false);
    mQuickScaling = false;
    const auto zone = HandledDZ();
    const auto canvas = ZoneCanvas();
    // The pictures scaled quickly are those of the zone where the canvas places it.
    if (const auto placed = zone && canvas ? canvas->Items().Placing(zone) : nullptr)
        for (const auto& frame : placed->ImageFrames())
            if (frame)
                frame->SetImageCache(nullptr);
}

void DropZoneControl::Event_BoxMouseUp(int, int) {
    // Every release ends quick scaling, also one whose zone has gone meanwhile.
    EndQuickScaling();
    const auto zone = HandledDZ();
    if (!zone)
        return;
    zone->Invalidate();
    if (DragCorner() || !DragSide().empty())
        PageEdits::CommitZoneSpacing(*zone);
}

void DropZoneControl::Event_FrameDoubleClicked() {
    const auto zone = HandledDZ();
    if (!zone)
        return;
    // Shrunk to its frames where the canvas places them; the page's zone takes the fractions.
    const auto canvas = ZoneCanvas();
    if (const auto placed = canvas ? canvas->Items().Placing(zone) : nullptr)
        PageEdits::ShrinkZoneToFrames(*placed);
    ResyncPosition();
}

void DropZoneControl::Event_ControlClose() {
    if (mQuickScaling)
        EndQuickScaling();
}

// --- Layering ---------------------------------------------------------------------------------

void DropZoneControl::BringToFront(MiniMenuButton& button) {
    if (DropDown() && DropDown()->IdString() == kLayeringPanel) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<SubMenuPanel>(true);
    SetDropDown(panel);
    panel->SetIdString(kLayeringPanel);
    panel->SetMinWidth(kLayeringPanelMinWidth);
    panel->AddButton(kMoveForward, Bind(&DropZoneControl::MoveForward), "");
    panel->AddButton(kMoveBackward, Bind(&DropZoneControl::MoveBackward), "");
    panel->AddButton(kMoveToFront, Bind(&DropZoneControl::MoveToFront), "");
    panel->AddButton(kMoveToBack, Bind(&DropZoneControl::MoveToBack), "");
    panel->SetTop(button.Top());
    panel->SetLeft(button.Left() - panel->Width() - kPanelGap);
}

void DropZoneControl::Reorder(
    PanelClose close, const std::function<bool(std::size_t place, std::size_t count)>& allowed,
    const std::function<std::size_t(std::size_t place, std::size_t count)>& target) {
    if (close == PanelClose::First)
        SetDropDown(nullptr);
    const auto zone = HandledDZ();
    if (AppLog::NilTestFailed(this, zone, "HandledDZ"))
        return;
    const auto canvas = ZoneCanvas();
    if (AppLog::NilTestFailed(this, canvas, "ZoneCanvas"))
        return;
    const auto page = canvas->Page();
    if (AppLog::NilTestFailed(this, page, "ZoneCanvas.Page"))
        return;
    if (close == PanelClose::AfterGuards)
        SetDropDown(nullptr);
    const auto& children = page->Children();
    const auto found =
        std::find(children.begin(), children.end(), std::static_pointer_cast<ICanvasItem>(zone));
    if (found == children.end())
        return;
    const auto place = static_cast<std::size_t>(found - children.begin());
    if (!allowed(place, children.size()))
        return;
    const auto shown = canvas->Items().Placing(zone);
    if (!shown)
        return;
    const auto item = *found;
    PageEdits::ReorderItem(*page, item, target(place, children.size() + 1), *shown, canvas->View());
    zone->Invalidate();
}

void DropZoneControl::MoveForward(SubMenuButton&) {
    Reorder(
        PanelClose::Never, [](std::size_t place, std::size_t count) { return place + 1 < count; },
        [](std::size_t place, std::size_t) { return place + 1; });
}

void DropZoneControl::MoveBackward(SubMenuButton&) {
    Reorder(
        PanelClose::First, [](std::size_t place, std::size_t) { return place > 0; },
        [](std::size_t place, std::size_t) { return place - 1; });
}

void DropZoneControl::MoveToFront(SubMenuButton&) {
    Reorder(
        PanelClose::AfterGuards, [](std::size_t place, std::size_t count) { return place + 1 < count; },
        [](std::size_t, std::size_t count) { return count - 1; });
}

void DropZoneControl::MoveToBack(SubMenuButton&) {
    Reorder(
        PanelClose::AfterGuards, [](std::size_t place, std::size_t) { return place > 0; },
        [](std::size_t, std::size_t) { return std::size_t{0}; });
}

// --- Delete, external edit, help --------------------------------------------------------------

void DropZoneControl::Delete(MiniMenuButton&) {
    const auto zone = HandledDZ();
    if (AppLog::NilTestFailed(this, zone, "HandledDZ"))
        return;
    const auto canvas = ZoneCanvas();
    if (AppLog::NilTestFailed(this, canvas, "ZoneCanvas"))
        return;
    // The deletion is one edit of the page (OrvixCanvas::DeleteChild). Deselecting the zone closes
    // this control; the button's binding keeps it alive until the
    // command has returned.
    canvas->DeleteChild(zone);
    SetHandledDZ(nullptr);
}

void DropZoneControl::EditExternally(MiniMenuButton&) {
    const auto zone = HandledDZ();
    if (AppLog::NilTestFailed(this, zone, "HandledDZ"))
        return;
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& frame : zone->ImageFrames())
        if (const auto image = frame ? frame->GetImage() : nullptr)
            if (std::find(images.begin(), images.end(), image) == images.end())
                images.push_back(image);
    for (const auto& image : images) {
        image->OpenEdit();
        // Asked for an editor at the first picture and given none: the others are not opened.
        if (Image::ConfiguredEditor().empty())
            break;
    }
}

void DropZoneControl::DropZone2Help(MiniMenuButton&) {
    platform::ShowURL(InstallationSettings::Value(kProductSiteSetting) + kTutorialPath);
}
