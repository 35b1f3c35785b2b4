#pragma once
// The key commands the design views share on the frame and the zone selected on their canvas:
// the zoom and opacity presets of the digit keys, tilting a frame, nudging its picture inside it,
// stepping a zone's spacing, giving a zone's frames another shape, and switching a display
// preference. Each command that changes the page makes it as one edit of the page (PageEdits),
// whose run (the object and the value it changes) makes a run of presses on one value of one
// object one step.
// The views decide which key runs which command. Main thread only.
#include "model/dropzones/ZoneLayoutKinds.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

class DropZone;
class ICanvasItem;
class ImageFrame;
class OrvixCanvas;
class SettingsManager;

namespace FrameKeyCommands {

// The control codes of the special keys, as the flat interface delivers them.
inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kDelete = 127;
inline constexpr unsigned char kLeft = 28;
inline constexpr unsigned char kRight = 29;
inline constexpr unsigned char kUp = 30;
inline constexpr unsigned char kDown = 31;

// Whether the key is one of the texts (exactly: the callers list both letter cases).
bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys);

// Image spacing the arrow keys step within, as a fraction of the page's shorter side.
inline constexpr double kSpacingStep = 0.002;
inline constexpr double kMaxSpacing = 0.4;
inline constexpr double kTiltStep = 0.2;
inline constexpr double kMaxTilt = 90;

// A digit key with the character the option key gives it on a US keyboard, and the zoom and
// opacity it sets.
struct DigitPreset {
    const char* digit;
    const char* optionCharacter;
    double scale;
    double opacity;
};
inline constexpr std::array<DigitPreset, 10> kDigits{{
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
// The index in kDigits of the key (either of its characters); nothing for another key.
std::optional<std::size_t> DigitIndex(const std::string& key);

// Tilts the frame by `step` degrees within ±kMaxTilt and repaints it, its controls' sliders
// and the canvas. The canvas must show the frame's controls.
void Tilt(OrvixCanvas& canvas, ImageFrame& frame, double step);
// Moves the frame's picture one pixel against the arrow (toward -1 or 1 along the axis), as a
// drag inside the frame would, and repaints.
void NudgePicture(OrvixCanvas& canvas, ImageFrame& frame, bool horizontal, int toward);
// Moves the item one unit along the axis (toward -1 or 1) as one undo step with every nudge of
// an item in a row (PageEdits::NudgeItem); a nudged zone lets go of the guides it was snapped to
// on that axis. The canvas's controls follow and it repaints.
void NudgeItem(OrvixCanvas& canvas, ICanvasItem& item, bool horizontal, int toward);
// One step of the zone's spacing down (toward 1) or up (toward -1), within 0..kMaxSpacing.
void StepSpacing(DropZone& zone, int toward);
// The zone's frames in the shape; false, and nothing recorded, when the zone has it already.
bool ChangeAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio);
// Switches a Boolean preference of the settings (unset counts as false).
void TogglePreference(SettingsManager& settings, const char* key);

} // namespace FrameKeyCommands
