#include "album/designer/AlbumDesignerKeys.h"

#include "album/designer/AlbumDesignerCommands.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventId.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/FrameEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/ItemEdits.h"
#include "model/page/PageEdits.h"
#include "model/page/ZoneEdits.h"
#include "model/project/Image.h"
#include "modules/framework/GenericPlannerPage.h"
#include "modules/framework/GenericPlannerView.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using namespace FrameKeyCommands;
using Preset = GlobalDefs::EnumPageLayoutPreset;

// The layout preset each digit key lays the page out by, in the order of FrameKeyCommands::kDigits.
constexpr std::array<int, 10> kDigitPresets{0, 1, 5, 4, 10, 11, 3, 2, 7, 8};
constexpr Preset kMinusPreset = Preset(6);
constexpr Preset kPlusPreset = Preset(9);

// Laid out again at once where the canvas places it.
void Relayout(OrvixCanvas& canvas, DropZone& zone) {
    zone.Invalidate();
    canvas.Items().LayOut(zone.shared_from_this());
}

} // namespace

struct AlbumDesignerKeys::Context : KeyStroke {
    std::shared_ptr<OrvixCanvas> canvas;
    std::shared_ptr<GenericPlannerView> planner;
    bool canvasShown = false;
    bool plannerShown = false;
    std::shared_ptr<ImageFrame> frame;
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<ICanvasItem> item;
};

bool AlbumDesignerKeys::MouseDown() {
    if (const auto canvas = mView.CommandCanvas())
        canvas->DeselectAll();
    return true;
}

AlbumDesignerKeys::AlbumDesignerKeys(AlbumDesignerCommands& view, SettingsManager& settings)
    : mView(view), mSettings(settings) {
    MakeTable();
}

bool AlbumDesignerKeys::KeyDown(const KeyEvent& e) {
    Context c;
    if (!c.Read(e))
        return false;
    c.canvas = mView.CommandCanvas();
    c.planner = mView.CommandPlanner();
    if (!c.canvas || !c.planner)
        return false;
    c.canvasShown = c.canvas->Visible();
    c.plannerShown = c.planner->Visible();
    c.frame = c.canvas->SelectedImage();
    c.zone = c.canvas->SelectedDZ();
    c.item = c.canvas->SelectedChild();
    return mKeys.Run(c).value_or(false);
}

void AlbumDesignerKeys::MakeTable() {
    mKeys
        .On({"w", "W"},
            [this](const Context&) {
                ToggleDisplayPreference("HideWarnings", EventIds::kWarningsToggled);
                return true;
            })
        .On({"e", "E"},
            [](const Context& c) {
                if (c.plannerShown || !c.frame)
                    return false;
                if (const auto image = c.frame->GetImage())
                    image->OpenEdit();
                return true;
            })
        .On({"g", "G"},
            [](const Context& c) {
                c.canvas->SetShowGuides(!c.canvas->ShowGuides());
                c.canvas->Invalidate();
                return true;
            })
        .On({"d", "D"},
            [this](const Context& c) {
                if (!c.plannerShown)
                    mView.DuplicateDropZone();
                else if (c.shift)
                    mView.DuplicateSpread();
                return true;
            })
        .OnDigit([this](const Context& c, std::size_t digit) { return DigitKey(c, static_cast<int>(digit)); })
        .On({"-", "_"},
            [this](const Context&) {
                mView.LayoutPage(kMinusPreset);
                return true;
            })
        .On({"=", "+"},
            [this](const Context&) {
                mView.LayoutPage(kPlusPreset);
                return true;
            })
        .On({" "},
            [](const Context& c) {
                if (c.canvasShown && c.canvas->Page()) {
                    PageEdits::FlipPage(*c.canvas->Page());
                    c.canvas->DeselectAll();
                    c.canvas->Invalidate();
                    return true;
                }
                const auto spread = c.plannerShown ? c.planner->SelectedPage() : nullptr;
                if (c.canvasShown || !spread)
                    return false;
                PageEdits::FlipPage(*spread);
                c.planner->Pages().at(static_cast<std::size_t>(c.planner->SelectedPageIndex()))->Invalidate();
                return true;
            })
        .On({"v", "V"},
            [this](const Context&) {
                mView.TogglePlanner(false);
                return true;
            })
        .On({"s", "S"},
            [](const Context& c) {
                if (!c.canvasShown || !c.zone)
                    return false;
                PageEdits::DealZoneFrames(*c.zone, Random::Shared());
                Relayout(*c.canvas, *c.zone);
                return true;
            })
        .On({"f", "F"},
            [](const Context& c) {
                const auto page = c.canvas->Page();
                if (!c.canvasShown || !c.zone || !page)
                    return false;
                PageEdits::SetZoneFill(*page, c.zone, !c.zone->Fill());
                Relayout(*c.canvas, *c.zone);
                return true;
            })
        .On({"/", "?"}, [](const Context& c) { return Align(c, "Center"); })
        .On(
            {",", "<"},
            [this](const Context& c) { return TiltOrAlign(c, -FrameKeyCommands::kTiltStep, true); },
            RowChords::Command)
        .On(
            {".", ">"},
            [this](const Context& c) { return TiltOrAlign(c, FrameKeyCommands::kTiltStep, false); },
            RowChords::Command)
        .On({"z", "Z"}, [this](const Context& c) { return SetRatio(c, 0, true); })
        .On({"x", "X"}, [this](const Context& c) { return SetRatio(c, 1, false); })
        .On({"c", "C"}, [this](const Context& c) { return SetRatio(c, 2, false); })
        .On({"[", "{", "]", "}"},
            [](const Context& c) {
                const auto page = c.canvas->Page();
                const auto shown = c.canvasShown && c.item ? c.canvas->Items().Placing(c.item) : nullptr;
                if (!shown || !page)
                    return false;
                if (PageEdits::OrderItem(*page, c.item, IsOneOf(c.key, {"[", "{"}) ? 1 : -1, *shown,
                                         c.canvas->View())
                        .Made)
                    c.canvas->Invalidate();
                return true;
            })
        .OnControl({kBackspace, kDelete},
                   [](const Context& c) {
                       // Only while the canvas is shown: in the planner a hidden selection must not
                       // lose images.
                       if (!c.canvasShown || !c.zone || !c.frame)
                           return false;
                       c.canvas->DeleteSelectedImage();
                       return true;
                   })
        .OnControl({kLeft, kRight, kUp, kDown}, [this](const Context& c) { return ArrowKey(c); });
}

