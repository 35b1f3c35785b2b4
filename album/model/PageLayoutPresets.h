#pragma once
// The thirty automatic layouts of an album page: the drop zones each lays out, as fractions of
// the whole spread (bleed included), with the settings each zone starts with. Margins are the
// album's trim plus its whitespace buffer, the buffer the same number of pixels on every side.
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/PageKinds.h"

#include <optional>
#include <vector>

// The margins of a spread as fractions of its width (x) and height (y).
struct PresetMargins {
    double Width = 0; // spread, pixels
    double Height = 0;
    double tx = 0; // trim
    double ty = 0;
    double bx = 0; // whitespace buffer
    double by = 0;

    double mx() const { return bx + tx; }
    double my() const { return by + ty; }

    // `trim` in inches at `dpi`, `buffer` a fraction of the spread's shorter side. A spread
    // without a size has no trim to convert and takes the buffer alike on both axes.
    static PresetMargins Of(int width, int height, double trim, int dpi, double buffer);
};

// One zone of a preset, in creation order.
struct PresetZone {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    GlobalDefs::EnumAspectRatio Ratio = GlobalDefs::EnumAspectRatio::ThreeTwo;
    bool Fill = true;
    std::optional<GlobalDefs::EnumImageAlignment> Alignment;
    // The zone offered the page's main image; always the first of its preset.
    bool Main = false;
    // Two lines of one frame each, the second locked, the line count fixed.
    bool TwoFixedLines = false;
};

// Whether the number names one of the thirty presets (0 to 29).
bool IsPageLayoutPreset(GlobalDefs::EnumPageLayoutPreset preset);

// The preset's zones on a spread with these margins; raises FException for a number that names
// no preset.
std::vector<PresetZone> PresetZones(GlobalDefs::EnumPageLayoutPreset preset, const PresetMargins& m);

// Whether the preset offers a zone the page's main image (whatever the margins); raises
// FException for a number that names no preset.
bool PresetHasMainZone(GlobalDefs::EnumPageLayoutPreset preset);
