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
#include "model/page/FrameEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/ItemEdits.h"
#include "model/page/PageEdits.h"
#include "model/page/ZoneEdits.h"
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

// Laid out again at once where the canvas places it.
void Relayout(OrvixCanvas& canvas, DropZone& zone) {
    zone.Invalidate();
    canvas.Items().LayOut(zone.shared_from_this());
}

} // namespace

struct GalleryKeys::Context : KeyStroke {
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

GalleryKeys::GalleryKeys(MainView& view) : mView(view) {
    MakeTables();
}

bool GalleryKeys::KeyDown(const KeyEvent& e) {
    Context c;
    if (!c.Read(e))
        return false;
    c.canvasMode = mView.InCanvasMode();
    c.wallMode = mView.InWallMode();
    c.canvas = mView.Canvas();
    if (c.canvas) {
        c.frame = c.canvas->SelectedImage();
        c.zone = c.canvas->SelectedDZ();
        c.item = c.canvas->SelectedChild();
    }
    if (const auto taken = mKeys.Run(c))
        return *taken;
    if (!c.canvasMode) {
        // A design is laid out by its digit, "-" or "=" whatever modifier is held, a digit's
        // Option character too: the wall has no other command on these keys.
        const auto design = DesignOfKey(c.key);
        if (!design || !mView.CurrentWall())
            return false;
        mView.Actions().ApplyDesign(*design, true);
        return true;
    }
    return c.canvas && mCanvasKeys.Run(c).value_or(false);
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

void GalleryKeys::MakeTables() {
    mKeys
        .OnControl({kBackspace, kDelete},
                   [this](const Context& c) {
                       if (c.wallMode)
                           return DeleteWallSelection();
                       const auto& menu = mView.CanvasControls();
                       if (!c.canvasMode || !menu || !menu->Visible() || !c.frame)
                           return false;
                       c.canvas->DeleteSelectedImage();
                       return true;
                   })
        .OnControl({kLeft, kRight, kUp, kDown}, [this](const Context& c) { return ArrowKey(c); })
        .On({"w", "W"},
            [this](const Context&) {
                TogglePreference(mView.Settings(), "HideWarnings");
                mView.FireSimpleEvent(EventIds::kWarningsToggled);
                mView.Invalidate();
                return true;
            })
        .On({"v", "V"}, [this](const Context& c) {
            if (c.canvasMode)
                mView.OnEditCanvasFinished();
            else if (c.wallMode)
                mView.SwitchToPlannerView();
            else
                mView.SwitchToZudodaduView();
            return true;
        });

    const auto align = [](const Context& c, const char* side, History::RunKind run) {
        const auto page = c.canvas->Page();
        if (!c.item || !page)
            return false;
        PageEdits::BeginItemAlign(*page, *c.item, run);
        c.canvas->Aligning().AlignChild(c.item, side);
        c.canvas->Invalidate();
        return true;
    };
    const auto tilt = [align](const Context& c, bool toLeft) {
        if ((c.command || c.shift) && c.canvas->ImageControls() && c.frame) {
            Tilt(*c.canvas, *c.frame, toLeft ? -kTiltStep : kTiltStep);
            return true;
        }
        // The chord tilts only: aligning is the plain key's.
        if (c.chord)
            return false;
        return toLeft ? align(c, "Left", History::RunKind::LeftAligned)
                      : align(c, "Right", History::RunKind::RightAligned);
    };
    const auto ratio = [](const Context& c, int shape) {
        if (!c.zone)
            return false;
        return ChangeAspectRatio(*c.zone, GlobalDefs::EnumAspectRatio(shape)) || shape == 0;
    };
    const auto shuffleOrFill = [](const Context& c) {
        const auto page = c.canvas->Page();
        if (!c.zone || !page)
            return false;
        const auto change = IsOneOf(c.key, {"s", "S"})
                                ? PageEdits::ShuffleFrames(*page, c.zone, Random::Shared())
                                : PageEdits::SetZoneFill(*page, c.zone, !c.zone->Fill());
        if (change.Made)
            Relayout(*c.canvas, *c.zone);
        return true;
    };
    mCanvasKeys
        .On({"e", "E"},
            [](const Context& c) {
                const auto image = c.frame ? c.frame->GetImage() : nullptr;
                if (!image)
                    return false;
                image->OpenEdit();
                return true;
            })
        .On({"g", "G"},
            [](const Context& c) {
                c.canvas->SetShowGuides(!c.canvas->ShowGuides());
                c.canvas->Invalidate();
                return true;
            })
        .OnDigit([](const Context& c, std::size_t digit) {
            const auto& row = kDigits[digit];
            const auto page = c.canvas->Page();
            if (!page)
                return true;
            if (c.command && c.frame)
                PageEdits::SetFrameScale(*page, c.frame, row.scale);
            else if (c.alt && c.zone)
                PageEdits::SetZoneOpacity(*page, c.zone, row.opacity);
            return true;
        })
        .On({" "},
            [](const Context& c) {
                const auto page = c.canvas->Page();
                if (!page)
                    return false;
                PageEdits::FlipPage(*page);
                c.canvas->DeselectAll();
                c.canvas->Invalidate();
                return true;
            })
        .On({"s", "S", "f", "F"}, shuffleOrFill)
        .On({"/", "?"}, [align](const Context& c) { return align(c, "Center", History::RunKind::Centered); })
        .On(
            {",", "<"}, [tilt](const Context& c) { return tilt(c, true); }, RowChords::Command)
        .On(
            {".", ">"}, [tilt](const Context& c) { return tilt(c, false); }, RowChords::Command)
        .On({"z", "Z"}, [ratio](const Context& c) { return ratio(c, 0); })
        .On({"x", "X"}, [ratio](const Context& c) { return ratio(c, 1); })
        .On({"c", "C"}, [ratio](const Context& c) { return ratio(c, 2); })
        .On({"[", "{", "]", "}"}, [](const Context& c) {
            const auto page = c.canvas->Page();
            const auto shown = c.item ? c.canvas->Items().Placing(c.item) : nullptr;
            if (!shown || !page)
                return false;
            if (PageEdits::OrderItem(*page, c.item, IsOneOf(c.key, {"[", "{"}) ? 1 : -1, *shown,
                                     c.canvas->View())
                    .Made)
                c.canvas->Invalidate();
            return true;
        });
}

bool GalleryKeys::ArrowKey(const Context& c) {
    const int code = c.code;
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
