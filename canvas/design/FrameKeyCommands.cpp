#include "canvas/design/FrameKeyCommands.h"

#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/History.h"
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

std::string Described(const Guid& id, const char* suffix) {
    return id.GuidString() + suffix;
}

void Tilt(OrvixCanvas& canvas, ImageFrame& frame, double step) {
    History::Record(Described(frame.Id(), kTiltSuffix));
    frame.SetTilt(std::clamp(frame.Tilt() + step, -kMaxTilt, kMaxTilt));
    frame.Invalidate();
    if (const auto& controls = canvas.ImageControls())
        controls->UpdateSliders();
    canvas.InvalidateAll();
}

void NudgePicture(OrvixCanvas& canvas, ImageFrame& frame, bool horizontal, int toward) {
    History::Record(Described(frame.Id(), kMaskNudgeSuffix));
    // Folded in with the frame's pixels where the canvas places it.
    const auto zone = canvas.Items().PlacingZoneOf(frame.weak_from_this().lock());
    if (const auto placed = zone ? zone->FrameOf(frame) : nullptr) {
        if (horizontal)
            placed->SetShiftCenterX(placed->ShiftCenterX() - toward);
        else
            placed->SetShiftCenterY(placed->ShiftCenterY() - toward);
        zone->CommitCenterChanges(*placed);
    }
    frame.Invalidate();
    canvas.Invalidate();
}

void NudgeItem(OrvixCanvas& canvas, ICanvasItem& item, bool horizontal, int toward) {
    History::Record(kItemNudgeDescription);
    const auto placed = canvas.Items().Placing(item);
    if (!placed)
        return;
    // A zone nudged across leaves the guides of the edges it moves; the page's item takes the
    // fractions of its new place where the canvas places it.
    if (auto* zone = dynamic_cast<DropZone*>(&item)) {
        if (horizontal) {
            zone->SetLeftSnap(GlobalDefs::EnumGuideType::None);
            zone->SetRightSnap(GlobalDefs::EnumGuideType::None);
        } else {
            zone->SetTopSnap(GlobalDefs::EnumGuideType::None);
            zone->SetBottomSnap(GlobalDefs::EnumGuideType::None);
        }
    }
    auto position = placed->GetPosition();
    (horizontal ? position.X : position.Y) += toward;
    placed->SetPosition(canvas.View(), position.X, position.Y);
    canvas.Items().ItemEdited(item, {});
    canvas.ResyncControls();
    canvas.Invalidate();
}

void StepSpacing(DropZone& zone, int toward) {
    History::Record(Described(zone.Id(), kSpacingSuffix));
    zone.SetImageBuffer(std::clamp(zone.ImageBuffer() - toward * kSpacingStep, 0.0, kMaxSpacing));
    zone.Invalidate();
}

bool ChangeAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio) {
    if (zone.AspectRatio() == ratio)
        return false;
    History::Record({});
    zone.SetAspectRatio(ratio);
    zone.Invalidate();
    return true;
}

void TogglePreference(SettingsManager& settings, const char* key) {
    const auto stored = settings.GetPreference(key);
    settings.SetPreference(key, Variant(!(!stored.IsNil() && stored.ToBoolean())));
}

} // namespace FrameKeyCommands
