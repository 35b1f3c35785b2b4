#include "collage/view/BlogCollageKeys.h"

#include "album/model/Random.h"
#include "canvas/controls/ImageFrameControl.h"
#include "collage/canvas/CollageCanvas.h"
#include "collage/model/CollagePage.h"
#include "collage/view/BlogCollageView.h"
#include "core/events/EventId.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsManager.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;

constexpr unsigned char kUndoCode = 26;
constexpr unsigned char kRedoCode = 25;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDelete = 127;
constexpr unsigned char kLeft = 28;
constexpr unsigned char kRight = 29;
constexpr unsigned char kUp = 30;
constexpr unsigned char kDown = 31;
constexpr const char* kViewFileNames = "ViewFileNames";

// Each digit key with the character the option key gives it on a US keyboard, and the zoom and
// opacity it sets.
struct DigitRow {
    const char* digit;
    const char* optionCharacter;
    double scale;
    double opacity;
};
constexpr std::array<DigitRow, 10> kDigits{{
    {"1", "\u00A1", 1.1, 0.1},
    {"2", "\u2122", 1.2, 0.2},
    {"3", "\u00A3", 1.3, 0.3},
    {"4", "\u00A2", 1.4, 0.4},
    {"5", "\u221E", 1.5, 0.5},
    {"6", "\u00A7", 1.6, 0.6},
    {"7", "\u00B6", 1.7, 0.7},
    {"8", "\u2022", 1.8, 0.8},
    {"9", "\u00AA", 1.9, 0.9},
    {"0", "\u00BA", 1.0, 1.0},
}};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

std::string Described(const Guid& id, const char* suffix) {
    return id.GuidString() + suffix;
}

} // namespace

struct BlogCollageKeys::Context {
    std::string key;
    bool command = false; // Ctrl or Meta
    bool shift = false;
    bool alt = false;
    bool option = false; // Option or Alt
    std::shared_ptr<CollageCanvas> canvas;
    bool canvasShown = false;
    std::shared_ptr<ImageFrame> frame;
    std::shared_ptr<DropZone> zone;
};

bool BlogCollageKeys::KeyDown(const KeyEvent& e) {
    Context c;
    c.key = e.Key;
    c.canvas = mView.CollageCanvasShown();
    if (c.key.empty() || !c.canvas)
        return false;
    c.command = e.Has(Modifier::Command) || e.Has(Modifier::Control);
    c.shift = e.Has(Modifier::Shift);
    c.alt = e.Has(Modifier::Alt);
    c.option = c.alt || e.Has(Modifier::Option);
    const auto& key = c.key;
    const auto code = static_cast<unsigned char>(key[0]);
    const bool single = key.size() == 1;

    if (c.command && (IsOneOf(key, {"Z", "z"}) || (single && code == kUndoCode))) {
        c.shift ? mView.Redo() : mView.Undo();
        return true;
    }
    if (IsOneOf(key, {"Y", "y"}) || (single && code == kRedoCode)) {
        if (!c.command)
            return false;
        mView.Redo();
        return true;
    }

    c.canvasShown = c.canvas->Visible();
    c.frame = c.canvas->SelectedImage();
    if (const auto page = c.canvas->CollagePageShown())
        c.zone = page->DZ();

    if (IsOneOf(key, {"n", "N"})) {
        auto& settings = SettingsManager::Instance();
        const auto stored = settings.GetPreference(kViewFileNames);
        settings.SetPreference(kViewFileNames, Variant(!(!stored.IsNil() && stored.ToBoolean())));
        mView.FireSimpleEvent(EventIds::kFileNamesToggled);
        return true;
    }
    if (IsOneOf(key, {"e", "E"})) {
        // A frame whose photograph left the project has nothing to open.
        const auto image = c.frame ? c.frame->GetImage() : nullptr;
        if (!image)
            return false;
        image->OpenEdit();
        return true;
    }
    if (IsOneOf(key, {"t", "T"})) {
        if (!c.zone)
            return false;
        mView.TextBtnPressed();
        return true;
    }
    for (std::size_t i = 0; i < kDigits.size(); ++i)
        if (key == kDigits[i].digit || key == kDigits[i].optionCharacter)
            return DigitKey(c, i);
    if (IsOneOf(key, {"s", "S"})) {
        if (!c.canvasShown || !c.zone)
            return false;
        History::Record({});
        Random::Shared().Shuffle(c.zone->ImageFrames);
        c.zone->Invalidate();
        return true;
    }
    if (IsOneOf(key, {",", "<"}))
        return Tilt(c, -kTiltStep);
    if (IsOneOf(key, {".", ">"}))
        return Tilt(c, kTiltStep);
    if (IsOneOf(key, {"z", "Z"}))
        return SetRatio(c, 0, true);
    if (IsOneOf(key, {"x", "X"}))
        return SetRatio(c, 1, false);
    if (IsOneOf(key, {"c", "C"}))
        return SetRatio(c, 2, false);
    if (single && (code == kBackspace || code == kDelete)) {
        if (!c.frame)
            return false;
        History::Record({});
        c.canvas->DeleteSelectedImage();
        mView.CenterCanvas();
        return true;
    }
    if (single && code >= kLeft && code <= kDown)
        return ArrowKey(c, code);
    return false;
}

