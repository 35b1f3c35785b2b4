#include "collage/view/BlogCollageKeys.h"

#include "canvas/design/FrameKeyCommands.h"
#include "collage/canvas/CollageCanvas.h"
#include "collage/model/CollagePage.h"
#include "core/events/EventId.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/page/FrameEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/ZoneEdits.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"

#include <algorithm>

namespace {

using namespace FrameKeyCommands;

} // namespace

struct BlogCollageKeys::Context : KeyStroke {
    std::shared_ptr<CollageCanvas> canvas;
    bool canvasShown = false;
    std::shared_ptr<ImageFrame> frame;
    std::shared_ptr<DropZone> zone;
};

BlogCollageKeys::BlogCollageKeys(View& view) : mView(view) {
    MakeTable();
}

bool BlogCollageKeys::KeyDown(const KeyEvent& e) {
    Context c;
    if (!c.Read(e))
        return false;
    c.canvas = mView.CollageCanvasShown();
    if (!c.canvas)
        return false;
    c.canvasShown = c.canvas->Visible();
    c.frame = c.canvas->SelectedImage();
    if (const auto page = c.canvas->CollagePageShown())
        c.zone = page->DZ();
    return mKeys.Run(c).value_or(false);
}

void BlogCollageKeys::MakeTable() {
    // With Ctrl these are undo and redo, which the view answered; alone they mean nothing.
    mKeys.On({"Y", "y"}, [](const Context&) { return false; })
        .On({"e", "E"},
            [](const Context& c) {
                // A frame whose photograph left the project has nothing to open.
                const auto image = c.frame ? c.frame->GetImage() : nullptr;
                if (!image)
                    return false;
                image->OpenEdit();
                return true;
            })
        .On({"t", "T"},
            [this](const Context& c) {
                if (!c.zone)
                    return false;
                mView.TextBtnPressed();
                return true;
            })
        .OnDigit([this](const Context& c, std::size_t digit) { return DigitKey(c, digit); })
        .On({"s", "S"},
            [this](const Context& c) {
                const auto page = c.canvas->Page();
                if (!c.canvasShown || !c.zone || !page)
                    return false;
                // Rows of other photographs stand taller or lower: the canvas follows them.
                if (PageEdits::ShuffleFrames(*page, c.zone, Random::Shared()).Made)
                    mView.CenterCanvas();
                return true;
            })
        .On(
            {",", "<"}, [this](const Context& c) { return Tilt(c, -FrameKeyCommands::kTiltStep); },
            RowChords::Command)
        .On(
            {".", ">"}, [this](const Context& c) { return Tilt(c, FrameKeyCommands::kTiltStep); },
            RowChords::Command)
        .On({"z", "Z"}, [this](const Context& c) { return SetRatio(c, 0, true); })
        .On({"x", "X"}, [this](const Context& c) { return SetRatio(c, 1, false); })
        .On({"c", "C"}, [this](const Context& c) { return SetRatio(c, 2, false); })
        .OnControl({kBackspace, kDelete},
                   [this](const Context& c) {
                       if (!c.frame)
                           return false;
                       c.canvas->DeleteSelectedImage();
                       mView.CenterCanvas();
                       return true;
                   })
        .OnControl({kLeft, kRight, kUp, kDown}, [this](const Context& c) { return ArrowKey(c); });
}

bool BlogCollageKeys::DigitKey(const Context& c, std::size_t digit) {
    const auto& row = kDigits[digit];
    const auto page = c.canvas->Page();
    if (!c.canvasShown || !c.frame || !c.zone || !page)
        return true;
    if (c.command)
        PageEdits::SetFrameScale(*page, c.frame, row.scale);
    else if (c.alt)
        PageEdits::SetFrameOpacity(*page, c.frame, row.opacity);
    return true;
}

bool BlogCollageKeys::Tilt(const Context& c, double step) {
    if (!(c.command || c.shift) || !c.canvasShown || !c.canvas->ImageControls() || !c.frame)
        return false;
    FrameKeyCommands::Tilt(*c.canvas, *c.frame, step);
    return true;
}

bool BlogCollageKeys::SetRatio(const Context& c, int ratio, bool takenWhenUnchanged) {
    if (!c.canvasShown || !c.zone)
        return false;
    if (!FrameKeyCommands::ChangeAspectRatio(*c.zone, GlobalDefs::EnumAspectRatio(ratio)))
        return takenWhenUnchanged;
    mView.CenterCanvas();
    return true;
}

bool BlogCollageKeys::ArrowKey(const Context& c) {
    const int code = c.code;
    const bool horizontal = code == kLeft || code == kRight;
    const int toward = (code == kLeft || code == kUp) ? -1 : 1;
    if (c.canvasShown && c.option && c.frame) {
        FrameKeyCommands::NudgePicture(*c.canvas, *c.frame, horizontal, toward);
        return true;
    }
    if (horizontal) {
        toward < 0 ? mView.PreviousCollage() : mView.NextCollage();
        return true;
    }
    if (!c.canvasShown || !c.zone)
        return false;
    FrameKeyCommands::StepSpacing(*c.zone, toward);
    // The collage's look styles its zone at every update: the look takes the new spacing, as it
    // does from the Style panel's spacing, or the key would change nothing that shows.
    if (const auto page = c.canvas->CollagePageShown())
        if (const auto look = page->Look())
            look->ImageSpacing = c.zone->ImageBuffer();
    mView.CenterCanvas();
    return true;
}