bool AlbumDesignerKeys::DigitKey(const Context& c, int digit) {
    const auto& row = kDigits[static_cast<std::size_t>(digit)];
    const auto page = c.canvas->Page();
    if (c.command && c.canvasShown && c.frame) {
        if (page)
            PageEdits::SetFrameScale(*page, c.frame, row.scale);
        return true;
    }
    if (c.alt && c.canvasShown && c.zone) {
        if (page)
            PageEdits::SetZoneOpacity(*page, c.zone, row.opacity, c.frame.get());
        return true;
    }
    // A chord with nothing to zoom or fade is not the plain digit's layout.
    if (c.chord)
        return true;
    mView.LayoutPage(Preset(kDigitPresets[static_cast<std::size_t>(digit)]));
    return true;
}

bool AlbumDesignerKeys::TiltOrAlign(const Context& c, double step, bool toLeft) {
    if ((c.command || c.shift) && c.canvasShown && c.canvas->ImageControls() && c.frame) {
        FrameKeyCommands::Tilt(*c.canvas, *c.frame, step);
        return true;
    }
    // The chord tilts only: aligning is the plain key's.
    if (c.chord)
        return false;
    return Align(c, toLeft ? "Left" : "Right");
}

bool AlbumDesignerKeys::Align(const Context& c, const char* side) {
    const auto page = c.canvas->Page();
    if (!c.canvasShown || !c.item || !page)
        return false;
    PageEdits::BeginItemAlign(*page, *c.item, std::nullopt);
    c.canvas->Aligning().AlignChild(c.item, side);
    c.canvas->Invalidate();
    return true;
}

bool AlbumDesignerKeys::SetRatio(const Context& c, int ratio, bool takenWhenUnchanged) {
    if (!c.canvasShown || !c.zone)
        return false;
    return FrameKeyCommands::ChangeAspectRatio(*c.zone, GlobalDefs::EnumAspectRatio(ratio)) ||
           takenWhenUnchanged;
}

bool AlbumDesignerKeys::ArrowKey(const Context& c) {
    const int code = c.code;
    const bool horizontal = code == kLeft || code == kRight;
    const int toward = (code == kLeft || code == kUp) ? -1 : 1;
    if (c.canvasShown && c.option && c.frame) {
        FrameKeyCommands::NudgePicture(*c.canvas, *c.frame, horizontal, toward);
        return true;
    }
    if (c.canvasShown && c.item && c.command) {
        FrameKeyCommands::NudgeItem(*c.canvas, *c.item, horizontal, toward);
        return true;
    }
    if (c.canvasShown) {
        if (horizontal) {
            toward < 0 ? mView.PreviousPage() : mView.NextPage();
            return true;
        }
        if (!c.zone)
            return false;
        FrameKeyCommands::StepSpacing(*c.zone, toward);
        return true;
    }
    if (!c.plannerShown || !horizontal)
        return false;
    const int last = static_cast<int>(c.planner->Pages().size()) - 1;
    c.planner->SetSelectedPageIndex(
        std::clamp(c.planner->SelectedPageIndex() + toward, 0, std::max(last, 0)));
    c.planner->Invalidate();
    return true;
}

void AlbumDesignerKeys::ToggleDisplayPreference(const char* key, std::int32_t eventId) {
    FrameKeyCommands::TogglePreference(mSettings, key);
    mView.AnnounceDisplaySwitch(eventId);
}