bool BlogCollageKeys::DigitKey(const Context& c, std::size_t digit) {
    const auto& row = kDigits[digit];
    if (!c.canvasShown || !c.frame || !c.zone)
        return true;
    if (c.command) {
        History::Record(Described(c.frame->Id(), kScaleSuffix));
        c.frame->Scale = row.scale;
        c.zone->Invalidate();
    } else if (c.alt) {
        History::Record(Described(c.frame->Id(), kOpacitySuffix));
        c.frame->Opacity = row.opacity;
        c.zone->Invalidate();
    }
    return true;
}

bool BlogCollageKeys::Tilt(const Context& c, double step) {
    const auto& controls = c.canvas->ImageControls();
    if (!(c.command || c.shift) || !c.canvasShown || !controls || !c.frame)
        return false;
    History::Record(Described(c.frame->Id(), kTiltSuffix));
    c.frame->Tilt = std::clamp(c.frame->Tilt + step, -kMaxTilt, kMaxTilt);
    c.frame->Invalidate();
    controls->UpdateSliders();
    c.canvas->InvalidateAll();
    return true;
}

bool BlogCollageKeys::SetRatio(const Context& c, int ratio, bool takenWhenUnchanged) {
    if (!c.canvasShown || !c.zone)
        return false;
    const auto wanted = GlobalDefs::EnumAspectRatio(ratio);
    if (c.zone->AspectRatio() == wanted)
        return takenWhenUnchanged;
    History::Record({});
    c.zone->SetAspectRatio(wanted);
    c.zone->Invalidate();
    mView.CenterCanvas();
    return true;
}

bool BlogCollageKeys::ArrowKey(const Context& c, int code) {
    const bool horizontal = code == kLeft || code == kRight;
    const int toward = (code == kLeft || code == kUp) ? -1 : 1;
    if (c.canvasShown && c.option && c.frame) {
        History::Record(Described(c.frame->Id(), kMaskNudgeSuffix));
        // The picture moves against the arrow, as a one-pixel drag inside its frame would.
        (horizontal ? c.frame->ShiftCenterX : c.frame->ShiftCenterY) -= toward;
        c.frame->CommitCenterChanges();
        c.frame->Invalidate();
        c.canvas->Invalidate();
        return true;
    }
    if (horizontal) {
        toward < 0 ? mView.PreviousCollage() : mView.NextCollage();
        return true;
    }
    if (!c.canvasShown || !c.zone)
        return false;
    History::Record(Described(c.zone->Id(), kSpacingSuffix));
    c.zone->SetImageBuffer(std::clamp(c.zone->ImageBuffer() - toward * kSpacingStep, 0.0, kMaxSpacing));
    c.zone->Invalidate();
    mView.CenterCanvas();
    return true;
}
