#include "gallery/ui/GalleryKeys.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventId.h"
#include "core/math/Random.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallView.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "modules/framework/GenericPlannerView.h"
#include "ui/minimenu/MiniMenu.h"

#include <algorithm>
#include <array>

namespace GD::UI {

namespace {

using namespace FrameKeyCommands;
using Layout::AutoDesign;

// The design of each digit key, in the order of FrameKeyCommands::kDigits (1 to 9, then 0).
constexpr std::array<AutoDesign, 10> kDigitDesigns{AutoDesign::FlankedColumn,
                                                   AutoDesign::InsetColumns,
                                                   AutoDesign::ColumnsBothSides,
                                                   AutoDesign::ColumnRight,
                                                   AutoDesign::ColumnLeft,
                                                   AutoDesign::Grid,
                                                   AutoDesign::ColumnRightWithAccents,
                                                   AutoDesign::ColumnLeftWithAccents,
                                                   AutoDesign::TwoColumnsRight,
                                                   AutoDesign::TwoColumnsLeft};

void Relayout(DropZone& zone) {
    zone.Invalidate();
    zone.GenerateLayout();
}

} // namespace

struct GalleryKeys::Context : ModifierKeys {
    std::string key;
    bool canvasMode = false;
    bool wallMode = false;
    std::shared_ptr<OrvixCanvas> canvas;
    std::shared_ptr<ImageFrame> frame;
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<ICanvasItem> item;
};

std::optional<AutoDesign> GalleryKeys::DesignOfKey(const std::string& key) {
    if (const auto digit = DigitIndex(key))
        return kDigitDesigns[*digit];
    if (IsOneOf(key, {"-", "_"}))
        return AutoDesign::InsetRows;
    if (IsOneOf(key, {"=", "+"}))
        return AutoDesign::RowsAboveBelow;
    return std::nullopt;
}

bool GalleryKeys::KeyDown(const KeyEvent& e) {
    Context c;
    c.key = e.Key;
    if (c.key.empty())
        return false;
    static_cast<ModifierKeys&>(c) = e.Held();
    c.canvasMode = mView.InCanvasMode();
    c.wallMode = mView.InWallMode();
    c.canvas = mView.Canvas();
    if (c.canvas) {
        c.frame = c.canvas->SelectedImage();
        c.zone = c.canvas->SelectedDZ();
        c.item = c.canvas->SelectedChild();
    }
    const auto& key = c.key;
    const auto code = static_cast<unsigned char>(key[0]);
    const bool controlCode = key.size() == 1 && (code < 32 || code == kDelete);

    if (controlCode && (code == kBackspace || code == kDelete)) {
        if (c.wallMode)
            return DeleteWallSelection();
        const auto& menu = mView.CanvasControls();
        if (!c.canvasMode || !menu || !menu->Visible() || !c.frame)
            return false;
        History::Record("");
        c.canvas->DeleteSelectedImage();
        return true;
    }
    if (controlCode && code >= kLeft && code <= kDown)
        return ArrowKey(c, code);
    if (IsOneOf(key, {"w", "W"})) {
        TogglePreference(mView.Settings(), "HideWarnings");
        mView.FireSimpleEvent(EventIds::kWarningsToggled);
        mView.Invalidate();
        return true;
    }
    if (IsOneOf(key, {"v", "V"})) {
        if (c.canvasMode)
            mView.OnEditCanvasFinished();
        else if (c.wallMode)
            mView.SwitchToPlannerView();
        else
            mView.SwitchToZudodaduView();
        return true;
    }
    if (!c.canvasMode) {
        const auto design = DesignOfKey(key);
        if (!design || !mView.CurrentWall())
            return false;
        mView.Actions().ApplyDesign(*design, true);
        return true;
    }
    return c.canvas && CanvasKey(c);
}

bool GalleryKeys::DeleteWallSelection() {
    const auto& wallView = mView.WallViewControl();
    const auto control =
        wallView ? std::dynamic_pointer_cast<FrameControl>(wallView->PrimaryControl()) : nullptr;
    if (!control || control->GetFrames().empty())
        return false;
    wallView->DeleteSelected();
    return true;
}

bool GalleryKeys::CanvasKey(const Context& c) {
    const auto& key = c.key;
    auto& canvas = *c.canvas;
    if (IsOneOf(key, {"e", "E"})) {
        const auto image = c.frame ? c.frame->GetImage() : nullptr;
        if (!image)
            return false;
        image->OpenEdit();
        return true;
    }
    if (IsOneOf(key, {"g", "G"})) {
        canvas.SetShowGuides(!canvas.ShowGuides());
        canvas.Invalidate();
        return true;
    }
    if (const auto digit = DigitIndex(key)) {
        const auto& row = kDigits[*digit];
        if (c.command && c.frame) {
            History::Record(Described(c.frame->Id(), kScaleSuffix));
            c.frame->SetScale(row.scale);
            if (const auto zone = c.zone ? c.zone : c.frame->ParentDZ())
                zone->Invalidate();
        } else if (c.alt && c.zone) {
            History::Record(Described(c.zone->Id(), kOpacitySuffix));
            c.zone->SetOpacity(row.opacity);
            c.zone->Invalidate();
        }
        return true;
    }
    if (key == " ") {
        const auto page = canvas.Page();
        if (!page)
            return false;
        History::Record("");
        page->FlipSmart();
        canvas.DeselectAll();
        canvas.Invalidate();
        return true;
    }
    if (IsOneOf(key, {"s", "S"}) || IsOneOf(key, {"f", "F"})) {
        if (!c.zone)
            return false;
        History::Record("");
        if (IsOneOf(key, {"s", "S"})) {
            auto frames = c.zone->ImageFrames();
            Random::Shared().Shuffle(frames);
            c.zone->SetImageFrames(std::move(frames));
        } else
            c.zone->SetFill(!c.zone->Fill());
        Relayout(*c.zone);
        return true;
    }
    const auto align = [&](const char* side) {
        if (!c.item)
            return false;
        History::Record("");
        canvas.Aligning().AlignChild(c.item, side);
        canvas.Invalidate();
        return true;
    };
    if (IsOneOf(key, {"/", "?"}))
        return align("Center");
    const bool tiltLeft = IsOneOf(key, {",", "<"});
    if (tiltLeft || IsOneOf(key, {".", ">"})) {
        if ((c.command || c.shift) && canvas.ImageControls() && c.frame) {
            Tilt(canvas, *c.frame, tiltLeft ? -kTiltStep : kTiltStep);
            return true;
        }
        return align(tiltLeft ? "Left" : "Right");
    }
    if (IsOneOf(key, {"z", "Z"}) || IsOneOf(key, {"x", "X"}) || IsOneOf(key, {"c", "C"})) {
        if (!c.zone)
            return false;
        const int ratio = IsOneOf(key, {"z", "Z"}) ? 0 : IsOneOf(key, {"x", "X"}) ? 1 : 2;
        return ChangeAspectRatio(*c.zone, GlobalDefs::EnumAspectRatio(ratio)) || ratio == 0;
    }
    if (IsOneOf(key, {"[", "{", "]", "}"})) {
        if (!c.item)
            return false;
        History::Record("");
        canvas.OrderChild(c.item, IsOneOf(key, {"[", "{"}) ? 1 : -1);
        return true;
    }
    return false;
}

bool GalleryKeys::ArrowKey(const Context& c, int code) {
    const bool horizontal = code == kLeft || code == kRight;
    const int toward = (code == kLeft || code == kUp) ? -1 : 1;
    if (c.canvasMode) {
        if (c.option && c.frame) {
            NudgePicture(*c.canvas, *c.frame, horizontal, toward);
            return true;
        }
        if (c.command && c.item) {
            NudgeItem(*c.canvas, *c.item, horizontal, toward);
            return true;
        }
        if (horizontal || !c.zone)
            return false;
        StepSpacing(*c.zone, toward);
        return true;
    }
    if (!horizontal)
        return false;
    if (c.wallMode) {
        if (!mView.CurrentWall())
            return false;
        toward < 0 ? mView.Actions().PreviousRoom() : mView.Actions().NextRoom();
        return true;
    }
    const auto& planner = mView.Planner();
    if (!planner)
        return false;
    const int last = static_cast<int>(planner->Pages().size()) - 1;
    const int index = planner->SelectedPageIndex() + toward;
    planner->SetSelectedPageIndex(toward < 0 ? std::max(index, 0) : std::min(index, last));
    mView.Invalidate();
    return true;
}

} // namespace GD::UI
