#include "canvas/design/FrameKeyCommands.h"

#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/FrameEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/ItemEdits.h"
#include "model/page/PlacedFrame.h"
#include "model/page/ZoneEdits.h"
#include "persistence/settings/SettingsManager.h"

#include <algorithm>

namespace FrameKeyCommands {

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

std::optional<std::size_t> DigitIndex(const std::string& key) {
    for (std::size_t i = 0; i < kDigits.size(); ++i)
        if (key == kDigits[i].digit || key == kDigits[i].optionCharacter)
            return i;
    return std::nullopt;
}

void Tilt(OrvixCanvas& canvas, ImageFrame& frame, double step) {
    PageEdits::SetFrameValue(frame, PageEdits::FrameValue::Tilt,
                             std::clamp(frame.Tilt() + step, -kMaxTilt, kMaxTilt));
    frame.Invalidate();
    if (const auto& controls = canvas.ImageControls())
        controls->UpdateSliders();
    canvas.InvalidateAll();
}

void NudgePicture(OrvixCanvas& canvas, ImageFrame& frame, bool horizontal, int toward) {
    // Folded in with the frame's pixels where the canvas places it.
    const auto zone = canvas.Items().PlacingZoneOf(frame.weak_from_this().lock());
    if (const auto placed = zone ? zone->FrameOf(frame) : nullptr)
        PageEdits::NudgeCrop(*zone, *placed, horizontal, toward);
    frame.Invalidate();
    canvas.Invalidate();
}

void NudgeItem(OrvixCanvas& canvas, ICanvasItem& item, bool horizontal, int toward) {
    const auto page = canvas.Page();
    const auto placed = canvas.Items().Placing(item);
    if (!placed || !page)
        return;
    PageEdits::NudgeItem(*page, *placed, horizontal, toward, canvas.View());
    canvas.Items().ItemEdited(item, {});
    canvas.ResyncControls();
    canvas.Invalidate();
}

void StepSpacing(DropZone& zone, int toward) {
    PageEdits::SetZoneValue(zone, PageEdits::ZoneValue::Spacing,
                            std::clamp(zone.ImageBuffer() - toward * kSpacingStep, 0.0, kMaxSpacing));
    zone.Invalidate();
}

bool ChangeAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio) {
    return PageEdits::SetZoneAspectRatio(zone, ratio).Made;
}

void TogglePreference(SettingsManager& settings, const char* key) {
    const auto stored = settings.GetPreference(key);
    settings.SetPreference(key, Variant(!(!stored.IsNil() && stored.ToBoolean())));
}

} // namespace FrameKeyCommands
